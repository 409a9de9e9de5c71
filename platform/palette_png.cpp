// A direct reader for 8-bit palette PNGs stored without compression, the form of the pictures.
//
// Qt's reader asks its image plug-ins about the file at its first use and inflates through zlib
// row by row; reading the game's pictures directly saves most of a millisecond at start-up and
// half of each card face's decoding. Anything this reader does not recognise goes to Qt's.
#include "platform/palette_png.h"

#include <QList>
#include <QRgb>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace platform::qt {

namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr unsigned char kSignature[kSignatureSize] = {0x89, 'P',  'N',  'G',
                                                      '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t kLargestSide = 1u << 14;

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Tables for the CRC-32 of PNG chunks, eight bytes at a time ("slicing by 8").
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

const CrcTables& CrcTable() {
  static const CrcTables tables = [] {
    CrcTables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n)
      for (std::size_t k = 1; k < 8; ++k)
        t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFFu];
    return t;
  }();
  return tables;
}

// The CRC-32 of a chunk's type and data, as PNG computes it.
std::uint32_t Crc(const unsigned char* data, std::size_t size) {
  const auto& t = CrcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (; size >= 8; data += 8, size -= 8) {
    const std::uint32_t low = c ^ (std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 |
                                   std::uint32_t{data[2]} << 16 | std::uint32_t{data[3]} << 24);
    c = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^
        t[4][low >> 24] ^ t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
  }
  for (; size > 0; ++data, --size) c = t[0][(c ^ *data) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const unsigned char* data, std::size_t size) {
  constexpr std::uint32_t kBase = 65521;
  std::uint32_t a = 1, b = 0;
  while (size > 0) {
    const std::size_t run = size < 5552 ? size : 5552;  // the sums cannot overflow within a run
    for (std::size_t i = 0; i < run; ++i) {
      a += data[i];
      b += a;
    }
    a %= kBase;
    b %= kBase;
    data += run;
    size -= run;
  }
  return (b << 16) | a;
}

// The payload of a zlib stream made of stored blocks only; false for any compressed block, a
// preset dictionary or a wrong checksum.
bool InflateStored(const std::vector<unsigned char>& stream, std::vector<unsigned char>& out) {
  if (stream.size() < 2 + 4) return false;
  const unsigned cmf = stream[0], flg = stream[1];
  if ((cmf & 0x0Fu) != 8 || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20u))
    return false;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    // A stored block's three header bits are followed by padding to the byte: the bits after
    // them must be zero, and each stored block starts on a byte of its own.
    if (at >= stream.size()) return false;
    const unsigned header = stream[at++];
    if ((header & 0x06u) != 0 || (header >> 3) != 0) return false;
    last = (header & 1u) != 0;
    if (stream.size() - at < 4) return false;
    const std::size_t length = stream[at] | (std::size_t{stream[at + 1]} << 8);
    const std::size_t complement = stream[at + 2] | (std::size_t{stream[at + 3]} << 8);
    at += 4;
    if ((length ^ 0xFFFFu) != complement || stream.size() - at < length) return false;
    out.insert(out.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
               stream.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  if (stream.size() - at != 4) return false;
  return BigEndian32(stream.data() + at) == Adler32(out.data(), out.size());
}

unsigned char Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p;
  const int pb = p > b ? p - b : b - p;
  const int pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
  return static_cast<unsigned char>(pb <= pc ? b : c);
}

