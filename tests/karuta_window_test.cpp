// Tests of the main window: its design lists, its 46 controls, its opening and its accessors.
#include "window/karuta_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <QtTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/menu_bar1.h"
#include "platform/exceptions.h"
#include "platform/property_list.h"
#include "platform/qt_access.h"
#include "platform/runtime.h"
#include "platform/window_registry.h"
#include "window/karuta_window_design.h"
#include "window/odai_poems.h"

namespace {

using nimbrel::design::ControlKind;
using platform::Integer;
using platform::kNoIndex;
using platform::String;
using MatClass = class nimbrel::KarutaWindow::CardCanvas;
using CardClass = class nimbrel::KarutaWindow::FudaCanvas;

// The value of a design-time entry as the control received it.
template <class T>
T Design(const platform::PropertyTarget& target, const char* name) {
  // Looks the name up in the control's design-time map. A missing name throws, which gtest reports
  // as a failure. std::get throws if the stored alternative is not T, so the type argument also
  // checks the entry's type.
  const auto& props = target.DesignProperties();
  const auto it = props.find(name);
  if (it == props.end()) throw std::runtime_error(std::string("no design entry ") + name);
  return std::get<T>(it->second);
}

// Splits on the exact two-byte separator ", ". For "A, B" (size 4): start 0 finds the comma at 1
// and yields "A"; start 3 finds nothing, yields "B", and moves start to 6, which ends the loop. An
// empty input yields one empty string, not an empty vector.
std::vector<std::string> Split(std::string_view names) {
  std::vector<std::string> out;
  for (std::size_t start = 0; start <= names.size();) {
    auto comma = names.find(", ", start);
    if (comma == std::string_view::npos) comma = names.size();
    out.emplace_back(names.substr(start, comma - start));
    start = comma + 2;
  }
  return out;
}

// Keeps only the entry names, in list order and with duplicates, so a repeated name such as the
// canvas's second Transparent has to appear twice in the list as well.
std::vector<std::string> NamesOf(std::string_view list) {
  std::vector<std::string> out;
  for (const auto& e : platform::DecodePropertyList(list)) out.push_back(e.name);
  return out;
}

// Each class's list names, in their order, as the window's design lays them down.
const char* const kCanvasTemplate =
    "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabIndex, "
    "TabPanelIndex, TabStop, AllowAutoDeactivate, Enabled, Tooltip, AllowFocusRing, Visible, "
    "AllowFocus, AllowTabs, Transparent, DoubleBuffer, Transparent, InitialParent";
// Each template below is compared element by element with a decoded list, so every name, its
// spelling and its position all matter.
const char* const kLabelTemplate =
    "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabIndex, "
    "TabPanelIndex, TabStop, AllowAutoDeactivate, Enabled, Tooltip, Multiline, Selectable, "
    "TextAlignment, TextColor, Transparent, Text, Visible, Bold, Italic, FontName, Underline, "
    "FontSize, FontUnit, DataSource, DataField, InitialParent";
const char* const kTextFieldTemplate =
    "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabIndex, "
    "TabPanelIndex, TabStop, AllowAutoDeactivate, BackgroundColor, HasBorder, Enabled, Format, "
    "Tooltip, Password, TextColor, Transparent, AllowFocusRing, Visible, FontName, FontSize, "
    "FontUnit, Bold, Italic, Underline, Hint, Text, AllowTabs, TextAlignment, AllowSpellChecking, "
    "MaximumCharactersAllowed, ValidationMask, ReadOnly, DataSource, DataField, InitialParent";
const char* const kTextAreaTemplate =
    "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabIndex, "
    "TabPanelIndex, TabStop, AllowAutoDeactivate, BackgroundColor, HasBorder, Enabled, Format, "
    "Tooltip, HideSelection, LineHeight, LineSpacing, Multiline, HasHorizontalScrollbar, "
    "HasVerticalScrollbar, AllowStyledText, TextColor, Transparent, AllowFocusRing, Visible, Bold, "
    "Italic, FontName, FontSize, FontUnit, Underline, Text, AllowTabs, TextAlignment, "
    "AllowSpellChecking, MaximumCharactersAllowed, ValidationMask, ReadOnly, UnicodeMode, "
    "DataSource, DataField, InitialParent";
const char* const kListboxTemplate =
    "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabIndex, "
    "TabPanelIndex, TabStop, _ScrollOffset, _ScrollWidth, AllowAutoDeactivate, HasBorder, "
    "ColumnCount, ColumnWidths, DefaultRowHeight, Enabled, GridLinesHorizontalStyle, "
    "GridLinesVerticalStyle, HasHeader, HeadingIndex, Tooltip, InitialValue, "
    "HasHorizontalScrollbar, HasVerticalScrollbar, DropIndicatorVisible, Transparent, "
    "AllowFocusRing, Visible, Bold, Italic, FontName, FontSize, FontUnit, Underline, "
    "AllowAutoHideScrollbars, AllowResizableColumns, AllowRowDragging, AllowRowReordering, "
    "AllowExpandableRows, RequiresSelection, RowSelectionType, DataSource, DataField, InitialParent";
const char* const kPushButtonTemplate =
    "Name, Index, Left, Top, Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabIndex, "
    "TabPanelIndex, TabStop, AllowAutoDeactivate, MacButtonStyle, Cancel, Caption, Default, "
    "Enabled, Tooltip, Transparent, Visible, FontName, FontSize, FontUnit, Bold, Italic, "
    "Underline, InitialParent";
// Unlike the other classes, the separator list starts with AllowAutoDeactivate and Transparent,
// and gives TabPanelIndex before TabIndex; the order comparison holds it to exactly that.
const char* const kSeparatorTemplate =
    "AllowAutoDeactivate, Transparent, Name, Index, Left, Top, Width, Height, LockLeft, LockTop, "
    "LockRight, LockBottom, TabPanelIndex, TabIndex, TabStop, InitialParent, Visible, Tooltip, "
    "Enabled";
// The timer list has no Name, Index or geometry entries, only these three.
const char* const kTimerTemplate = "RunMode, Period, Enabled";
const char* const kWindowTemplate =
    "Width, Height, MinimumWidth, MinimumHeight, MaximumWidth, MaximumHeight, Type, Title, "
    "HasCloseButton, HasMaximizeButton, HasMinimizeButton, HasFullScreenButton, Resizeable, "
    "Composite, MacProcID, FullScreen, DefaultLocation, Visible, HasBackgroundColor, "
    "BackgroundColor, MenuBarVisible, LiveResize";

// The three canvas kinds share one template. The trailing empty string is reached only by a value
// outside the listed kinds, and Split turns it into one empty name, so such a control could never
// match.
const char* TemplateOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kCardCanvas:
    case ControlKind::kFudaCanvas:
    case ControlKind::kCanvas:
      return kCanvasTemplate;
    case ControlKind::kLabel:
      return kLabelTemplate;
    case ControlKind::kTextField:
      return kTextFieldTemplate;
    case ControlKind::kTextArea:
      return kTextAreaTemplate;
    case ControlKind::kListbox:
      return kListboxTemplate;
    case ControlKind::kPushButton:
      return kPushButtonTemplate;
    case ControlKind::kSeparator:
      return kSeparatorTemplate;
    case ControlKind::kTimer:
      return kTimerTemplate;
  }
  return "";
}

