// Internal to the platform: a direct reader for the pictures' own PNG form, without Qt's image
// plug-ins.
#pragma once

#include <QByteArray>
#include <QImage>

namespace platform::qt {

// Decodes `bytes` when they are a PNG of the form the program's pictures take: 8 bits a pixel
// through a palette (with or without transparency), not interlaced, its pixels in stored
// (uncompressed) deflate blocks, every checksum right, and no chunks but IHDR, PLTE, tRNS, pHYs,
// IDAT and IEND. Sets `image` to what Qt's PNG reader gives for the same bytes (Format_Indexed8,
// the palette as its colour table, the pHYs resolution) and returns true. Returns false, leaving
// `image` alone, for any other bytes: Qt's reader then decodes or refuses them.
bool ReadPalettePng(const QByteArray& bytes, QImage& image);

}  // namespace platform::qt
