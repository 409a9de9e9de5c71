// Renderings of pictures at the size they are shown: made once, kept for the most recent ones.
#include "platform/picture_renderings.h"

#include <QPainter>
#include <QRectF>
#include <QtGlobal>

#include <list>
#include <utility>

namespace platform::qt {

namespace {

// A table's worth: the ten faces shown and the mat at its two sizes. A deal draws mostly faces
// not shown in the round before, so keeping more would buy few blits for its memory.
constexpr std::size_t kKept = 12;

struct Rendering {
  qint64 picture;  // QImage::cacheKey: the same only for the same, unchanged pixels
  QRect source;
  QSize device_size;
  qreal ratio;
  QImage image;
};

std::list<Rendering>& Kept() {
  static std::list<Rendering> kept;  // most recently used first
  return kept;
}

}  // namespace

const QImage& RenderingOf(const QImage& picture, const QRect& source, const QSize& device_size,
                          qreal device_pixel_ratio) {
  auto& kept = Kept();
  const qint64 key = picture.cacheKey();
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->picture == key && it->source == source && it->device_size == device_size &&
        it->ratio == device_pixel_ratio) {
      kept.splice(kept.begin(), kept, it);
      return kept.front().image;
    }
  }
  const bool alpha = picture.hasAlphaChannel();
  const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  // The painter samples a palette picture pixel by pixel through its palette, several times
  // slower than one in its own format: converted first, for this rendering only.
  const QImage sampled = picture.format() == format ? picture : picture.convertToFormat(format);
  QImage image(device_size, format);
  image.fill(Qt::transparent);
  {
    // Scaled as the painter scales it onto a canvas, so that the card looks as it would drawn
    // directly; in bands, without the painter's threads (which would start at start-up).
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF target(0, 0, device_size.width(), device_size.height());
    for (int top = 0; top < device_size.height(); top += kUnthreadedRows) {
      painter.setClipRect(QRect(0, top, device_size.width(), kUnthreadedRows));
      painter.drawImage(target, sampled, QRectF(source));
    }
  }
  image.setDevicePixelRatio(device_pixel_ratio);
  kept.push_front(Rendering{key, source, device_size, device_pixel_ratio, std::move(image)});
  if (kept.size() > kKept) kept.pop_back();
  return kept.front().image;
}

}  // namespace platform::qt