TEST(KarutaWindowDesign, EveryListNamesItsClassTemplateInOrder) {
  const auto& controls = nimbrel::design::KarutaWindowControls();
  // 46 is ten mats, ten cards and the 26 single controls named in the accessor test further down.
  ASSERT_EQ(controls.size(), 46u);
  for (const auto& c : controls) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
    const auto names = NamesOf(c.list);
    EXPECT_EQ(names, Split(TemplateOf(c.kind)));
  }
  EXPECT_EQ(NamesOf(nimbrel::design::KarutaWindowList()), Split(kWindowTemplate));
  // Pinning each template's length means a template edit that happens to match an equally edited
  // list still fails. The canvas count of 24 includes Transparent twice.
  EXPECT_EQ(Split(kCanvasTemplate).size(), 24u);
  EXPECT_EQ(Split(kLabelTemplate).size(), 32u);
  EXPECT_EQ(Split(kTextFieldTemplate).size(), 41u);
  EXPECT_EQ(Split(kTextAreaTemplate).size(), 47u);
  EXPECT_EQ(Split(kListboxTemplate).size(), 49u);
  EXPECT_EQ(Split(kPushButtonTemplate).size(), 29u);
  EXPECT_EQ(Split(kSeparatorTemplate).size(), 19u);
  EXPECT_EQ(Split(kWindowTemplate).size(), 22u);
}

TEST(KarutaWindowDesign, ListSizesRunFromTheTimers40BytesToListBox1s10631) {
  // smallest starts at SIZE_MAX so that the first list always replaces it.
  std::size_t smallest = SIZE_MAX, largest = 0;
  std::string_view largest_name;
  for (const auto& c : nimbrel::design::KarutaWindowControls()) {
    smallest = std::min(smallest, c.list.size());
    // The comma operator updates both values together. Because the comparison is strict, a later
    // list of equal size does not replace the name of the first largest one.
    if (c.list.size() > largest) largest = c.list.size(), largest_name = c.name;
  }
  EXPECT_EQ(smallest, 40u);
  EXPECT_EQ(largest, 10631u);
  EXPECT_EQ(largest_name, "ListBox1");
  // The example list of the design, byte for byte.
  const std::string timer("RunMode \x02\0\0\0\0\0\0\0Period \xE8\x03\0\0\0\0\0\0Enabled \x01", 40);
  // Element 12 is MyTimer, the thirteenth row of the table below. The expected string passes an
  // explicit length of 40 because it contains NUL bytes, at which a plain C-string constructor
  // would stop.
  EXPECT_EQ(nimbrel::design::KarutaWindowControls()[12].list, timer);
  // Each window list ends with LiveResize false.
  EXPECT_EQ(nimbrel::design::KarutaWindowList().back(), '\0');
}

// Shared values that the table below does not restate.
TEST(KarutaWindowDesign, SharedValuesAreThoseOfTheirClass) {
  // Only entries present in a list are checked, so a class without, say, a Default entry is not
  // constrained by that branch.
  for (const auto& c : nimbrel::design::KarutaWindowControls()) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
    for (const auto& e : platform::DecodePropertyList(c.list)) {
      if (e.name == "Index") {
        // Controls that are not part of a control array carry kNoIndex here, the same value the
        // table rows use.
        EXPECT_EQ(std::get<Integer>(e.value), c.index);
      }
      if (e.name == "Transparent") {
        // Every kind except labels is transparent. The canvas template's two Transparent entries
        // are both checked.
        EXPECT_EQ(std::get<bool>(e.value), c.kind != ControlKind::kLabel);
      }
      if (e.name == "LockRight" || e.name == "LockBottom" || e.name == "Italic" ||
          e.name == "Underline") {
        EXPECT_FALSE(std::get<bool>(e.value)) << e.name;
      }
      if (e.name == "TabStop" || e.name == "Enabled" || e.name == "AllowAutoDeactivate") {
        EXPECT_TRUE(std::get<bool>(e.value)) << e.name;
      }
      if (e.name == "TextColor") {
        EXPECT_EQ(std::get<platform::Color>(e.value).word, 0u);
      }
      if (e.name == "BackgroundColor") {
        EXPECT_EQ(std::get<platform::Color>(e.value).word, 0xffffffu);
      }
      if (e.name == "_ScrollWidth" || e.name == "DefaultRowHeight" || e.name == "HeadingIndex") {
        EXPECT_EQ(std::get<Integer>(e.value), -1) << e.name;
      }
      if (e.name == "LineSpacing") {
        EXPECT_EQ(std::get<double>(e.value), 1.0);
      }
      // Only the push-button template has Default, so this makes StartButton the window's default
      // button. The typing test below relies on that.
      if (e.name == "Default") {
        EXPECT_TRUE(std::get<bool>(e.value));
      }
      if (e.name == "Cancel" || e.name == "ReadOnly" || e.name == "Multiline") {
        // Cancel and ReadOnly are false everywhere. Multiline is true only on text areas, so
        // labels, which also carry Multiline, must have it false.
        EXPECT_EQ(std::get<bool>(e.value), c.kind == ControlKind::kTextArea && e.name == "Multiline")
            << e.name;
      }
    }
  }
  const auto window = platform::DecodePropertyList(nimbrel::design::KarutaWindowList());
  // Position 19 of the window template is BackgroundColor. Counting from Width at 0,
  // HasBackgroundColor is 18. This relies on the order that the first design test checks.
  EXPECT_EQ(std::get<platform::Color>(window[19].value).word, 0x00ff9029u);
}

