// Control and RectControl on Qt: name and index, place and size, containers, fonts, shared helpers.
#include "platform/control.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>
#include <utility>

#include "platform/exceptions.h"
#include "platform/fonts.h"
#include "platform/qt_impl.h"
#include "platform/window.h"

namespace platform {

namespace qt {

void DisposeOf(QObject* object) {
  if (!object || !QCoreApplication::instance()) return;
  // Inside event dispatch the object may be the one whose event is being delivered, so it is
  // hidden and deleted once control returns to the event loop.
  if (DispatchScope::Active()) {
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->hide();
    object->deleteLater();
  } else {
    delete object;
  }
}

QString LinesToQt(const String& text) {
  QString result = ToQString(text);
  // CRLF is replaced before lone CR, otherwise "a\r\nb" would become "a\n\nb".
  result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

String LinesFromQt(const QString& text) {
  QString result = text;
  // "a\nb" becomes "a\rb".
  result.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return FromQString(result);
}

}  // namespace qt

namespace {

// Clamping to half the int range keeps a position plus a size within int; for example 5000000000
// becomes INT_MAX / 2.
int ToInt(Integer v) { return static_cast<int>(std::clamp<Integer>(v, INT_MIN / 2, INT_MAX / 2)); }

// The control named by an InitialParent text: "Array$index" for a member, otherwise a plain name.
std::shared_ptr<RectControl> FindContainer(const Window& window, const String& parent_name) {
  std::shared_ptr<Control> found;
  const auto dollar = parent_name.rfind('$');
  Integer index = 0;
  const char* first = parent_name.data() + (dollar == String::npos ? 0 : dollar + 1);
  const char* last = parent_name.data() + parent_name.size();
  // The text after the last '$' must parse entirely as a number. "Buttons$2" looks up "Buttons"
  // index 2, while "Buttons$" or "a$b" fall back to a lookup of the whole text as a name.
  if (dollar != String::npos && first != last && std::from_chars(first, last, index).ptr == last) {
    found = window.ControlNamed(parent_name.substr(0, dollar), index);
  } else {
    found = window.ControlNamed(parent_name);
  }
  auto container = std::dynamic_pointer_cast<RectControl>(found);
  // A name that finds nothing also lands here, giving IllegalCastException rather than
  // NilObjectException.
  if (!container)
    throw IllegalCastException("'" + parent_name + "' is not a control that can hold others");
  return container;
}

}  // namespace

// ---- Control ---------------------------------------------------------------------------------

Control::Control(Window& owner) : owner_(owner.weak_from_this()) {}

Control::~Control() = default;

void Control::RecordConnection(int number, String parameters) {
  connections_.push_back(EventConnection{number, std::move(parameters)});
}

void Control::ApplyProperty(const PropertyEntry& entry) {
  if (entry.name == "Name") {
    name_ = AsString(entry);
  } else if (entry.name == "Index") {
    index_ = AsInteger(entry);
  }
  // Name and Index are recorded too, like every other entry.
  RecordProperty(entry);
}

// ---- RectControl::Impl -----------------------------------------------------------------------

QWidget& RectControl::Impl::Widget() const {
  if (!widget) throw NilObjectException("the control's window has gone");
  return *widget;
}

void RectControl::Impl::ApplyGeometry() {
  // A negative size is given to Qt as 0, while the stored value keeps its sign.
  Widget().setGeometry(ToInt(x), ToInt(y), ToInt(std::max<Integer>(width, 0)),
                       ToInt(std::max<Integer>(height, 0)));
  if (shown_only_where_seen) UpdateShown();
}

namespace {

// Tells a control shown only where it can be seen that its parent has changed size.
class ParentResizeWatch : public QObject {
 public:
  // The watch is a child of the control's widget, so it is deleted with it. Its raw impl_ pointer
  // is cleared by Detach in ~RectControl.
  ParentResizeWatch(QWidget* widget, RectControl::Impl* impl) : QObject(widget), impl_(impl) {}
  void Detach() { impl_ = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // After a reparent the filter can stay installed on the old parent, so only resizes of the
    // current parent count.
    if (impl_ && event->type() == QEvent::Resize && impl_->Alive() &&
        watched == impl_->widget->parentWidget())
      impl_->UpdateShown();
    return QObject::eventFilter(watched, event);
  }

