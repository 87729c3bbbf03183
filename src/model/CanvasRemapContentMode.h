#pragma once
// Content mode of a canvas remap; default physicalLayout. The stored texts are
// the case names and are not shown to users.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class CanvasRemapContentMode {
    physicalLayout,
    remappedCanvas,
};

template <>
struct EnumCases<CanvasRemapContentMode>
{
    static constexpr std::array<CanvasRemapContentMode, 2> values{CanvasRemapContentMode::physicalLayout, CanvasRemapContentMode::remappedCanvas};
};

// The text written to files and settings; fromStoredText<CanvasRemapContentMode>() reads it back.
QString storedText(CanvasRemapContentMode value);

} // namespace vm