// ---- The real window ----------------------------------------------------------------------------

class KarutaWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Any exception that reaches the platform's default report becomes a test failure instead of
    // passing unnoticed.
    platform::SetUnhandledObserver([](std::string_view class_name, std::string_view message) {
      ADD_FAILURE() << "reached the default report: " << class_name << ": " << message;
    });
    // The leading :: names the global accessor, not the nimbrel class. The accessor returns the
    // window it opens, or the one already open.
    w = ::KarutaWindow();
    ASSERT_TRUE(w);
  }
  void TearDown() override {
    // Drops the test's own reference before closing. Processing events and then delivering the
    // pending deferred deletions destroys the Qt widgets before the next test opens a new window.
    w.reset();
    platform::CloseAllWindows();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The observer is cleared last, so exceptions raised while closing are still reported.
    platform::SetUnhandledObserver({});
  }

  std::shared_ptr<nimbrel::KarutaWindow> w;
};

// Checks both the platform's view of the window and the Qt widget behind it.
TEST_F(KarutaWindowTest, OpensAt570By510WithItsTitleACloseButtonOnlyAndFixedSize) {
  EXPECT_EQ(w->Width(), 570);
  EXPECT_EQ(w->Height(), 510);
  EXPECT_EQ(w->Title(), "Nimbrel(Mac)");
  EXPECT_TRUE(w->HasCloseButton());
  EXPECT_FALSE(w->HasMinimizeButton());
  EXPECT_FALSE(w->HasMaximizeButton());
  EXPECT_FALSE(w->HasFullScreenButton());
  EXPECT_FALSE(w->Resizeable());
  EXPECT_FALSE(w->MenuBarVisible());
  EXPECT_TRUE(w->IsOpen());
  EXPECT_TRUE(w->IsVisible());

  QWidget* top = platform::qt::WindowWidgetOf(*w);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->windowTitle(), QString("Nimbrel(Mac)"));
  // Equal minimum and maximum sizes are how a fixed-size window shows up on the Qt widget.
  EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "not resizable";
  const Qt::WindowFlags flags = top->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  QWidget* content = platform::qt::ContentWidgetOf(*w);
  ASSERT_NE(content, nullptr);
  // The content widget, not the framed top-level widget, carries the 570 by 510 design size.
  EXPECT_EQ(content->size(), QSize(570, 510));
}

TEST_F(KarutaWindowTest, BackgroundIsOrangeBetweenTheControls) {
  EXPECT_TRUE(w->HasBackgroundColor());
  EXPECT_EQ(w->BackgroundColor().word, 0x00ff9029u);
  // grab() renders the content into an image in device pixels. That is why each logical point is
  // scaled by the image's device pixel ratio before it is read.
  const QImage shot = platform::qt::ContentWidgetOf(*w)->grab().toImage();
  // Between mats 0 and 1, right of the last mat, and left of the status labels.
  for (const QPoint p : {QPoint(120, 150), QPoint(560, 300), QPoint(3, 470)}) {
    const QColor c = shot.pixelColor(p * shot.devicePixelRatio());
    EXPECT_EQ(c.red(), 255) << p.x() << "," << p.y();
    EXPECT_EQ(c.green(), 144) << p.x() << "," << p.y();
    EXPECT_EQ(c.blue(), 41) << p.x() << "," << p.y();
  }
}

// One row of the design table, as the opened window holds it.
struct Row {
  const char* name;
  // kNoIndex for controls outside a control array.
  Integer index;
  ControlKind kind;
  // tab_index is -1 for the timer, and every card carries 0, while its mat carries a distinct
  // value.
  Integer left, top, width, height, tab_index;
  const char* font;  // design font family ("" for a class without fonts)
  bool bold;
  const char* text;  // a label's text or the button's caption
  bool visible;
};

// Short aliases that keep the table rows to one line each.
constexpr ControlKind kMat = ControlKind::kCardCanvas, kCard = ControlKind::kFudaCanvas,
                      kLabel = ControlKind::kLabel, kField = ControlKind::kTextField,
                      kArea = ControlKind::kTextArea, kList = ControlKind::kListbox,
                      kSep = ControlKind::kSeparator;

