// Tests of windows on Qt: the design list, construction, the register of controls, and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control_test_support.h"
#include "platform/canvas.h"
#include "platform/exceptions.h"
#include "platform/label.h"
#include "platform/property_list.h"
#include "platform/push_button.h"
#include "platform/qt_access.h"
#include "platform/runtime.h"
#include "platform/text_area.h"
#include "platform/text_field.h"
#include "platform/window.h"
#include "platform/window_registry.h"

namespace {

using platform::Integer;
using platform::String;

// A window's design list, in the order the design tool writes its entries.
struct WindowDesign {
  // The defaults describe the main window that the first size case expects: 560 by 562, a close
  // button only, not resizeable, visible, and with a background colour.
  Integer width = 560, height = 562;
  String title = "Nimbrel(Mac)";
  bool close = true, maximize = false, minimize = false, resizeable = false;
  bool visible = true, has_background = true;
  // The colour is read as 0x00RRGGBB: 0xff, 0x90 and 0x29 give red 255, green 144 and blue 41,
  // which is the orange the background test looks for.
  std::uint32_t background = 0x00ff9029;
  bool menu_bar_visible = false;

  // Builds 22 entries in a fixed order, and the design-entry test counts exactly these. Only the
  // struct's fields vary; the limits, the type, full screen, the location and live resize are
  // constants.
  std::string Bytes() const {
    return platform::PropertyListBuilder()
        .Int("Width", width)
        .Int("Height", height)
        .Int("MinimumWidth", 64)
        .Int("MinimumHeight", 64)
        .Int("MaximumWidth", 32000)
        .Int("MaximumHeight", 32000)
        .Int("Type", 0)
        .Str("Title", title)
        .Bool("HasCloseButton", close)
        .Bool("HasMaximizeButton", maximize)
        .Bool("HasMinimizeButton", minimize)
        .Bool("HasFullScreenButton", false)
        .Bool("Resizeable", resizeable)
        .Bool("Composite", false)
        .Int("MacProcID", 0)
        .Bool("FullScreen", false)
        .Int("DefaultLocation", 0)
        .Bool("Visible", visible)
        .Bool("HasBackgroundColor", has_background)
        .Col("BackgroundColor", background)
        .Bool("MenuBarVisible", menu_bar_visible)
        .Bool("LiveResize", false)
        .Bytes();
  }
};

// A window whose hooks apply a list and run what the test gives; it logs the construction steps.
class TestWindow : public platform::Window {
 public:
  // The design bytes are kept until Layout applies them. `make` runs inside CreateControls, and
  // the class name is what OpenWindowOfClass and the open trace report.
  TestWindow(std::string design, std::function<void(TestWindow&)> make = {},
             String class_name = "TestWindow.TestWindow")
      : design_(std::move(design)), make_(std::move(make)), class_name_(std::move(class_name)) {}
  String ClassName() const override { return class_name_; }
  // Each hook appends its name here, so a test can check the order in which Construct calls the
  // hooks. Open handlers of controls can also write here through a pointer.
  std::vector<std::string> steps;
  // An optional callback that Event_Open runs after logging, so a test can look at the window
  // while it is in its open event.
  std::function<void()> on_open;

 protected:
  void Layout() override {
    steps.push_back("layout");
    // The window's own list is applied first, before any control exists.
    platform::ApplyPropertyList(*this, design_);
  }
  void CreateControls() override {
    steps.push_back("controls");
    // Anything `make_` throws leaves CreateControls unhandled, and the failing-construction test
    // relies on it reaching the caller of Construct.
    if (make_) make_(*this);
  }
  void Event_Open() override {
    steps.push_back("open");
    if (on_open) on_open();
  }

