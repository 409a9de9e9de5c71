// Window on Qt: the top-level widget, its design, its register of controls; the open windows.
#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/menu.h"
#include "platform/qt_access.h"
#include "platform/qt_impl.h"
#include "platform/runtime.h"
#include "platform/text_field.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

// The platform's hold on windows: the open ones, the closed ones waiting for their event to end,
// and the first window of the run, whose closing ends the run.
struct Registry {
  std::vector<std::shared_ptr<Window>> open;
  std::vector<std::shared_ptr<Window>> pending_release;
  std::weak_ptr<Window> default_window;
  bool default_assigned = false;
  bool post_routine_added = false;
  QPointer<QObject> release_token;
};

Registry& Windows() {
  static Registry registry;
  return registry;
}

void ReleasePending() {
  auto windows = std::move(Windows().pending_release);
  Windows().pending_release.clear();
  windows.clear();  // may destroy windows; done outside the register
}

// Releases the closed windows when it goes: after the current event, whether the loop runs the
// queued call or a test delivers the deferred deletions.
class ReleaseToken : public QObject {
 public:
  ~ReleaseToken() override { ReleasePending(); }
};

void ScheduleRelease() {
  auto& registry = Windows();
  if (registry.release_token) return;
  auto* token = new ReleaseToken;
  registry.release_token = token;
  token->deleteLater();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [token = QPointer<QObject>(token)] { delete token.data(); },
      Qt::QueuedConnection);
}

// Before the application object goes, every window goes: widgets cannot outlive it.
void AtApplicationExit() {
  Windows().post_routine_added = false;
  CloseAllWindows();
}

void CloseWindow(Window& window, bool may_quit) {
  auto& impl = window.impl();
  if (impl.closed) return;
  impl.closed = true;
  impl.open = false;
  if (impl.top) {
    for (QTimer* timer : impl.top->findChildren<QTimer*>())
      if (timer->property("platform.timer").isValid()) timer->stop();
    impl.top->hide();
  }

  auto& registry = Windows();
  std::shared_ptr<Window> keep = window.weak_from_this().lock();
  registry.open.erase(std::remove_if(registry.open.begin(), registry.open.end(),
                                     [&](const auto& w) { return w.get() == &window; }),
                      registry.open.end());
  // Kept until the current event has ended: Close may run inside a handler of its own controls.
  if (keep) {
    registry.pending_release.push_back(std::move(keep));
    if (QCoreApplication::instance())
      ScheduleRelease();
    else
      ReleasePending();
  }
#ifndef Q_OS_MACOS
  // Closing the first window of the run ends the run, as desktop programs do off the Mac.
  if (may_quit && registry.default_window.lock().get() == &window) Quit();
#else
  (void)may_quit;
#endif
}

int ToSize(Integer v) { return static_cast<int>(std::clamp<Integer>(v, 0, QWIDGETSIZE_MAX)); }

// The top-level widget: the close button closes the window, Return and Escape press the default
// and cancel buttons, and a resize by the player becomes the window's size.
class WindowWidget : public QWidget {
 public:
  explicit WindowWidget(Window::Impl& impl) : impl_(&impl) {}
  void Detach() { impl_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (!impl_ || !impl_->self) return QWidget::closeEvent(event);
    if (!impl_->close_button) return event->ignore();
    qt::DispatchScope scope;
    Window* window = impl_->self;
    RunHandler([window] { window->Close(); });
    event->accept();
  }

  void keyPressEvent(QKeyEvent* event) override {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if (modifiers == Qt::NoModifier && (enter || escape)) {
      for (QPushButton* button : findChildren<QPushButton*>()) {
        const bool match =
            enter ? button->isDefault() : button->property("platform.cancel").toBool();
        if (match && button->isVisible() && button->isEnabled()) {
          button->click();
          return event->accept();
        }
      }
    }
    QWidget::keyPressEvent(event);
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (!impl_ || !impl_->content) return;
    impl_->LayoutContent();
    impl_->width = impl_->content->width();
    impl_->height = impl_->content->height();
  }

 private:
  Window::Impl* impl_;
};

}  // namespace

// ---- Window::Impl ----------------------------------------------------------------------------

int Window::Impl::MenuBarHeight() const {
  if (!menu.bar || menu.bar->isNativeMenuBar()) return 0;
  return menu.bar->sizeHint().height();
}

