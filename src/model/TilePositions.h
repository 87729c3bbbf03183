#pragma once
// The corners of a screen that can carry a special tile. Corner, triangle and big
// triangle tiles are three separate enumerations with the same four cases; a screen
// holds a set of each. Stored texts: "tl", "tr", "bl", "br".

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class CornerPosition { tl, tr, bl, br };
enum class TrianglePosition { tl, tr, bl, br };
enum class BigTrianglePosition { tl, tr, bl, br };

template <>
struct EnumCases<CornerPosition>
{
    static constexpr std::array<CornerPosition, 4> values{CornerPosition::tl, CornerPosition::tr, CornerPosition::bl,
                                                          CornerPosition::br};
};

template <>
struct EnumCases<TrianglePosition>
{
    static constexpr std::array<TrianglePosition, 4> values{TrianglePosition::tl, TrianglePosition::tr,
                                                            TrianglePosition::bl, TrianglePosition::br};
};

template <>
struct EnumCases<BigTrianglePosition>
{
    static constexpr std::array<BigTrianglePosition, 4> values{BigTrianglePosition::tl, BigTrianglePosition::tr,
                                                               BigTrianglePosition::bl, BigTrianglePosition::br};
};

// The text written to files; fromStoredText<CornerPosition>() etc. read it back.
QString storedText(CornerPosition value);
QString storedText(TrianglePosition value);
QString storedText(BigTrianglePosition value);

// Top corners are tl and tr; left corners are tl and bl.
constexpr bool isTop(CornerPosition value) { return value == CornerPosition::tl || value == CornerPosition::tr; }
constexpr bool isLeft(CornerPosition value) { return value == CornerPosition::tl || value == CornerPosition::bl; }
constexpr bool isTop(TrianglePosition value) { return value == TrianglePosition::tl || value == TrianglePosition::tr; }
constexpr bool isLeft(TrianglePosition value) { return value == TrianglePosition::tl || value == TrianglePosition::bl; }
constexpr bool isTop(BigTrianglePosition value)
{
    return value == BigTrianglePosition::tl || value == BigTrianglePosition::tr;
}
constexpr bool isLeft(BigTrianglePosition value)
{
    return value == BigTrianglePosition::tl || value == BigTrianglePosition::bl;
}

} // namespace vm
