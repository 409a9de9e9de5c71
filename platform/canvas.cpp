// Canvas on Qt: a transparent widget whose Paint handler draws it and whose MouseDown takes clicks.
#include "platform/canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <cmath>
#include <memory>
#include <utility>

#include "platform/qt_impl.h"
#include "platform/runtime.h"

namespace platform {

namespace {

// Paints nothing of its own, so whatever lies beneath shows where the Paint handler draws nothing.
class CanvasWidget : public QWidget {
 public:
  // The Canvas constructor sets this right after the widget is made; each event handler below
  // returns early while it is null.
  explicit CanvasWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }
  Canvas* canvas = nullptr;  // cleared when the canvas goes

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!canvas) return;
    qt::DispatchScope scope;
    // The lock keeps the canvas alive until the handler returns, even if the handler drops the
    // last other reference to it.
    const auto keep = canvas->weak_from_this().lock();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Graphics::Impl context{&painter, width(), height()};
    Graphics g(context);
    std::vector<Rect> areas;
    // The exposed region arrives as separate rectangles in widget coordinates, so a repaint of two
    // strips hands the handler two Rects.
    for (const QRect& r : event->region())
      areas.push_back(Rect{r.x(), r.y(), r.width(), r.height()});
    Canvas* target = canvas;
    // The lambda captures the local pointer rather than the member.
    RunHandler([&] { target->RaisePaint(g, areas); });
  }

  void mousePressEvent(QMouseEvent* event) override {
    // Without a handler the click goes on to the control underneath.
    if (!canvas || !canvas->HasMouseDownHandler()) return event->ignore();
    qt::DispatchScope scope;
    const auto keep = canvas->weak_from_this().lock();
    const QPointF at = event->position();
    // Floor, not truncation, so a press at x = -0.5 gives -1 rather than 0.
    const auto x = static_cast<Integer>(std::floor(at.x()));
    const auto y = static_cast<Integer>(std::floor(at.y()));
    Canvas* target = canvas;
    RunHandler([&] { target->RaiseMouseDown(x, y); });
    // Accepted whatever the handler returns, so once a handler is connected the press never
    // reaches a control underneath.
    event->accept();
  }
};

CanvasWidget* NewCanvasWidget(Window& owner) { return new CanvasWidget(qt::ContentWidget(owner)); }

}  // namespace

Canvas::Canvas(Window& owner) : RectControl(owner, MakeControlImpl(owner, NewCanvasWidget(owner))) {
  // The widget was built as a CanvasWidget by NewCanvasWidget, so the downcast holds.
  static_cast<CanvasWidget*>(impl().widget.data())->canvas = this;
}

Canvas::~Canvas() {
  // The widget may already be gone with its window. When it is not, clearing the back-pointer
  // stops later paint or mouse events from calling into this destroyed canvas.
  if (auto* widget = static_cast<CanvasWidget*>(impl().widget.data())) widget->canvas = nullptr;
}

void Canvas::SetBackdrop(PicturePtr pic) {
  // Fetched first, so a canvas whose window has gone throws before the backdrop changes.
  QWidget& widget = impl().Widget();
  backdrop_ = std::move(pic);
  // Schedules a repaint, which reaches RaisePaint through paintEvent.
  widget.update();
}

void Canvas::ConnectOpen(OpenHandler handler, String parameters) {
  open_ = std::move(handler);
  // Connecting again replaces the handler but appends a second record.
  RecordConnection(events::kOpen, std::move(parameters));
}

void Canvas::ConnectPaint(PaintHandler handler, String parameters) {
  paint_ = std::move(handler);
  RecordConnection(events::kPaint, std::move(parameters));
}

void Canvas::ConnectMouseDown(MouseDownHandler handler, String parameters) {
  mouse_down_ = std::move(handler);
  RecordConnection(events::kMouseDown, std::move(parameters));
}

void Canvas::RaiseOpen() {
  if (open_) open_(*this);
}

void Canvas::RaisePaint(Graphics& g, const std::vector<Rect>& areas) {
  if (paint_) paint_(*this, g, areas);
}

bool Canvas::RaiseMouseDown(Integer x, Integer y) {
  return mouse_down_ ? mouse_down_(*this, x, y) : false;
}

// Canvas has no properties of its own.
void Canvas::ApplyProperty(const PropertyEntry& entry) { RectControl::ApplyProperty(entry); }

}  // namespace platform