void Window::Impl::LayoutContent() {
  const int bar = MenuBarHeight();
  if (menu.bar) menu.bar->setGeometry(0, 0, top->width(), bar);
  content->setGeometry(0, bar, top->width(), std::max(0, top->height() - bar));
}

void Window::Impl::ApplySize() {
  const int bar = MenuBarHeight();
  const int w = ToSize(width), h = ToSize(height);
  if (resizeable) {
    top->setMinimumSize(ToSize(min_width), std::min(ToSize(min_height) + bar, QWIDGETSIZE_MAX));
    top->setMaximumSize(ToSize(max_width), std::min(ToSize(max_height) + bar, QWIDGETSIZE_MAX));
    top->resize(w, h + bar);
  } else {
    top->setFixedSize(w, h + bar);
  }
  LayoutContent();
  // What Qt gave, within the minimum and maximum.
  width = top->width();
  height = top->height() - bar;
}

void Window::Impl::ApplyFlags() {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (close_button) flags |= Qt::WindowCloseButtonHint;
  if (minimize_button) flags |= Qt::WindowMinimizeButtonHint;
  if (maximize_button) flags |= Qt::WindowMaximizeButtonHint;
#ifdef Q_OS_MACOS
  if (full_screen_button) flags |= Qt::WindowFullscreenButtonHint;
#endif
  if (top->windowFlags() == flags) return;
  const bool shown = top->isVisible();
  top->setWindowFlags(flags);  // hides the widget
  if (shown) top->show();
}

void Window::Impl::RealiseMenu() {
  if (laying_out) {
    menu_pending = true;
    return;
  }
  for (QAction* action : top->actions()) top->removeAction(action);
  qt::DisposeOf(menu.bar.data());
  qt::DisposeOf(menu.holder.data());
  menu = {};
  // A window without a bar of its own still answers the application's shortcuts (Quit above all),
  // as it would under the Mac's one menu bar; it draws nothing for them.
  std::shared_ptr<platform::MenuBar> bar = menu_bar;
  bool draw = menu_bar_visible;
  if (!bar) {
    const auto app = Application::Current();
    bar = app ? app->MenuBar() : nullptr;
    draw = false;
  }
#ifdef Q_OS_MACOS
  draw = true;  // the Mac's menu bar is the screen's, never drawn in the window
#endif
  menu = qt::RealiseMenuBar(bar, top, draw);
  if (menu.bar) menu.bar->show();
}

namespace {

// The area that holds a window's controls. It fills the window's background colour itself, not
// through its palette: a palette colour passes to every control in the area, and the style then
// draws their frames in shades of it (brown borders on an orange window). Controls keep the
// style's own colours, as on a window of the default colour.
class ContentArea : public QWidget {
 public:
  explicit ContentArea(QWidget* parent) : QWidget(parent) {}
  void SetBackground(std::optional<QColor> colour) {
    background_ = colour;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (background_) QPainter(this).fillRect(event->rect(), *background_);
  }

 private:
  std::optional<QColor> background_;
};

void ApplyBackground(Window::Impl& impl) {
  static_cast<ContentArea*>(impl.content.data())
      ->SetBackground(impl.has_background ? std::optional(qt::ToQColor(impl.background))
                                          : std::nullopt);
}

}  // namespace

// ---- Window ----------------------------------------------------------------------------------

Window::Window() : impl_(std::make_unique<Impl>()) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw RuntimeException("a window needs the GUI layer: no QApplication exists");
  impl_->self = this;
  auto* top = new WindowWidget(*impl_);
  impl_->top = top;
  impl_->content = new ContentArea(top);
  impl_->ApplyFlags();
  impl_->ApplySize();
  auto& registry = Windows();
  if (!registry.post_routine_added) {
    qAddPostRoutine(AtApplicationExit);
    registry.post_routine_added = true;
  }
}

Window::~Window() {
  if (auto* top = static_cast<WindowWidget*>(impl_->top.data())) {
    top->Detach();
    qt::DisposeOf(top);
  }
}