 private:
  std::string design_;
  std::function<void(TestWindow&)> make_;
  String class_name_;
};

// A control made and registered the way the window's design makes its controls.
template <class T>
std::shared_ptr<T> Make(platform::Window& w, const String& name, Integer index = platform::kNoIndex,
                        platform::PropertyListBuilder list = {}) {
  // The index is set before RegisterControl, so the control is registered with its array index.
  // With kNoIndex it is registered as a plain control, which ControlNamed then refuses to find by
  // index.
  auto control = w.NewControl<T>();
  control->SetIndex(index);
  w.RegisterControl(control, name);
  // The list is applied after registration. An empty builder by default yields a list with no
  // entries.
  platform::ApplyPropertyList(*control, list.Bytes());
  return control;
}

// Delivering the pending deferred deletes ends what the tests call the current event. After this,
// a window that is closed and held only by the platform is released, and weak pointers to it
// expire.
void ReleaseClosedWindows() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Each test gets observers that record the class names of unhandled-exception reports in
// `reports`. TearDown closes and releases every window before clearing the observers, so closing
// still runs with the test's observers in place.
class PlatformWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUnhandledObserver([this](std::string_view class_name, std::string_view) {
      reports.emplace_back(class_name);
    });
  }
  void TearDown() override {
    platform::CloseAllWindows();
    ReleaseClosedWindows();
    platform::SetUnhandledObserver({});
    platform::SetTraceObserver({});
  }
  // Construct runs the hooks and shows the window. The returned pointer is one owner among others,
  // because the platform also holds every open window.
  std::shared_ptr<TestWindow> Open(const WindowDesign& design,
                                   std::function<void(TestWindow&)> make = {}) {
    auto w = std::make_shared<TestWindow>(design.Bytes(), std::move(make));
    w->Construct();
    return w;
  }
  std::vector<std::string> reports;
};

TEST_F(PlatformWindow, TakesSizeTitleButtonsAndFixedSizeFromItsList) {
  struct Case {
    const char* what;
    WindowDesign design;
    bool minimize, maximize, fixed;
  };
  // The dialog case changes every field the checks depend on: its size, an empty title, both extra
  // buttons, and resizeable, which means no fixed size.
  WindowDesign dialog;
  dialog.width = 388, dialog.height = 100, dialog.title = "";
  dialog.maximize = dialog.minimize = dialog.resizeable = true;
  dialog.has_background = false, dialog.background = 0x00ffffff, dialog.menu_bar_visible = true;
  const std::vector<Case> cases = {
      {"main window: close button only, fixed size", WindowDesign{}, false, false, true},
      {"dialog: every button, resizeable", dialog, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = Open(c.design);
    QWidget* top = platform::qt::WindowWidgetOf(*w);
    QWidget* content = platform::qt::ContentWidgetOf(*w);
    EXPECT_EQ(w->Width(), c.design.width);
    EXPECT_EQ(w->Height(), c.design.height);
    // The design size is checked on the content widget, the one that holds the controls.
    EXPECT_EQ(content->size(), QSize(int(c.design.width), int(c.design.height)));
    EXPECT_EQ(w->Title(), c.design.title);
    EXPECT_EQ(top->windowTitle(), QString::fromStdString(c.design.title));
    EXPECT_TRUE(w->IsVisible());

    const Qt::WindowFlags flags = top->windowFlags();
    // The close-button and customize hints are expected in both cases. Only the minimize and
    // maximize hints follow the design.
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.minimize);
    EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximize);
    // A fixed size shows as a minimum size equal to the maximum size.
    EXPECT_EQ(top->minimumSize() == top->maximumSize(), c.fixed);
    EXPECT_EQ(w->Resizeable(), !c.fixed);
    // Each case closes its window, so the next case opens into an empty register.
    w->Close();
  }
}

TEST_F(PlatformWindow, FillsItsBackgroundWithTheDesignColourAsRedGreenBlue) {
  auto w = Open(WindowDesign{});
  // Pixel (5, 5) lies inside the window, away from any control, so it shows the background fill.
  const QImage shot = platform::qt::WindowWidgetOf(*w)->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(255, 144, 41));  // 0x00ff9029 is orange
  EXPECT_EQ(w->BackgroundColor(), platform::Color{0x00ff9029});
}

