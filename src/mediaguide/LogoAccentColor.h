#pragma once
// The guide's accent colour, taken from the client logo: the weighted mean colour of the
// logo's dominant hue among its opaque, colourful, mid-tone pixels.

#include <QByteArray>
#include <QColor>

#include <optional>

namespace vm {

// Absent when the data is no image the decoder reads (or is over its size limit) and when
// the logo has no pixel colourful enough: transparent, grey, black, white or pale logos.
std::optional<QColor> logoAccentColor(const QByteArray &imageData);

} // namespace vm