void Window::Construct() {
  if (impl_->constructed) throw RuntimeException("window " + ClassName() + " is already built");
  auto self = weak_from_this().lock();
  if (!self) throw RuntimeException("a window must be made with std::make_shared");
  impl_->constructed = true;
  impl_->open = true;
  auto& registry = Windows();
  registry.open.push_back(self);
  if (!registry.default_assigned) {
    registry.default_assigned = true;
    registry.default_window = self;
  }

  impl_->laying_out = true;
  const auto realise_menu = [this] {
    impl_->laying_out = false;
    // Without a bar of its own the window still takes the application's shortcuts.
    if (impl_->menu_pending || !impl_->menu_bar) {
      impl_->menu_pending = false;
      impl_->RealiseMenu();
      impl_->ApplySize();
    }
  };
  try {
    Layout();
  } catch (...) {
    realise_menu();
    throw;
  }
  realise_menu();

  const auto apply_fonts = [this] {
    impl_->defer_fonts = false;
    for (const auto& control : controls_)
      if (auto* rect = dynamic_cast<RectControl*>(control.get())) rect->impl().ApplyPendingFont();
  };
  impl_->defer_fonts = true;
  try {
    CreateControls();
    // Open events in creation order; a handler that makes controls adds none to this pass.
    const std::size_t count = controls_.size();
    for (std::size_t i = 0; i < count && i < controls_.size(); ++i) {
      const auto control = controls_[i];
      if (auto* canvas = dynamic_cast<Canvas*>(control.get()))
        canvas->RaiseOpen();
      else if (auto* field = dynamic_cast<TextField*>(control.get()))
        field->RaiseOpen();
    }
    Event_Open();
  } catch (...) {
    apply_fonts();
    throw;
  }
  apply_fonts();
  impl_->built = true;
  if (impl_->visible) Show();
  Trace("window-opened " + ClassName());
}

std::shared_ptr<Window> Window::OpenWindowOfClass(std::string_view class_name) {
  for (const auto& window : Windows().open)
    if (window->ClassName() == class_name) return window;
  return nullptr;
}

Integer Window::Width() const { return impl_->width; }
Integer Window::Height() const { return impl_->height; }

void Window::SetWidth(Integer v) {
  impl_->width = v;
  impl_->ApplySize();
}

void Window::SetHeight(Integer v) {
  impl_->height = v;
  impl_->ApplySize();
}

String Window::Title() const { return impl_->title; }