// Rows follow creation order, which starts with mat 1 and then mat 0. Each card directly follows
// its mat. The list boxes and MyField sit outside the 570 by 510 content area, for example at top
// 512 or left 796.
const Row kRows[] = {
    {"CardCanvas", 1, kMat, 132, 67, 90, 170, 0, "", false, "", true},
    {"FudaCanvas", 1, kCard, 142, 73, 70, 160, 0, "", false, "", true},
    {"CardCanvas", 0, kMat, 21, 69, 90, 170, 1, "", false, "", true},
    {"FudaCanvas", 0, kCard, 31, 75, 70, 160, 0, "", false, "", true},
    {"StaticText1", kNoIndex, kLabel, 108, 11, 30, 21, 2, "MS 明朝", false, "お題", true},
    {"StaticText2", kNoIndex, kLabel, 17, 43, 30, 21, 3, "MS 明朝", false, "お札", true},
    {"StaticText3", kNoIndex, kLabel, 9, 453, 38, 21, 4, "MS 明朝", true, "得点:", true},
    {"ScoreFiled", kNoIndex, kField, 55, 454, 60, 20, 5, "System", false, "", true},
    {"StaticText4", kNoIndex, kLabel, 9, 484, 50, 16, 6, "MS 明朝", true, "総得点:", true},
    {"TotalScoreField", kNoIndex, kField, 55, 482, 60, 20, 7, "System", false, "", true},
    {"StaticText5", kNoIndex, kLabel, 156, 454, 38, 21, 8, "MS 明朝", true, "時間：", true},
    {"TimeField", kNoIndex, kField, 203, 455, 60, 20, 9, "System", false, "", true},
    {"MyTimer", kNoIndex, ControlKind::kTimer, 0, 0, 0, 0, -1, "", false, "", true},
    {"Separator1", kNoIndex, kSep, 0, 436, 630, 4, 11, "", false, "", true},
    {"StartButton", kNoIndex, ControlKind::kPushButton, 457, 10, 69, 22, 12, "Brush Script MT",
     false, "開始", true},
    {"OdaiField", kNoIndex, kArea, 145, 4, 280, 41, 13, "MS明朝", false, "", true},
    {"ListBox1", kNoIndex, kList, 0, 512, 234, 45, 14, "System", false, "", false},
    {"ListBox2", kNoIndex, kList, 796, 484, 170, 45, 15, "System", false, "", true},
    {"ListBox3", kNoIndex, kList, 0, 552, 234, 45, 16, "System", false, "", true},
    {"ListBox4", kNoIndex, kList, 796, 535, 170, 45, 17, "System", false, "", true},
    {"StaticText6", kNoIndex, kLabel, 275, 453, 38, 21, 18, "MS 明朝", true, "回数：", true},
    {"KaisuField", kNoIndex, kField, 325, 454, 60, 20, 19, "System", false, "", true},
    {"StaticText7", kNoIndex, kLabel, 275, 482, 38, 21, 20, "MS 明朝", true, "称号：", true},
    {"StaticText8", kNoIndex, kLabel, 141, 486, 58, 16, 21, "MS 明朝", true, "最高得点:", true},
    {"HighScoreField", kNoIndex, kField, 203, 482, 60, 20, 22, "System", false, "", true},
    {"ShogoText", kNoIndex, kLabel, 316, 483, 91, 20, 23, "平成明朝", false, "なし", true},
    {"Separator2", kNoIndex, kSep, 0, 249, 630, 4, 24, "", false, "", true},
    {"CardCanvas", 2, kMat, 241, 67, 90, 170, 25, "", false, "", true},
    {"FudaCanvas", 2, kCard, 251, 74, 70, 160, 0, "", false, "", true},
    {"CardCanvas", 3, kMat, 355, 69, 90, 170, 26, "", false, "", true},
    {"FudaCanvas", 3, kCard, 365, 75, 70, 160, 0, "", false, "", true},
    {"CardCanvas", 4, kMat, 457, 67, 90, 170, 27, "", false, "", true},
    {"FudaCanvas", 4, kCard, 467, 73, 70, 160, 0, "", false, "", true},
    {"CardCanvas", 5, kMat, 21, 258, 90, 170, 28, "", false, "", true},
    {"FudaCanvas", 5, kCard, 31, 264, 70, 160, 0, "", false, "", true},
    {"CardCanvas", 6, kMat, 132, 258, 90, 170, 29, "", false, "", true},
    {"FudaCanvas", 6, kCard, 142, 264, 70, 160, 0, "", false, "", true},
    {"CardCanvas", 7, kMat, 241, 258, 90, 170, 30, "", false, "", true},
    {"FudaCanvas", 7, kCard, 251, 264, 70, 160, 0, "", false, "", true},
    {"CardCanvas", 8, kMat, 355, 259, 90, 170, 31, "", false, "", true},
    {"FudaCanvas", 8, kCard, 365, 265, 70, 160, 0, "", false, "", true},
    {"CardCanvas", 9, kMat, 462, 259, 90, 170, 32, "", false, "", true},
    {"FudaCanvas", 9, kCard, 472, 265, 70, 160, 0, "", false, "", true},
    {"MyField", kNoIndex, kArea, 355, 512, 205, 30, 33, "System", false, "", false},
    {"MyCanvas", kNoIndex, ControlKind::kCanvas, 476, 454, 50, 50, 34, "", false, "", true},
    {"Label1", kNoIndex, kLabel, 404, 472, 100, 20, 35, "System", false, "正解", false},
};

// All three canvas kinds report the platform class Canvas. Mats and cards are told apart by the
// dynamic_cast checks in the test below.
const char* PlatformClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kCardCanvas:
    case ControlKind::kFudaCanvas:
    case ControlKind::kCanvas:
      return "Canvas";
    case ControlKind::kLabel:
      return "Label";
    case ControlKind::kTextField:
      return "TextField";
    case ControlKind::kTextArea:
      return "TextArea";
    case ControlKind::kListbox:
      return "Listbox";
    case ControlKind::kPushButton:
      return "PushButton";
    case ControlKind::kSeparator:
      return "Separator";
    case ControlKind::kTimer:
      return "Timer";
  }
  return "";
}