// The background colour is the window's alone: a control on an orange window looks exactly as
// on a window of the default colour, its frame included, and not in shades of orange.
TEST_F(PlatformWindow, ControlsOnAColouredWindowKeepTheStylesOwnColours) {
  // Both windows get the same three controls at the same rectangles, so their pixels can be
  // compared one for one.
  const auto make = [](TestWindow& win) {
    using test_support::Place;
    Make<platform::TextField>(win, "Field", platform::kNoIndex, Place(10, 10, 80, 22));
    Make<platform::TextArea>(win, "Area", platform::kNoIndex, Place(100, 10, 80, 22));
    Make<platform::PushButton>(win, "Button", platform::kNoIndex,
                               Place(190, 10, 80, 22).Str("Caption", "OK"));
  };
  WindowDesign plain;
  plain.has_background = false;
  auto orange = Open(WindowDesign{}, make);
  const QImage orange_shot = platform::qt::ContentWidgetOf(*orange)->grab().toImage();
  // The orange window is closed and released before the grey one opens, so only one test window
  // exists at each grab.
  orange->Close();
  ReleaseClosedWindows();
  auto grey = Open(plain, make);
  const QImage grey_shot = platform::qt::ContentWidgetOf(*grey)->grab().toImage();
  EXPECT_EQ(QColor(orange_shot.pixel(5, 5)), QColor(255, 144, 41)) << "the window is orange";
  // Its design names a colour too, but does not ask for one: the style's own background shows.
  EXPECT_EQ(QColor(grey_shot.pixel(5, 5)).name().toStdString(),
            QApplication::palette().color(QPalette::Window).name().toStdString())
      << "the window without a background colour";
  for (const int left : {10, 100, 190}) {
    SCOPED_TRACE(left);
    const QRect control(left, 10, 80, 22);
    int differing = 0;
    QPoint first;
    // The inclusive loops walk the whole 80 by 22 rectangle, from left to right and from top to
    // bottom.
    for (int y = control.top(); y <= control.bottom(); ++y)
      for (int x = control.left(); x <= control.right(); ++x) {
        // Rounded corners are smoothed against whatever lies beneath them.
        const bool corner = std::min(x - control.left(), control.right() - x) < 3 &&
                            std::min(y - control.top(), control.bottom() - y) < 3;
        // Because of the short-circuit, `differing` is incremented only for pixels that differ,
        // and the post-increment stores only the first of them.
        if (!corner && orange_shot.pixel(x, y) != grey_shot.pixel(x, y) && differing++ == 0)
          first = QPoint(x, y);
      }
    EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y() << ": "
                            << QColor(orange_shot.pixel(first)).name().toStdString()
                            << " on the orange window, "
                            << QColor(grey_shot.pixel(first)).name().toStdString()
                            << " on the default one";
  }
}

TEST_F(PlatformWindow, SizeSetAtRunTimeKeepsAFixedWindowFixed) {
  auto w = Open(WindowDesign{});
  // Setting a size after construction must move both the minimum and the maximum, otherwise the
  // window would stop being fixed.
  w->SetHeight(510);
  w->SetWidth(570);
  QWidget* top = platform::qt::WindowWidgetOf(*w);
  EXPECT_EQ(w->Width(), 570);
  EXPECT_EQ(w->Height(), 510);
  EXPECT_EQ(top->minimumSize(), QSize(570, 510));
  EXPECT_EQ(top->maximumSize(), QSize(570, 510));
  EXPECT_EQ(platform::qt::ContentWidgetOf(*w)->size(), QSize(570, 510));
}