 private:
  RectControl::Impl* impl_;
};

}  // namespace

void RectControl::Impl::UpdateShown() {
  QWidget& shown = Widget();
  bool show = visible;
  if (shown_only_where_seen) {
    QWidget* parent = shown.parentWidget();
    if (parent) {
      auto* watch = static_cast<ParentResizeWatch*>(parent_watch.data());
      if (!watch) {
        watch = new ParentResizeWatch(&shown, this);
        parent_watch = watch;
      }
      // Installing again moves the filter to the front; it is installed once per parent.
      if (watch->property("platform.watched").value<QObject*>() != parent) {
        parent->installEventFilter(watch);
        watch->setProperty("platform.watched", QVariant::fromValue<QObject*>(parent));
      }
    }
    // A control at x = 500 inside a 400-wide parent is hidden even when Visible is true.
    show = show && parent && shown.geometry().intersects(parent->rect());
  }
  shown.setVisible(show);
}

void RectControl::Impl::ApplyFont() {
  QWidget& target = Widget();
  // While the window defers fonts, only the flag is set; ApplyPendingFont applies the font later.
  if (const auto window = owner.lock(); window && window->impl().defer_fonts) {
    font_pending = true;
    return;
  }
  font_pending = false;
  target.setFont(qt::MakeFont(font.family, font.size, font.bold, font.italic, font.underline));
}

void RectControl::Impl::ApplyPendingFont() {
  if (!font_pending || !widget) return;
  font_pending = false;
  const QFont wanted = qt::MakeFont(font.family, font.size, font.bold, font.italic, font.underline);
  // A font set again unchanged would only make the widget lay its text out again.
  if (widget->testAttribute(Qt::WA_SetFont) && widget->font() == wanted) return;
  widget->setFont(wanted);
}

bool RectControl::Impl::ApplyFontProperty(const PropertyEntry& entry) {
  const String& name = entry.name;
  if (name == "FontName") {
    font.family = AsString(entry);
  } else if (name == "FontSize") {
    font.size = AsSingle(entry);
  } else if (name == "Bold") {
    font.bold = AsBoolean(entry);
  } else if (name == "Italic") {
    font.italic = AsBoolean(entry);
  } else if (name == "Underline") {
    font.underline = AsBoolean(entry);
  } else {
    return false;
  }
  // Every font property rebuilds the whole font from all five stored fields.
  ApplyFont();
  return true;
}

std::unique_ptr<RectControl::Impl> MakeControlImpl(Window& owner, QWidget* widget) {
  QWidget* content = qt::ContentWidget(owner);
  if (widget->parentWidget() != content) widget->setParent(content);
  auto impl = std::make_unique<RectControl::Impl>(widget);
  impl->owner = owner.weak_from_this();
  // Places the widget using the Impl's initial values before it is first shown.
  impl->ApplyGeometry();
  // Shown now, so that it appears with its window; until then Qt keeps it off the screen.
  widget->show();
  return impl;
}

// ---- RectControl -----------------------------------------------------------------------------

RectControl::RectControl(Window& owner, std::unique_ptr<Impl> impl)
    : Control(owner), impl_(std::move(impl)) {
  if (!impl_ || !impl_->widget) throw NilObjectException("a control needs its widget");
}

RectControl::~RectControl() {
  // Detached first, because a deferred deletion leaves the watch able to receive a resize after
  // the Impl is freed.
  if (impl_ && impl_->parent_watch)
    static_cast<ParentResizeWatch*>(impl_->parent_watch.data())->Detach();
  if (impl_ && impl_->widget) qt::DisposeOf(impl_->widget.data());
}

Integer RectControl::Left() const {
  const auto container = Container();
  // x is stored relative to the container, so Left sums up the chain: a container at 100 with x =
  // 20 gives 120.
  return impl_->x + (container ? container->Left() : 0);
}

Integer RectControl::Top() const {
  const auto container = Container();
  return impl_->y + (container ? container->Top() : 0);
}

Integer RectControl::Width() const { return impl_->width; }
Integer RectControl::Height() const { return impl_->height; }

void RectControl::SetLeft(Integer v) {
  const auto container = Container();
  // Called only to throw before any stored value changes.
  impl_->Widget();
  // SetLeft(150) inside a container whose Left is 100 stores x = 50.
  impl_->x = v - (container ? container->Left() : 0);
  impl_->ApplyGeometry();
}

void RectControl::SetTop(Integer v) {
  const auto container = Container();
  impl_->Widget();
  impl_->y = v - (container ? container->Top() : 0);
  impl_->ApplyGeometry();
}

void RectControl::SetWidth(Integer v) {
  impl_->Widget();
  impl_->width = v;
  impl_->ApplyGeometry();
}

void RectControl::SetHeight(Integer v) {
  impl_->Widget();
  impl_->height = v;
  impl_->ApplyGeometry();
}

bool RectControl::Visible() const { return impl_->visible; }

void RectControl::SetVisible(bool v) {
  impl_->Widget();
  impl_->visible = v;
  impl_->UpdateShown();
}

bool RectControl::Enabled() const { return impl_->enabled; }

void RectControl::SetEnabled(bool v) {
  // Qt is updated before the stored flag, so a throw leaves the flag unchanged.
  impl_->Widget().setEnabled(v);
  impl_->enabled = v;
}

std::shared_ptr<RectControl> RectControl::Container() const { return impl_->container.lock(); }

void RectControl::ApplyProperty(const PropertyEntry& entry) {
  const String& name = entry.name;
  if (name == "Left") {
    SetLeft(AsInteger(entry));
  } else if (name == "Top") {
    SetTop(AsInteger(entry));
  } else if (name == "Width") {
    SetWidth(AsInteger(entry));
  } else if (name == "Height") {
    SetHeight(AsInteger(entry));
  } else if (name == "Visible") {
    SetVisible(AsBoolean(entry));
  } else if (name == "Enabled") {
    SetEnabled(AsBoolean(entry));
  } else if (name == "Tooltip") {
    impl_->Widget().setToolTip(qt::ToQString(AsString(entry)));
  } else if (name == "InitialParent") {
    const String& parent_name = AsString(entry);
    const auto owner = OwnerWindow();
    if (!owner) throw NilObjectException("the control's window has gone");
    std::shared_ptr<RectControl> container;
    if (!parent_name.empty()) {
      container = FindContainer(*owner, parent_name);
      // Walking up from the new container rejects any chain that would lead back to this control.
      for (auto c = container; c; c = c->Container())
        if (c.get() == this) throw RuntimeException("a control cannot lie inside itself");
    }
    if (container != Container()) {
      // The control keeps its place on the window: Left and Top are window coordinates.
      const Integer left = Left(), top = Top();
      QWidget& widget = impl_->Widget();
      widget.setParent(container ? &container->impl().Widget() : qt::ContentWidget(*owner));
      impl_->container = container;
      // The window position is converted into an offset within the new container.
      impl_->x = left - (container ? container->Left() : 0);
      impl_->y = top - (container ? container->Top() : 0);
      impl_->ApplyGeometry();
      impl_->UpdateShown();  // a new parent hides the widget
    }
  }
  // Runs for every entry, including those handled above.
  Control::ApplyProperty(entry);
}

}  // namespace platform