TEST_F(KarutaWindowTest, The46ControlsAreMadeInTableOrderEachWhereTheDesignPutsIt) {
  const auto& controls = w->Controls();
  // The size is asserted first, so indexing the table and the controls in step stays in bounds.
  ASSERT_EQ(controls.size(), std::size(kRows));
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const Row& row = kRows[i];
    SCOPED_TRACE("#" + std::to_string(i + 1) + " " + row.name + " " + std::to_string(row.index));
    const auto& c = controls[i];
    EXPECT_EQ(c->Name(), row.name);
    EXPECT_EQ(c->Index(), row.index);
    EXPECT_STREQ(c->ClassName(), PlatformClassOf(row.kind));
    // Exactly the mats are of the mat subclass and exactly the cards of the card subclass; an
    // ordinary Canvas such as MyCanvas is neither.
    EXPECT_EQ(dynamic_cast<MatClass*>(c.get()) != nullptr, row.kind == kMat);
    EXPECT_EQ(dynamic_cast<CardClass*>(c.get()) != nullptr, row.kind == kCard);
    // Registered under its name: found by name (and index) as this very object.
    EXPECT_EQ(row.index == kNoIndex ? w->ControlNamed(row.name) : w->ControlNamed(row.name, row.index),
              c);
    // The timer has no rectangle, so its geometry checks are skipped. For any other control, a
    // cast to a reference that does not match throws, which fails the test.
    if (row.kind == ControlKind::kTimer) continue;
    const auto& rect = dynamic_cast<const platform::RectControl&>(*c);
    EXPECT_EQ(rect.Left(), row.left);
    EXPECT_EQ(rect.Top(), row.top);
    EXPECT_EQ(rect.Width(), row.width);
    EXPECT_EQ(rect.Height(), row.height);
    EXPECT_EQ(rect.Visible(), row.visible);
    EXPECT_EQ(Design<Integer>(*c, "TabIndex"), row.tab_index);
    // An empty font string in the row means the class has no font entries, so the three design
    // lookups would throw.
    if (*row.font) {
      EXPECT_EQ(Design<String>(*c, "FontName"), row.font);
      EXPECT_EQ(Design<bool>(*c, "Bold"), row.bold);
      // Label1 is the one control whose design FontSize is 0; every other control with fonts gives
      // 12.
      EXPECT_EQ(Design<float>(*c, "FontSize"), row.name == std::string("Label1") ? 0.0f : 12.0f);
    }
    // The runtime label is checked as well as the design entries, so the opened control shows the
    // design text and weight.
    if (const auto* label = dynamic_cast<const platform::Label*>(c.get())) {
      EXPECT_EQ(label->Text(), row.text);
      EXPECT_EQ(label->Bold(), row.bold);
    }
    if (const auto* button = dynamic_cast<const platform::PushButton*>(c.get())) {
      EXPECT_EQ(button->Caption(), row.text);
    }
    // A card names its mat as its initial parent, using the mat's name, a dollar sign and the
    // shared index. Every other control has an empty string.
    EXPECT_EQ(Design<String>(*c, "InitialParent"),
              row.kind == kCard ? "CardCanvas$" + std::to_string(row.index) : "");
  }
}

TEST_F(KarutaWindowTest, EachCardLiesInsideItsOwnMat) {
  for (Integer i = 0; i <= 9; ++i) {
    const auto mat = w->CardCanvas(i);
    const auto card = w->FudaCanvas(i);
    EXPECT_EQ(card->Container(), mat) << i;
    EXPECT_EQ(mat->Container(), nullptr) << i;
    EXPECT_EQ(card->Left() - mat->Left(), 10) << i;
    // Mat 0 sits at (21,69) and card 0 at (31,75), giving offsets of 10 and 6. Mat 2 sits at
    // (241,67) and card 2 at (251,74), so only index 2 has a top offset of 7.
    EXPECT_EQ(card->Top() - mat->Top(), i == 2 ? 7 : 6) << i;
  }
}

// Each connection is an event number paired with its parameter text. The vectors are compared in
// order, so wiring order matters too.
TEST_F(KarutaWindowTest, EventsAreConnectedWithTheirParameterTextsInWiringOrder) {
  using Connections = std::vector<std::pair<int, std::string>>;
  const Connections mat = {{2, "( Canvas )"}, {24, "( Canvas, Graphics, Rect() )"}};
  const Connections card = {{21, "( Canvas, Integer, Integer ) as Boolean"},
                            {2, "( Canvas )"},
                            {24, "( Canvas, Graphics, Rect() )"}};
  const Connections field = {{2, "( TextField )"}};
  for (const auto& c : w->Controls()) {
    SCOPED_TRACE(c->Name() + " " + std::to_string(c->Index()));
    // Controls that match no branch below keep an empty list, so they must have no connections at
    // all; TimeField is one of them.
    Connections want;
    const std::string name = c->Name();
    if (name == "CardCanvas") want = mat;
    if (name == "FudaCanvas") want = card;
    if (name == "ScoreFiled" || name == "TotalScoreField" || name == "KaisuField" ||
        name == "HighScoreField")
      want = field;
    if (name == "MyTimer") want = {{0, "( Timer )"}};
    if (name == "StartButton") want = {{15, "( PushButton )"}};
    Connections got;
    for (const auto& e : c->Connections()) got.emplace_back(e.number, e.parameters);
    EXPECT_EQ(got, want);
  }
}