TEST_F(PlatformWindow, ConstructionRunsHooksThenOpenEventsInCreationOrderThenShows) {
  std::vector<std::string> trace;
  platform::SetTraceObserver([&](std::string_view e) { trace.emplace_back(e); });
  // The `make` lambda exists before `w`, so the open handlers of the controls reach the step log
  // through this pointer. It is set just before Construct, the only point at which those handlers
  // run.
  std::vector<std::string>* steps = nullptr;
  // Starts true, so the check below passes only if the open event actually ran and saw the window
  // still hidden.
  bool shown_at_open = true;
  auto w = std::make_shared<TestWindow>(WindowDesign{}.Bytes(), [&](TestWindow& win) {
    auto field = Make<platform::TextField>(win, "Field");
    field->ConnectOpen([&](platform::TextField&) { steps->push_back("field open"); });
    auto canvas = Make<platform::Canvas>(win, "Canvas");
    canvas->ConnectOpen([&](platform::Canvas&) { steps->push_back("canvas open"); });
    Make<platform::Label>(win, "Label");
  });
  steps = &w->steps;
  w->on_open = [&] {
    shown_at_open = w->IsVisible();
    // By its own open event the window can already be found by class name.
    EXPECT_EQ(platform::Window::OpenWindowOfClass("TestWindow.TestWindow"), w);
  };
  w->Construct();
  // The open events come after all hooks: the controls' in order of creation (the label has no
  // handler), then the window's. The window is shown last.
  EXPECT_EQ(w->steps,
            (std::vector<std::string>{"layout", "controls", "field open", "canvas open", "open"}));
  EXPECT_FALSE(shown_at_open);
  EXPECT_TRUE(w->IsVisible());
  EXPECT_TRUE(w->IsOpen());
  EXPECT_EQ(trace, std::vector<std::string>{"window-opened TestWindow.TestWindow"});
  // A window is constructed once; a second Construct throws.
  EXPECT_THROW(w->Construct(), platform::RuntimeException);
}

TEST_F(PlatformWindow, AFailingConstructionStepStopsThereAndReachesTheCaller) {
  auto w = std::make_shared<TestWindow>(WindowDesign{}.Bytes(), [](TestWindow& win) {
    Make<platform::Label>(win, "Made");
    // Looking up an unregistered name throws NilObjectException. Construction ends here, so no
    // open event runs and the window is never shown.
    win.ControlNamed("Missing");
  });
  EXPECT_THROW(w->Construct(), platform::NilObjectException);
  EXPECT_EQ(w->steps, (std::vector<std::string>{"layout", "controls"}));
  EXPECT_EQ(w->ControlCount(), 1);
  EXPECT_FALSE(w->IsVisible());
}

TEST_F(PlatformWindow, ArrayMemberIsFoundByNameAndIndexWhateverTheOrderOfRegistration) {
  auto w = Open(WindowDesign{}, [](TestWindow& win) {
    // Members are registered out of order (1, 0, 2), so a match cannot depend on the order of
    // registration.
    for (Integer i : {1, 0, 2}) Make<platform::Canvas>(win, "Card", i);
    Make<platform::Label>(win, "Caption");
  });
  for (Integer i : {0, 1, 2}) {
    const auto member = w->ControlNamed("Card", i);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->Index(), i);
    EXPECT_EQ(member->Name(), "Card");
  }
  EXPECT_NE(w->ControlNamed("Card", 0), w->ControlNamed("Card", 1));
  EXPECT_EQ(w->ControlNamed("Caption")->ClassName(), std::string("Label"));
  // Three members of the "Card" array plus the caption label.
  EXPECT_EQ(w->ControlCount(), 4);

  EXPECT_THROW(w->ControlNamed("Nothing"), platform::NilObjectException);
  EXPECT_THROW(w->ControlNamed("Nothing", 0), platform::NilObjectException);
  // An index past the last member, or below zero, is out of bounds. An unknown name is a nil
  // object whether or not an index is given.
  EXPECT_THROW(w->ControlNamed("Card", 3), platform::OutOfBoundsException);
  EXPECT_THROW(w->ControlNamed("Card", -1), platform::OutOfBoundsException);
  EXPECT_THROW(w->ControlNamed("Card"), platform::NilObjectException);  // an array needs its index
  // Giving an index to a control that is not an array member is out of bounds.
  EXPECT_THROW(w->ControlNamed("Caption", 0), platform::OutOfBoundsException);
}

