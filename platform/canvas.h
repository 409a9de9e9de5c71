// Canvas: a control that the program draws, with a backdrop picture and Open, Paint, MouseDown events.
#pragma once

#include <functional>
#include <vector>

#include "platform/control.h"
#include "platform/graphics.h"
#include "platform/picture.h"

namespace platform {

// Transparent wherever its Paint handler draws nothing. The platform redraws a canvas, raising
// Paint, when it is first shown and whenever its backdrop is set; it draws nothing by itself.
class Canvas : public RectControl {
 public:
  using OpenHandler = std::function<void(Canvas& sender)>;
  using PaintHandler =
      std::function<void(Canvas& sender, Graphics& g, const std::vector<Rect>& areas)>;
  using MouseDownHandler = std::function<bool(Canvas& sender, Integer x, Integer y)>;

  explicit Canvas(Window& owner);
  ~Canvas() override;
  const char* ClassName() const override { return "Canvas"; }

  const PicturePtr& Backdrop() const { return backdrop_; }
  void SetBackdrop(PicturePtr pic);

  void ConnectOpen(OpenHandler handler, String parameters = "( Canvas )");
  void ConnectPaint(PaintHandler handler,
                    String parameters = "( Canvas, Graphics, Rect() )");
  void ConnectMouseDown(MouseDownHandler handler,
                        String parameters = "( Canvas, Integer, Integer ) as Boolean");

  // Raised by the platform; public so that the window's construction and tests can raise them.
  void RaiseOpen();
  void RaisePaint(Graphics& g, const std::vector<Rect>& areas);
  // Returns the handler's result, or false when none is connected (the click then goes on to
  // the control underneath, as an unhandled click would).
  bool RaiseMouseDown(Integer x, Integer y);
  bool HasMouseDownHandler() const { return static_cast<bool>(mouse_down_); }

 protected:
  void ApplyProperty(const PropertyEntry& entry) override;

 private:
  PicturePtr backdrop_;
  OpenHandler open_;
  PaintHandler paint_;
  MouseDownHandler mouse_down_;
};

}  // namespace platform
