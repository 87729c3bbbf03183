/*
 * Runs a table of addresses through the service address check and compares only whether an address
 * comes back, not its text.
 */
#include "app/ServiceAddress.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(ServiceAddressTest, PlainHttpGoesOnlyToALoopbackHostAndOnlyWhenAllowed)
{
    struct Case
    {
        const char *address;
        bool allowLoopbackHttp;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/f", false, true},
        {"http://localhost:8080/f", true, true},
        {"http://LocalHost/f", true, true},
        {"http://127.0.0.1:9/f", true, true},
        {"http://127.20.30.40/f", true, true},
        {"http://[::1]:9/f", true, true},
        {"http://[::ffff:127.0.0.1]/f", true, true},
        {"http://127.0.0.1:9/f", false, false},
        {"http://128.0.0.1/f", true, false},
        {"http://10.0.0.1/f", true, false},
        {"http://[::2]/f", true, false},
        {"http://[::ffff:10.0.0.1]/f", true, false},
        {"http://example.com/f", true, false},
        {"http://localhost.example.com/f", true, false},
    };
    for (const Case &c : cases) {
        const auto url = checkedServiceAddress(QString::fromLatin1(c.address), c.allowLoopbackHttp);
        EXPECT_EQ(url.has_value(), c.accepted) << c.address << " allow=" << c.allowLoopbackHttp;
    }
}

} // namespace
} // namespace vm
