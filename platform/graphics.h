// The drawing context handed to a canvas's Paint event.
#pragma once

#include "platform/picture.h"
#include "platform/types.h"

namespace platform {

// Valid only during the Paint event that received it. Coordinates are points, canvas-relative.
class Graphics {
 public:
  struct Impl;
  explicit Graphics(Impl& impl) : impl_(impl) {}

  // Draws the source rectangle (pixels) of pic scaled into the destination rectangle (points),
  // each axis by its own factor, with smooth filtering. A null pic draws nothing.
  void DrawPicture(const PicturePtr& pic, Double destLeft, Double destTop, Double destWidth,
                   Double destHeight, Double srcLeft, Double srcTop, Double srcWidth,
                   Double srcHeight);

  Integer Width() const;
  Integer Height() const;

 private:
  Impl& impl_;
};

// An area to redraw, handed to Paint handlers (which may ignore it).
struct Rect {
  Integer left = 0, top = 0, width = 0, height = 0;
};

}  // namespace platform