TEST_F(PlatformWindow, CloseHidesUnregistersAndReleasesTheWindowAfterTheEvent) {
  auto w = Open(WindowDesign{});
  std::weak_ptr<platform::Window> weak = w;
  auto label = Make<platform::Label>(*w, "Label");
  // Drops the test's own reference. The window survives only through the platform's hold on open
  // windows.
  w.reset();
  ASSERT_FALSE(weak.expired());  // the platform holds an open window

  // Close hides the window and unregisters it at once, but the release waits for the deferred
  // deletion.
  weak.lock()->Close();
  EXPECT_FALSE(weak.lock()->IsVisible());
  EXPECT_FALSE(weak.lock()->IsOpen());
  EXPECT_EQ(platform::Window::OpenWindowOfClass("TestWindow.TestWindow"), nullptr);
  EXPECT_FALSE(weak.expired());  // still there until the current event has ended

  ReleaseClosedWindows();
  EXPECT_TRUE(weak.expired());
  // A control held past its window fails cleanly instead of touching a freed widget.
  EXPECT_EQ(label->OwnerWindow(), nullptr);
  EXPECT_THROW(label->SetText("gone"), platform::NilObjectException);
}

TEST_F(PlatformWindow, ClosingFromItsOwnButtonOrItsCloseButtonReleasesItSafely) {
  struct Case {
    const char* what;
    std::function<void(platform::Window&, QPushButton&)> close;
  };
  const std::vector<Case> cases = {
      {"own button's handler",
       [](platform::Window&, QPushButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }},
      {"the window's close button",
       [](platform::Window& w, QPushButton&) { platform::qt::WindowWidgetOf(w)->close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = Open(WindowDesign{});
    auto ok = Make<platform::PushButton>(*w, "OK");
    // The handler captures a raw pointer, not a shared_ptr, so it gives the window no owner of its
    // own and cannot keep it alive.
    platform::Window* raw = w.get();
    ok->ConnectAction([raw](platform::PushButton&) { raw->Close(); });
    std::weak_ptr<platform::Window> weak = w;
    QPushButton& button = *static_cast<QPushButton*>(platform::qt::WidgetOf(*ok));
    // After both resets only the platform owns the window, so it is closed from inside a handler
    // of its own widget while it has no other owner.
    w.reset();
    ok.reset();
    c.close(*raw, button);
    EXPECT_EQ(platform::Window::OpenWindowOfClass("TestWindow.TestWindow"), nullptr);
    EXPECT_FALSE(weak.expired());
    ReleaseClosedWindows();
    EXPECT_TRUE(weak.expired());
  }
  // Neither way of closing may produce a report of an unhandled exception.
  EXPECT_TRUE(reports.empty());
}

TEST_F(PlatformWindow, ClosingTheFirstWindowOfTheRunEndsTheEventLoop) {
  auto w = Open(WindowDesign{});
  const auto previous = platform::qt::DefaultWindow();
  // Making this window the default is what lets its close end the event loop. The previous default
  // is restored at the end.
  platform::qt::SetDefaultWindow(w);
  bool gave_up = false;
  QTimer::singleShot(0, [&] { platform::qt::WindowWidgetOf(*w)->close(); });
  // The 5 s timer quits the loop itself when the close did not, and it records that in `gave_up`.
  QTimer::singleShot(5000, [&] {
    gave_up = true;
    platform::Quit();
  });
  platform::RunEventLoop();
#ifdef Q_OS_MACOS
  EXPECT_TRUE(gave_up);  // on the Mac the application stays when its window closes
#else
  EXPECT_FALSE(gave_up);
#endif
  EXPECT_FALSE(w->IsOpen());
  platform::qt::SetDefaultWindow(previous);
}

TEST_F(PlatformWindow, CloseAllWindowsClosesAndReleasesEveryOpenWindow) {
  auto first = Open(WindowDesign{});
  // A second class name, to show that CloseAllWindows is not limited to one class.
  auto second = std::make_shared<TestWindow>(WindowDesign{}.Bytes(), nullptr, "Other.Other");
  second->Construct();
  std::weak_ptr<platform::Window> a = first, b = second;
  first.reset();
  second.reset();
  ASSERT_FALSE(a.expired());
  ASSERT_FALSE(b.expired());
  // Unlike Close, CloseAllWindows releases the windows before it returns: both pointers expire
  // without ReleaseClosedWindows.
  platform::CloseAllWindows();
  EXPECT_TRUE(a.expired());
  EXPECT_TRUE(b.expired());
  EXPECT_EQ(platform::Window::OpenWindowOfClass("Other.Other"), nullptr);
}

TEST_F(PlatformWindow, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
  auto w = Open(WindowDesign{});
  std::vector<std::string> pressed;
  auto start = Make<platform::PushButton>(*w, "Start", platform::kNoIndex,
                                          platform::PropertyListBuilder()
                                              .Bool("Cancel", false)
                                              .Str("Caption", "開始")
                                              .Bool("Default", true));
  auto stop = Make<platform::PushButton>(*w, "Stop", platform::kNoIndex,
                                         platform::PropertyListBuilder()
                                             .Bool("Cancel", true)
                                             .Str("Caption", "止め")
                                             .Bool("Default", false));
  auto field = Make<platform::TextField>(*w, "Field");
  start->ConnectAction([&](platform::PushButton&) { pressed.push_back("start"); });
  stop->ConnectAction([&](platform::PushButton&) { pressed.push_back("stop"); });
  EXPECT_TRUE(start->Default());
  EXPECT_FALSE(start->Cancel());
  EXPECT_TRUE(stop->Cancel());

  QWidget* edit = platform::qt::WidgetOf(*field);
  // Return pressed in the field reaches the window, which presses the default button. Escape
  // presses the cancel button, and keypad Enter on the window also presses the default one.
  QTest::keyClick(edit, Qt::Key_Return);  // the field lets Return go on to the window
  QTest::keyClick(edit, Qt::Key_Escape);
  QTest::keyClick(platform::qt::WindowWidgetOf(*w), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(pressed, (std::vector<std::string>{"start", "stop", "start"}));
}

TEST_F(PlatformWindow, RecordsEveryDesignEntryIncludingThoseWithoutMeaningHere) {
  auto w = Open(WindowDesign{});
  const auto& design = w->DesignProperties();
  // All 22 entries are kept, even those with no effect here, and each is read back with its own
  // type through std::get.
  EXPECT_EQ(design.size(), 22u);
  EXPECT_EQ(std::get<Integer>(design.at("MacProcID")), 0);
  EXPECT_EQ(std::get<bool>(design.at("LiveResize")), false);
  EXPECT_EQ(std::get<platform::String>(design.at("Title")), "Nimbrel(Mac)");
}

TEST_F(PlatformWindow, TitleIsShownAsWritten) {
  WindowDesign design;
  // Qt treats "[*]" in a widget's window title as the placeholder for its modified marker. The
  // check on the native window's title shows that the title is kept as written.
  design.title = "Draft [*] 1";
  auto w = Open(design);
  EXPECT_EQ(w->Title(), "Draft [*] 1");
  EXPECT_EQ(platform::qt::WindowWidgetOf(*w)->windowHandle()->title(), QString("Draft [*] 1"));
}

}  // namespace