TEST_F(KarutaWindowTest, OpeningShowsZeroScoresNoTitleAndAnEmptyPrompt) {
  // Four status fields show the number 0 after opening, while TimeField and OdaiField stay empty.
  EXPECT_EQ(w->ScoreFiled()->Text(), "0");
  EXPECT_EQ(w->TotalScoreField()->Text(), "0");
  EXPECT_EQ(w->KaisuField()->Text(), "0");
  EXPECT_EQ(w->HighScoreField()->Text(), "0");
  EXPECT_EQ(w->TimeField()->Text(), "");
  EXPECT_EQ(w->OdaiField()->Text(), "");
  EXPECT_EQ(w->ShogoText()->Text(), "なし");
  EXPECT_FALSE(w->Label1()->Visible());

  // These members are the ones the opening sets. The block after the next comment holds the ones
  // it leaves at their zero defaults.
  EXPECT_EQ(w->MyPoint, 0);
  EXPECT_EQ(w->TotalPoint, 0);
  EXPECT_EQ(w->HighScore, 0);
  EXPECT_EQ(w->Kaisu, 0);
  EXPECT_FALSE(w->OkClick);
  EXPECT_EQ(w->MyFont, "平成明朝");
  EXPECT_EQ(w->shogo, "なし");
  // Untouched by the opening.
  EXPECT_EQ(w->OdaiNum, 0);
  EXPECT_EQ(w->StartTime, 0.0);
  EXPECT_FALSE(w->GameStarted);
  for (Integer i = 0; i <= 9; ++i) EXPECT_EQ(w->FudaNum(i), 0);
  // All 100 card strings are still empty after opening; only OdaiString is filled.
  for (Integer i = 0; i <= 99; ++i) EXPECT_EQ(w->FudaString(i), "");
}

TEST_F(KarutaWindowTest, OpeningGivesFourControlsTheMinchoFamilyAtTheirDesignSize) {
  struct Case {
    const char* name;
    String family;
    platform::Double size;
  };
  // Each case reads its font and size when the array is built, so all four values are taken before
  // any expectation runs.
  const Case cases[] = {
      {"OdaiField", w->OdaiField()->TextFont(), w->OdaiField()->TextSize()},
      {"StartButton", w->StartButton()->TextFont(), w->StartButton()->TextSize()},
      {"StaticText1", w->StaticText1()->TextFont(), w->StaticText1()->TextSize()},
      {"StaticText2", w->StaticText2()->TextFont(), w->StaticText2()->TextSize()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.family, "平成明朝") << c.name;
    EXPECT_EQ(c.size, 12.0) << c.name;
  }
  // The other captions keep what their design asked for.
  EXPECT_EQ(w->StaticText3()->TextFont(), "MS 明朝");
  EXPECT_EQ(w->ShogoText()->TextFont(), "平成明朝");
  EXPECT_EQ(w->Label1()->TextFont(), "System");
}

TEST_F(KarutaWindowTest, OdaiStringHoldsThePromptsOfListBox1ThenListBox3) {
  EXPECT_EQ(w->OdaiString(0), "そでひちてむすびしみずのこほれるぞ　はるたつけふのかぜやとくらん");
  EXPECT_EQ(w->OdaiString(49), "うつせみのからはきごとにとどむれど　たまのゆくへをみぬぞかなしき");
  EXPECT_EQ(w->OdaiString(50), "ほととぎすなくやさつきのあやめぐさ　あやめもしらぬこいもするかな");
  EXPECT_EQ(w->OdaiString(75), "たれをかもしるひとにせんたかさごの　まつもむかいのともならなくに");
  EXPECT_EQ(w->OdaiString(99), "みちしらばつみにもゆかむすみのえの　きしにおふてふこひわすれぐさ");
  // Prompts 0 to 49 come from ListBox1 rows 0 to 49, and prompts 50 to 99 from ListBox3 rows 0 to
  // 49. For example, OdaiString(75) equals ListBox3 row 25.
  for (Integer i = 0; i <= 99; ++i) {
    EXPECT_EQ(w->OdaiString(i), nimbrel::OdaiPoem(i)) << i;
    EXPECT_EQ(w->OdaiString(i), i < 50 ? w->ListBox1()->List(i) : w->ListBox3()->List(i - 50));
  }
  // ListBox1 and ListBox3 hold 100 rows each, although only their first 50 rows feed OdaiString.
  EXPECT_EQ(w->ListBox1()->ListCount(), 100);
  EXPECT_EQ(w->ListBox3()->ListCount(), 100);
  EXPECT_EQ(w->ListBox2()->ListCount(), 50);
  EXPECT_EQ(w->ListBox4()->ListCount(), 50);
}

TEST_F(KarutaWindowTest, ASecondCallReturnsTheSameWindowAndConstructsNothing) {
  // Values that a second opening would put back.
  w->shogo = "名人";
  w->Kaisu = 3;
  w->KaisuField()->SetText("3");
  const auto again = ::KarutaWindow();
  EXPECT_EQ(again, w);
  EXPECT_EQ(w->ControlCount(), 46);
  EXPECT_EQ(w->shogo, "名人");
  EXPECT_EQ(w->Kaisu, 3);
  EXPECT_EQ(w->KaisuField()->Text(), "3");
  // The window is also found through the platform registry under its class name.
  EXPECT_EQ(platform::Window::OpenWindowOfClass("KarutaWindow.KarutaWindow"), w);
}

TEST_F(KarutaWindowTest, AClosedWindowGivesWayToANewOneAtTheStartingValues) {
  w->Kaisu = 7;
  w->FudaNum(9) = 42;
  // Close is followed by event processing so that the close completes before the registry is
  // asked.
  w->Close();
  QCoreApplication::processEvents();
  EXPECT_EQ(platform::Window::OpenWindowOfClass("KarutaWindow.KarutaWindow"), nullptr);
  const auto fresh = ::KarutaWindow();
  EXPECT_NE(fresh, w);
  EXPECT_EQ(fresh->Kaisu, 0);
  EXPECT_EQ(fresh->FudaNum(9), 0);
  EXPECT_EQ(fresh->OdaiString(99), nimbrel::OdaiPoem(99));
  EXPECT_EQ(fresh->KaisuField()->Text(), "0");
  EXPECT_EQ(fresh->ControlCount(), 46);
  // Rebinds w so that TearDown releases the new window too.
  w = fresh;
}