void Window::SetTitle(const String& title) {
  impl_->title = title;
  // "[*]" is Qt's mark for unsaved changes; doubled it shows as written.
  impl_->top->setWindowTitle(
      qt::ToQString(title).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

bool Window::HasBackgroundColor() const { return impl_->has_background; }
Color Window::BackgroundColor() const { return impl_->background; }
bool Window::HasCloseButton() const { return impl_->close_button; }
bool Window::HasMinimizeButton() const { return impl_->minimize_button; }
bool Window::HasMaximizeButton() const { return impl_->maximize_button; }
bool Window::HasFullScreenButton() const { return impl_->full_screen_button; }
bool Window::Resizeable() const { return impl_->resizeable; }

std::shared_ptr<platform::MenuBar> Window::MenuBar() const { return impl_->menu_bar; }

void Window::SetMenuBar(std::shared_ptr<platform::MenuBar> bar) {
  impl_->menu_bar = std::move(bar);
  impl_->RealiseMenu();
  impl_->ApplySize();
}

bool Window::MenuBarVisible() const { return impl_->menu_bar_visible; }

void Window::Show() {
  if (impl_->closed) return;  // a closed window is gone for good
  impl_->top->show();
  // The offscreen platform has no stacking order and says so on every raise.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) impl_->top->raise();
  impl_->top->activateWindow();
}

void Window::Close() { CloseWindow(*this, true); }

bool Window::IsOpen() const { return impl_->open; }
bool Window::IsVisible() const { return impl_->top && impl_->top->isVisible(); }

void Window::RegisterControl(const std::shared_ptr<Control>& control, const String& name) {
  if (!control) throw NilObjectException("no control to register as '" + name + "'");
  if (control->OwnerWindow().get() != this)
    throw RuntimeException("control '" + name + "' was made in another window");
  control->SetName(name);
  auto& positions = impl_->positions;
  const auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it != controls_.end()) {
    const auto position = static_cast<std::size_t>(it - controls_.begin());
    String& old_name = impl_->registered_names[position];
    auto& old_positions = positions[old_name];
    old_positions.erase(std::find(old_positions.begin(), old_positions.end(), position));
    if (old_positions.empty()) positions.erase(old_name);
    auto& new_positions = positions[name];
    new_positions.insert(std::upper_bound(new_positions.begin(), new_positions.end(), position),
                         position);
    old_name = name;
    return;
  }
  controls_.push_back(control);
  impl_->registered_names.push_back(name);
  positions[name].push_back(controls_.size() - 1);
}

std::shared_ptr<Control> Window::ControlNamed(std::string_view name) const {
  bool array_member_seen = false;
  if (const auto found = impl_->positions.find(name); found != impl_->positions.end()) {
    for (const std::size_t i : found->second) {
      if (controls_[i]->Index() == kNoIndex) return controls_[i];
      array_member_seen = true;
    }
  }
  if (array_member_seen)
    throw NilObjectException("'" + std::string(name) + "' is a control array: give an index");
  throw NilObjectException("no control named '" + std::string(name) + "'");
}

std::shared_ptr<Control> Window::ControlNamed(std::string_view name, Integer index) const {
  bool name_seen = false;
  if (const auto found = impl_->positions.find(name); found != impl_->positions.end()) {
    for (const std::size_t i : found->second) {
      if (controls_[i]->Index() == index) return controls_[i];
      name_seen = true;
    }
  }
  if (!name_seen) throw NilObjectException("no control named '" + std::string(name) + "'");
  throw OutOfBoundsException("control array '" + std::string(name) + "' has no member " +
                             std::to_string(index));
}

void Window::ApplyProperty(const PropertyEntry& entry) {
  auto& impl = *impl_;
  const String& name = entry.name;
  if (name == "Width") {
    impl.width = AsInteger(entry);
    impl.ApplySize();
  } else if (name == "Height") {
    impl.height = AsInteger(entry);
    impl.ApplySize();
  } else if (name == "MinimumWidth") {
    impl.min_width = AsInteger(entry);
    impl.ApplySize();
  } else if (name == "MinimumHeight") {
    impl.min_height = AsInteger(entry);
    impl.ApplySize();
  } else if (name == "MaximumWidth") {
    impl.max_width = AsInteger(entry);
    impl.ApplySize();
  } else if (name == "MaximumHeight") {
    impl.max_height = AsInteger(entry);
    impl.ApplySize();
  } else if (name == "Title") {
    SetTitle(AsString(entry));
  } else if (name == "HasCloseButton") {
    impl.close_button = AsBoolean(entry);
    impl.ApplyFlags();
  } else if (name == "HasMinimizeButton") {
    impl.minimize_button = AsBoolean(entry);
    impl.ApplyFlags();
  } else if (name == "HasMaximizeButton") {
    impl.maximize_button = AsBoolean(entry);
    impl.ApplyFlags();
  } else if (name == "HasFullScreenButton") {
    impl.full_screen_button = AsBoolean(entry);
    impl.ApplyFlags();
  } else if (name == "Resizeable") {
    impl.resizeable = AsBoolean(entry);
    impl.ApplySize();
  } else if (name == "Visible") {
    impl.visible = AsBoolean(entry);
    if (impl.built) {
      if (impl.visible)
        Show();
      else
        impl.top->hide();
    }
  } else if (name == "HasBackgroundColor") {
    impl.has_background = AsBoolean(entry);
    ApplyBackground(impl);
  } else if (name == "BackgroundColor") {
    impl.background = AsColor(entry);
    ApplyBackground(impl);
  } else if (name == "MenuBarVisible") {
    impl.menu_bar_visible = AsBoolean(entry);
    impl.RealiseMenu();
    impl.ApplySize();
  }
  // Type, Composite, MacProcID, FullScreen, DefaultLocation and LiveResize are only recorded.
  RecordProperty(entry);
}

// ---- The register of open windows ------------------------------------------------------------

void CloseAllWindows() {
  const auto open = Windows().open;
  for (const auto& window : open) CloseWindow(*window, false);
  ReleasePending();  // the run is ending: no event follows to release them
}

namespace qt {

QWidget* ContentWidget(const Window& window) { return window.impl().content; }
QWidget* TopWidget(const Window& window) { return window.impl().top; }

void SetDefaultWindow(const std::shared_ptr<Window>& window) {
  Windows().default_assigned = true;
  Windows().default_window = window;
}

std::shared_ptr<Window> DefaultWindow() { return Windows().default_window.lock(); }

}  // namespace qt

}  // namespace platform
