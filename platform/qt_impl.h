// Internal to the platform: the Qt objects behind windows, controls, pictures, drawing and timers.
//
// Widgets belong to Qt's parent tree: a control's widget is a child of its window's content widget
// (or of its container's widget), and the window's top-level widget owns the whole tree. The
// platform objects hold QPointers, so a widget that has gone is noticed instead of touched.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QKeySequence>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/control.h"
#include "platform/graphics.h"
#include "platform/menu.h"
#include "platform/picture.h"
#include "platform/property_list.h"
#include "platform/timer.h"
#include "platform/types.h"
#include "platform/window.h"

class QMenuBar;

namespace platform {

namespace qt {

// Marks a call from Qt's event dispatch into the program (a paint, a click, a tick, a menu choice).
// While one is running, a widget must not be deleted at once: it may be the one whose event or
// signal is being delivered.
class DispatchScope {
 public:
  DispatchScope() { ++depth_; }
  ~DispatchScope() { --depth_; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
  static bool Active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

// Deletes a Qt object now, or after the current event while an event is being dispatched. Once the
// application object has gone nothing is deleted: Qt can no longer tear widgets down safely.
void DisposeOf(QObject* object);

inline QString ToQString(const String& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline String FromQString(const QString& s) { return s.toUtf8().toStdString(); }
inline QColor ToQColor(Color c) { return QColor(c.Red(), c.Green(), c.Blue()); }

// CR (and CR LF) as the design writes line breaks, to Qt's '\n'; and back to CR.
QString LinesToQt(const String& text);
String LinesFromQt(const QString& text);

// The content widget of a window: where its controls lie.
QWidget* ContentWidget(const Window& window);
// The top-level widget of a window.
QWidget* TopWidget(const Window& window);

// The Qt objects a window makes for its menu bar; deleting `holder` and `bar` removes them all.
struct RealisedMenu {
  QPointer<QObject> holder;  // parent of every action and menu
  QPointer<QMenuBar> bar;    // the drawn menu bar, nullptr when none is drawn
};
// Makes the actions of `menu` on `top` (window-wide shortcuts), and a drawn menu bar when
// `draw_bar` is set. Items with an empty caption or not Visible get nothing.
RealisedMenu RealiseMenuBar(const std::shared_ptr<MenuBar>& menu, QWidget* top, bool draw_bar);

// The key sequence of a design shortcut: "Cmd+Q" is Ctrl+Q (Qt makes Ctrl the Command key on
// macOS).
QKeySequence ShortcutSequence(const String& shortcut);

}  // namespace qt

// The font a text control asks for; the family is kept as named, resolved only for Qt.
struct FontRequest {
  String family = "System";
  Double size = 0;  // points, 0: the platform's default size
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

struct RectControl::Impl {
  explicit Impl(QWidget* w) : widget(w) {}

  // The control's widget; NilObjectException once it has gone with its window.
  QWidget& Widget() const;
  bool Alive() const { return !widget.isNull(); }

  void ApplyGeometry();
  // Gives Qt the control's visibility: Visible, and for a control marked shown_only_where_seen,
  // only while some of it lies inside its parent's area.
  void UpdateShown();
  // Gives the widget the font asked for; while its window is being built, only notes it, and the
  // window applies the last font asked for once its design and Open events are done (a text field
  // applies its own before it lays a text out).
  void ApplyFont();
  void ApplyPendingFont();
  // Handles FontName, FontSize, Bold, Italic, Underline; false for any other name.
  bool ApplyFontProperty(const PropertyEntry& entry);

  QPointer<QWidget> widget;
  std::weak_ptr<Window> owner;
  bool font_pending = false;
  // A list lays out its rows, shaping their texts and loading fonts for them, when Qt shows it:
  // a list that nobody can see (the main window keeps four beyond its edges) is not shown to Qt,
  // and follows its parent's size to be shown once part of it comes into view.
  bool shown_only_where_seen = false;
  QPointer<QObject> parent_watch;  // on the parent's resizes; owned by the widget
  // Position relative to the widget's parent (the window's content or the container), in points.
  Integer x = 0, y = 0, width = 100, height = 100;
  std::weak_ptr<RectControl> container;
  bool visible = true;
  bool enabled = true;
  FontRequest font;
  String text;  // a button's caption
};

// Gives the new widget its place in `owner`'s content and the default geometry.
std::unique_ptr<RectControl::Impl> MakeControlImpl(Window& owner, QWidget* widget);

struct Window::Impl {
  Window* self = nullptr;
  QPointer<QWidget> top;      // the top-level widget; owns every widget of the window
  QPointer<QWidget> content;  // the area that holds the controls, Width by Height points
  qt::RealisedMenu menu;

  Integer width = 300, height = 300;
  Integer min_width = 0, min_height = 0, max_width = 32000, max_height = 32000;
  String title;
  bool has_background = false;
  Color background{0x00ffffff};
  bool close_button = true, minimize_button = true, maximize_button = true;
  bool full_screen_button = false;
  bool resizeable = true;
  bool visible = true;  // the design's Visible: shown at the end of construction
  bool menu_bar_visible = true;
  std::shared_ptr<platform::MenuBar> menu_bar;

  bool constructed = false;  // Construct() has begun
  bool built = false;        // Construct() has finished: the design's Visible now acts at once
  // While the design is applied, the menu bar is realised once at its end, not at every property
  // that touches it: a bar set before MenuBarVisible false is then never laid out at all.
  bool laying_out = false;
  bool menu_pending = false;
  // While the controls are made and opened, a font is resolved and applied once per control, not
  // at every font property (the Start button's design face is replaced before it is ever shown).
  bool defer_fonts = false;
  bool open = false;
  bool closed = false;  // Close() has run: the window is not shown or ticking again
  std::vector<String> registered_names;  // parallel to Window::Controls()
  // The positions in Window::Controls() of each registered name, in registration order: the
  // game asks for a control by name at every step, and a scan of 46 names costs more than the
  // step itself.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<String, std::vector<std::size_t>, NameHash, std::equal_to<>> positions;

  void ApplyFlags();
  void ApplySize();
  void LayoutContent();
  void RealiseMenu();
  int MenuBarHeight() const;
};

struct Graphics::Impl {
  QPainter* painter = nullptr;
  Integer width = 0, height = 0;
};

struct Picture::Impl {
  QImage image;
};

struct Timer::Impl {
  QPointer<QTimer> timer;
  Integer mode = Timer::kModeOff;
  Integer period = 1000;
  bool enabled = true;
};

}  // namespace platform