TEST_F(KarutaWindowTest, StatusFieldOpenHandlersShowTheirValueInDecimal) {
  w->MyPoint = -1;
  w->TotalPoint = 123;
  w->Kaisu = 10;
  // The largest 64-bit value checks that every one of its 19 digits is written; MyPoint at -1
  // checks that the sign is kept.
  w->HighScore = 9223372036854775807LL;
  // Each handler but KaisuField_Open writes to the field it is given.
  w->ScoreFiled_Open(*w->ScoreFiled());
  w->TotalScoreField_Open(*w->TotalScoreField());
  w->KaisuField_Open(*w->TimeField());  // the sender is not used
  w->HighScoreField_Open(*w->HighScoreField());
  EXPECT_EQ(w->ScoreFiled()->Text(), "-1");
  EXPECT_EQ(w->TotalScoreField()->Text(), "123");
  EXPECT_EQ(w->KaisuField()->Text(), "10");
  EXPECT_EQ(w->TimeField()->Text(), "");
  EXPECT_EQ(w->HighScoreField()->Text(), "9223372036854775807");
}

// Each accessor must return the same shared pointer that the by-name lookup returns. Indexed
// accessors must return distinct objects per index: the set of ten card pointers keeps all ten.
TEST_F(KarutaWindowTest, AccessorsReturnTheRegisteredControlsAndCacheNothing) {
  std::set<platform::Control*> cards;
  for (Integer i = 0; i <= 9; ++i) {
    EXPECT_NE(w->CardCanvas(i), w->FudaCanvas(i));
    EXPECT_EQ(w->FudaCanvas(i)->Index(), i);
    EXPECT_EQ(w->CardCanvas(i)->Index(), i);
    EXPECT_EQ(w->FudaCanvas(i), w->FudaCanvas(i));
    cards.insert(w->FudaCanvas(i).get());
  }
  EXPECT_EQ(cards.size(), 10u);
  struct Case {
    const char* name;
    std::shared_ptr<platform::Control> got;
  };
  const Case cases[] = {
      {"StaticText1", w->StaticText1()},     {"StaticText2", w->StaticText2()},
      {"StaticText3", w->StaticText3()},     {"ScoreFiled", w->ScoreFiled()},
      {"StaticText4", w->StaticText4()},     {"TotalScoreField", w->TotalScoreField()},
      {"StaticText5", w->StaticText5()},     {"TimeField", w->TimeField()},
      {"MyTimer", w->MyTimer()},             {"Separator1", w->Separator1()},
      {"StartButton", w->StartButton()},     {"OdaiField", w->OdaiField()},
      {"ListBox1", w->ListBox1()},           {"ListBox2", w->ListBox2()},
      {"ListBox3", w->ListBox3()},           {"ListBox4", w->ListBox4()},
      {"StaticText6", w->StaticText6()},     {"KaisuField", w->KaisuField()},
      {"StaticText7", w->StaticText7()},     {"StaticText8", w->StaticText8()},
      {"HighScoreField", w->HighScoreField()}, {"ShogoText", w->ShogoText()},
      {"Separator2", w->Separator2()},       {"MyField", w->MyField()},
      {"MyCanvas", w->MyCanvas()},           {"Label1", w->Label1()},
  };
  // These controls are not part of an array, so they are looked up by name alone.
  for (const auto& c : cases) EXPECT_EQ(c.got, w->ControlNamed(c.name)) << c.name;
  EXPECT_EQ(w->ControlCount(), 46);
}

// The timer is already enabled and running right after the window opens, with no need to press
// Start.
TEST_F(KarutaWindowTest, MyTimerRepeatsEverySecondFromCreation) {
  const auto timer = w->MyTimer();
  EXPECT_EQ(timer->RunMode(), platform::Timer::kModeMultiple);
  EXPECT_EQ(timer->Period(), 1000);
  EXPECT_TRUE(timer->Enabled());
  EXPECT_TRUE(timer->IsRunning());
}

// The arrays take indices 0 to 9. One past either end throws OutOfBoundsException instead of
// returning a null control.
TEST_F(KarutaWindowTest, AnIndexNoMemberBearsIsTheRegistersError) {
  EXPECT_THROW(w->FudaCanvas(10), platform::OutOfBoundsException);
  EXPECT_THROW(w->CardCanvas(-1), platform::OutOfBoundsException);
}

// The window's menu bar is the shared MenuBar1 instance. Each item, whether top-level or nested,
// must be the same object that the bar's by-name lookup returns.
TEST_F(KarutaWindowTest, MenuItemAccessorsFindTheirItemAtAnyDepthOfTheMenuBar) {
  EXPECT_EQ(w->MenuBar(), ::MenuBar1());
  struct Case {
    const char* name;
    std::shared_ptr<platform::MenuItem> got;
    const char* class_name;
  };
  // Two items carry a special platform class; every other item is a plain MenuItem.
  const Case cases[] = {
      {"UntitledMenu2", w->UntitledMenu2(), "MenuItem"},
      {"EditMenu", w->EditMenu(), "MenuItem"},
      {"UntitledMenu3", w->UntitledMenu3(), "AppleMenuItem"},
      {"UntitledMenu4", w->UntitledMenu4(), "MenuItem"},
      {"EditClear", w->EditClear(), "MenuItem"},
      {"EditPaste", w->EditPaste(), "MenuItem"},
      {"EditCopy", w->EditCopy(), "MenuItem"},
      {"EditCut", w->EditCut(), "MenuItem"},
      {"UntitledMenu0", w->UntitledMenu0(), "MenuItem"},
      {"EditUndo", w->EditUndo(), "MenuItem"},
      {"FileMenu", w->FileMenu(), "MenuItem"},
      {"UntitledMenu5", w->UntitledMenu5(), "MenuItem"},
      {"FileQuit", w->FileQuit(), "QuitMenuItem"},
      {"UntitledMenu1", w->UntitledMenu1(), "MenuItem"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.got) << c.name;
    EXPECT_EQ(c.got->Name(), c.name);
    EXPECT_STREQ(c.got->ClassName(), c.class_name);
    EXPECT_EQ(c.got, ::MenuBar1()->Child(c.name));
  }
}

