#pragma once
// The program's built-in "Default Logo", a PNG kept among the core resources.

#include "model/LogoEntry.h"

#include <QByteArray>

#include <optional>

namespace vm {

// The image's bytes, read once per run; no value when the resource is missing or not an image.
const std::optional<QByteArray> &defaultLogoImageData();

// A new entry named "Default Logo" with a fresh id, or no value when the image is unavailable.
std::optional<LogoEntry> makeDefaultLogoEntry();

} // namespace vm
