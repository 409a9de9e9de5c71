// Graphics on Qt: DrawPicture scales a picture's source pixels into a rectangle of points.
#include "platform/graphics.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <cmath>

#include "platform/qt_impl.h"

namespace platform {

void Graphics::DrawPicture(const PicturePtr& pic, Double destLeft, Double destTop, Double destWidth,
                           Double destHeight, Double srcLeft, Double srcTop, Double srcWidth,
                           Double srcHeight) {
  if (!pic || !impl_.painter) return;
  for (Double v : {destLeft, destTop, destWidth, destHeight, srcLeft, srcTop, srcWidth, srcHeight})
    if (!std::isfinite(v)) return;
  const QImage& image = pic->impl().image;
  if (image.isNull()) return;
  // The picture has a pixel ratio of 1 and the rectangle is in logical points, so a picture drawn
  // at twice the canvas size stays sharp on a high-density screen.
  impl_.painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
  impl_.painter->drawImage(QRectF(destLeft, destTop, destWidth, destHeight), image,
                           QRectF(srcLeft, srcTop, srcWidth, srcHeight));
}

Integer Graphics::Width() const { return impl_.width; }
Integer Graphics::Height() const { return impl_.height; }

}  // namespace platform