TEST_F(KarutaWindowTest, MenuItemAccessorsOfAWindowWithoutMenuBarRaiseNilObject) {
  // With no menu bar, every menu accessor must throw NilObjectException. Two of them are sampled
  // here.
  w->SetMenuBar(nullptr);
  EXPECT_THROW(w->FileQuit(), platform::NilObjectException);
  EXPECT_THROW(w->EditMenu(), platform::NilObjectException);
}

// Types `ascii` key by key, then commits `composed` as an input method does for Japanese.
void TypeInto(QWidget* widget, const char* ascii, const QString& composed) {
  // Sends a key press and release for each character.
  QTest::keyClicks(widget, ascii);
  // A commit event inserts the composed text directly, as an input method does, which key events
  // alone cannot produce.
  QInputMethodEvent commit;
  commit.setCommitString(composed);
  QApplication::sendEvent(widget, &commit);
}

// The player may type anything into the status fields and the prompt: the game state does not
// read it back, and the window keeps working.
TEST_F(KarutaWindowTest, TextTypedIntoTheFieldsChangesNoStateAndBreaksNothing) {
  // Digits beyond any 64-bit range, a negative number, printf-style directives and a tab.
  const char* ascii = "9999999999999999999999 -1 %s%n\t";
  // An ideographic space, a character outside the Basic Multilingual Plane, and a CR LF pair.
  const QString composed = QString::fromUtf8("なし\u3000正解😀\r\n");
  for (const auto& field : {w->ScoreFiled(), w->TotalScoreField(), w->TimeField(),
                            w->KaisuField(), w->HighScoreField()}) {
    // qobject_cast yields null if the field's widget is not a QLineEdit, and the ASSERT then stops
    // the test.
    auto* edit = qobject_cast<QLineEdit*>(platform::qt::WidgetOf(*field));
    ASSERT_NE(edit, nullptr);
    TypeInto(edit, ascii, composed);
    EXPECT_NE(field->Text().find("9999"), std::string::npos) << "the fields are editable";
  }
  auto* prompt = qobject_cast<QPlainTextEdit*>(platform::qt::WidgetOf(*w->OdaiField()));
  ASSERT_NE(prompt, nullptr);
  TypeInto(prompt, ascii, composed);
  // Return in the multi-line prompt only adds a line, unlike Return in a single-line field further
  // down.
  QTest::keyClick(prompt, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_NE(w->OdaiField()->Text().find("正解"), std::string::npos);

  // None of the game counters picked up the typed text.
  EXPECT_EQ(w->MyPoint, 0);
  EXPECT_EQ(w->TotalPoint, 0);
  EXPECT_EQ(w->Kaisu, 0);
  EXPECT_EQ(w->HighScore, 0);
  EXPECT_EQ(w->MyTime, 0.0);
  EXPECT_EQ(w->shogo, "なし");
  EXPECT_EQ(::KarutaWindow(), w);
  // Return in a field presses the default button, Start, whose round overwrites the round field.
  QTest::keyClick(platform::qt::WidgetOf(*w->KaisuField()), Qt::Key_Return);
  QCoreApplication::processEvents();
  // Kaisu went from 0 to 1, which is one Start press, and the typed text in the round field was
  // replaced by "1".
  EXPECT_EQ(w->Kaisu, 1);
  EXPECT_EQ(w->KaisuField()->Text(), "1");
}

TEST(KarutaWindowState, ANewWindowHoldsItsNewValuesBeforeItIsBuilt) {
  // make_shared only runs the constructor. No control exists until the window is constructed and
  // opened.
  const auto fresh = std::make_shared<nimbrel::KarutaWindow>();
  EXPECT_EQ(fresh->ControlCount(), 0);
  EXPECT_EQ(fresh->OdaiString.size(), 100u);
  // The upper bounds are inclusive, so FudaNum holds 10 elements (0 to 9), Memory 16 and r 100.
  EXPECT_EQ(fresh->FudaNum.UBound(), 9);
  EXPECT_EQ(fresh->Memory.UBound(), 15);
  EXPECT_EQ(fresh->r.UBound(), 99);
  EXPECT_EQ(fresh->k.UBound(), 9);
  // Only the cell count is pinned. Together with Great(9,9) being readable below, that means 10 by
  // 10.
  EXPECT_EQ(fresh->Great.rows() * fresh->Great.columns(), 100u);
  EXPECT_EQ(fresh->GTO.rows() * fresh->GTO.columns(), 100u);
  EXPECT_EQ(fresh->OdaiString(99), "");
  EXPECT_EQ(fresh->Memory(15), 0);
  EXPECT_EQ(fresh->Great(9, 9), 0);
  // FudaNum(10) is one past the upper bound of 9, so it throws, just as the opened window's
  // control arrays do.
  EXPECT_THROW(fresh->FudaNum(10), platform::OutOfBoundsException);
  EXPECT_EQ(fresh->shogo, "");
  EXPECT_EQ(fresh->MyFont, "");
  EXPECT_EQ(fresh->OKtime, 0.0);
  EXPECT_FALSE(fresh->Seikai);
  EXPECT_FALSE(fresh->IsOpen()) << "making the object opens nothing; Construct does";
}

}  // namespace
