// Internal to the platform: pictures rendered at the size they are shown, kept for their next draw.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace platform::qt {

// The painter hands a fill of 96 rows or more to its thread pool; waking its threads costs more
// than a card's worth of pixels. Pictures are scaled and blended in bands of this many rows.
constexpr int kUnthreadedRows = 64;

// The largest rendering made, in device pixels; a larger picture is drawn directly.
constexpr qint64 kLargestRendering = 1024 * 1024;

// `picture`'s pixels `source`, smoothly scaled to `device_size` device pixels (at most
// kLargestRendering), in the format the painter blits fastest, with `device_pixel_ratio` set so
// that it covers device_size divided by that ratio in points. The most recent renderings are kept
// (a table's worth): drawing a card again costs a blit, not a scaling. Main thread only; the
// reference lasts until the next call.
const QImage& RenderingOf(const QImage& picture, const QRect& source, const QSize& device_size,
                          qreal device_pixel_ratio);

}  // namespace platform::qt
