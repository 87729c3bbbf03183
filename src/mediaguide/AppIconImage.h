#pragma once
// The application's own icon as an image, for the windows and the media guide.

#include <QImage>

#include <optional>

namespace vm {

// Decoded once per run; none when the built-in image is missing or does not decode.
const std::optional<QImage> &applicationIconImage();

} // namespace vm
