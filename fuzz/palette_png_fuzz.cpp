// libFuzzer target: the direct reader of palette pictures must refuse or decode any bytes safely,
// and whatever it decodes must match what Qt's own PNG reader makes of the same bytes.
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/palette_png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QImage image;
  if (!platform::qt::ReadPalettePng(bytes, image)) return 0;
  if (image.isNull() || image.format() != QImage::Format_Indexed8) std::abort();
  const QImage reference = QImage::fromData(bytes, "PNG");
  if (reference.isNull()) std::abort();
  if (reference.convertToFormat(QImage::Format_ARGB32) !=
      image.convertToFormat(QImage::Format_ARGB32))
    std::abort();
  return 0;
}
