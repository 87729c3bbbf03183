/*
 * Checks a copy-on-write optional, with a vector of ints as its payload. Copies share one value
 * until one of them is reached through non-const access, so the first test goes through a const
 * reference or std::as_const wherever a read must not detach. The other tests hold the type to
 * std::optional's rules for comparison, and for access while empty.
 */
#include "model/SharedOptional.h"

#include <gtest/gtest.h>

#include <vector>

namespace vm {
namespace {

using Numbers = SharedOptional<std::vector<int>>;

TEST(SharedOptional, AWriteTakesItsOwnCopyAndLeavesTheOtherAlone)
{
    Numbers original = std::vector<int>{1, 2, 3};
    const Numbers copy = original;
    EXPECT_TRUE(copy.sharesWith(original));

    // Reading through a const object keeps the value shared.
    const Numbers &reader = original;
    EXPECT_EQ(reader->size(), 3u);
    EXPECT_TRUE(copy.sharesWith(original));

    // The non-const arrow does the detaching: original gets its own vector before push_back runs,
    // so copy keeps its three elements.
    original->push_back(4);
    EXPECT_FALSE(copy.sharesWith(original));
    EXPECT_EQ(*copy, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(*std::as_const(original), (std::vector<int>{1, 2, 3, 4}));

    // A value no longer shared is written where it stands.
    const std::vector<int> *before = &*std::as_const(original);
    // original is now the sole holder. push_back may move the elements, but the vector object,
    // whose address is compared, must stay put.
    original->push_back(5);
    EXPECT_EQ(&*std::as_const(original), before);
}

TEST(SharedOptional, ComparesByValueWithItsOwnKindPlainOptionalsAndValues)
{
    const std::vector<int> value{7};
    struct Case
    {
        const char *name;
        Numbers shared;
        std::optional<std::vector<int>> plain;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"both empty", Numbers(), std::nullopt, true},
        {"empty against a value", Numbers(), value, false},
        {"a value against empty", Numbers(value), std::nullopt, false},
        {"same value", Numbers(value), value, true},
        {"other value", Numbers(value), std::vector<int>{8}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shared == c.plain, c.equal);
        EXPECT_EQ(c.plain == c.shared, c.equal);
        EXPECT_EQ(c.shared != c.plain, !c.equal);
        // The right side is built afresh from the plain optional, so equality has to come from the
        // contents, not from shared storage.
        EXPECT_EQ(c.shared == Numbers(c.plain), c.equal);
        EXPECT_EQ(c.shared == std::nullopt, !c.shared.has_value());
    }
    EXPECT_TRUE(Numbers(value) == value);
    EXPECT_FALSE(Numbers() == value);
}

TEST(SharedOptional, EmptyAccessThrowsAsAnOptionalDoes)
{
    Numbers empty;
    EXPECT_THROW(empty.value(), std::bad_optional_access);
    EXPECT_THROW(std::as_const(empty).value(), std::bad_optional_access);
    EXPECT_EQ(empty.value_or(std::vector<int>{9}), std::vector<int>{9});
    EXPECT_FALSE(empty.toOptional().has_value());
    // The arguments go to the vector's constructor as count 2 and value 5, giving {5, 5}.
    empty.emplace(2, 5);
    EXPECT_EQ(empty.toOptional(), (std::vector<int>{5, 5}));
    empty.reset();
    EXPECT_FALSE(empty.has_value());
}

} // namespace
} // namespace vm