// Undoes each row's filter in place (one byte a pixel); false for an unknown filter type.
bool Unfilter(std::vector<unsigned char>& rows, std::uint32_t width, std::uint32_t height) {
  const std::size_t stride = std::size_t{width} + 1;
  for (std::uint32_t y = 0; y < height; ++y) {
    unsigned char* row = rows.data() + y * stride + 1;
    const unsigned char* up = y > 0 ? rows.data() + (y - 1) * stride + 1 : nullptr;
    switch (row[-1]) {
      case 0:
        break;
      case 1:
        for (std::uint32_t x = 1; x < width; ++x)
          row[x] = static_cast<unsigned char>(row[x] + row[x - 1]);
        break;
      case 2:
        if (up)
          for (std::uint32_t x = 0; x < width; ++x)
            row[x] = static_cast<unsigned char>(row[x] + up[x]);
        break;
      case 3:
        for (std::uint32_t x = 0; x < width; ++x) {
          const int left = x > 0 ? row[x - 1] : 0, above = up ? up[x] : 0;
          row[x] = static_cast<unsigned char>(row[x] + (left + above) / 2);
        }
        break;
      case 4:
        for (std::uint32_t x = 0; x < width; ++x) {
          const int left = x > 0 ? row[x - 1] : 0, above = up ? up[x] : 0;
          const int corner = up && x > 0 ? up[x - 1] : 0;
          row[x] = static_cast<unsigned char>(row[x] + Paeth(left, above, corner));
        }
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

bool ReadPalettePng(const QByteArray& bytes, QImage& image) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto size = static_cast<std::size_t>(bytes.size());
  if (size < kSignatureSize || std::memcmp(data, kSignature, kSignatureSize) != 0) return false;

  std::uint32_t width = 0, height = 0, dots_x = 0, dots_y = 0;
  std::vector<unsigned char> palette, alpha, idat;
  bool header = false, ended = false, resolution = false;
  for (std::size_t at = kSignatureSize; !ended;) {
    if (size - at < 12) return false;
    const std::uint32_t length = BigEndian32(data + at);
    if (length > size - at - 12) return false;
    const unsigned char* type = data + at + 4;
    const unsigned char* body = type + 4;
    if (BigEndian32(body + length) != Crc(type, std::size_t{length} + 4)) return false;
    const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
    if (!header && !is("IHDR")) return false;
    if (is("IHDR")) {
      if (header || length != 13) return false;
      width = BigEndian32(body);
      height = BigEndian32(body + 4);
      // 8 bits, palette, deflate, adaptive filtering, no interlace.
      if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide ||
          body[8] != 8 || body[9] != 3 || body[10] != 0 || body[11] != 0 || body[12] != 0)
        return false;
      header = true;
    } else if (is("PLTE")) {
      if (!palette.empty() || length == 0 || length % 3 != 0 || length / 3 > 256 || !idat.empty())
        return false;
      palette.assign(body, body + length);
    } else if (is("tRNS")) {
      if (palette.empty() || !alpha.empty() || length == 0 || length > palette.size() / 3 ||
          !idat.empty())
        return false;
      alpha.assign(body, body + length);
    } else if (is("pHYs")) {
      // Only a resolution in dots per metre, which Qt takes over as the image's.
      if (resolution || length != 9 || body[8] != 1 || !idat.empty()) return false;
      dots_x = BigEndian32(body);
      dots_y = BigEndian32(body + 4);
      if (dots_x == 0 || dots_y == 0 || dots_x > 0x7FFFFFFFu || dots_y > 0x7FFFFFFFu)
        return false;
      resolution = true;
    } else if (is("IDAT")) {
      if (palette.empty()) return false;
      idat.insert(idat.end(), body, body + length);
    } else if (is("IEND")) {
      if (length != 0 || at + 12 != size) return false;
      ended = true;
    } else {
      return false;  // anything else (colour space, text, ...) is left to Qt's reader
    }
    at += std::size_t{length} + 12;
  }

  // Stored blocks carry every byte of the rows: data too short for the header's size is refused
  // before anything is allocated for it.
  const std::size_t expected = std::size_t{height} * (std::size_t{width} + 1);
  if (idat.size() < expected) return false;
  std::vector<unsigned char> rows;
  rows.reserve(expected);
  if (!InflateStored(idat, rows) || rows.size() != expected ||
      !Unfilter(rows, width, height))
    return false;

  const std::size_t colours = palette.size() / 3;
  QImage decoded(static_cast<int>(width), static_cast<int>(height), QImage::Format_Indexed8);
  if (decoded.isNull()) return false;
  for (std::uint32_t y = 0; y < height; ++y) {
    const unsigned char* row = rows.data() + y * (std::size_t{width} + 1) + 1;
    unsigned char highest = 0;
    for (std::uint32_t x = 0; x < width; ++x) highest = row[x] > highest ? row[x] : highest;
    if (highest >= colours) return false;  // past the palette: Qt's reader decides
    std::memcpy(decoded.scanLine(static_cast<int>(y)), row, width);
  }
  QList<QRgb> table(static_cast<qsizetype>(colours));
  for (std::size_t i = 0; i < colours; ++i)
    table[static_cast<qsizetype>(i)] =
        qRgba(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2],
              i < alpha.size() ? alpha[i] : 0xFF);
  decoded.setColorTable(table);
  if (resolution) {
    decoded.setDotsPerMeterX(static_cast<int>(dots_x));
    decoded.setDotsPerMeterY(static_cast<int>(dots_y));
  }
  image = std::move(decoded);
  return true;
}

}  // namespace platform::qt
