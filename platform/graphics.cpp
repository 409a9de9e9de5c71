// Graphics on Qt: DrawPicture scales a picture's source pixels into a rectangle of points.
#include "platform/graphics.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "platform/picture_renderings.h"
#include "platform/qt_impl.h"

namespace platform {

namespace {

bool IsWhole(double v) { return std::abs(v - std::round(v)) < 1e-6; }
bool IsWhole(const QRectF& r) {
  return IsWhole(r.left()) && IsWhole(r.top()) && IsWhole(r.width()) && IsWhole(r.height());
}

}  // namespace

void Graphics::DrawPicture(const PicturePtr& pic, Double destLeft, Double destTop, Double destWidth,
                           Double destHeight, Double srcLeft, Double srcTop, Double srcWidth,
                           Double srcHeight) {
  if (!pic || !impl_.painter) return;
  for (Double v : {destLeft, destTop, destWidth, destHeight, srcLeft, srcTop, srcWidth, srcHeight})
    if (!std::isfinite(v)) return;
  const QImage& image = pic->impl().image;
  if (image.isNull()) return;
  QPainter& painter = *impl_.painter;
  const QRectF dest(destLeft, destTop, destWidth, destHeight);
  const QRectF source(srcLeft, srcTop, srcWidth, srcHeight);
  // Where the rectangle falls on whole device pixels and whole picture pixels, the picture is
  // drawn as a rendering at its shown size: scaled once, then blitted at every paint. Scaling at
  // every paint costs the most of a deal's repaint, and spreads each card over Qt's threads.
  const QTransform device = painter.deviceTransform();
  const QRectF on_device = device.mapRect(dest);
  const QRect whole_source = source.toRect();
  const qreal ratio = device.m11();
  if (device.type() <= QTransform::TxScale && ratio > 0 && ratio == device.m22() &&
      dest.width() > 0 && dest.height() > 0 && IsWhole(on_device) && IsWhole(source) &&
      image.rect().contains(whole_source) && !whole_source.isEmpty() &&
      on_device.width() * on_device.height() <= double(qt::kLargestRendering)) {
    const QSize size(qRound(on_device.width()), qRound(on_device.height()));
    const QImage& rendering = qt::RenderingOf(image, whole_source, size, ratio);
    // An opaque rendering is copied as it is. One with transparency is blended, in bands of
    // fewer rows than make the painter hand the blend to its thread pool: waking its threads for
    // a card costs more than blending it.
    if (!rendering.hasAlphaChannel()) {
      painter.drawImage(dest.topLeft(), rendering);
      return;
    }
    for (int top = 0; top < size.height(); top += qt::kUnthreadedRows) {
      const int rows = std::min(qt::kUnthreadedRows, size.height() - top);
      painter.drawImage(QPointF(dest.left(), dest.top() + top / ratio), rendering,
                        QRectF(0, top, size.width(), rows));
    }
    return;
  }
  // The picture has a pixel ratio of 1 and the rectangle is in logical points, so a picture drawn
  // at twice the canvas size stays sharp on a high-density screen.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(dest, image, source);
}

Integer Graphics::Width() const { return impl_.width; }
Integer Graphics::Height() const { return impl_.height; }

}  // namespace platform
