// The main window's design values: its own list and the table of its 46 controls.
#include "window/karuta_window_design.h"

#include <string>

#include "window/design_lists.h"
#include "window/odai_poems.h"

namespace nimbrel::design {

namespace {

using platform::Integer;

// A label's left, top, width and height in window points, in the order Caption unpacks them.
struct Box {
  Integer left, top, width, height;
};

// The plain captions use kCaption; the labels of the status rows use the bold one.
constexpr Font kCaption{"MS 明朝", 12.0f, false};
constexpr Font kBoldCaption{"MS 明朝", 12.0f, true};
// Only MyField uses kSystem.
constexpr Font kSystem{"System", 12.0f, false};
// The platform maps a brush-script family to a cursive face; Open replaces it anyway.
constexpr Font kBrushScript{"Brush Script MT", 12.0f, false};

// Slot i's mat: 90 by 170.
ControlDesign Mat(Integer i, Integer left, Integer top, Integer tab_index) {
  // Mat and card share index i, so mat i holds card i. For example, Mat(1, 132, 67) spans x 132 to
  // 222 and y 67 to 237, and Card(1, 142, 73) sits 10 in and 6 down, leaving 10 points at the
  // right and 4 below.
  return {"CardCanvas", ControlKind::kCardCanvas, i,
          CanvasList({.name = "CardCanvas", .index = i, .left = left, .top = top, .width = 90,
                      .height = 170, .tab_index = tab_index}),
          Wiring::kCardCanvas};
}

// Slot i's card: 70 by 160, inside mat i, and tabbed inside it (TabIndex 0).
ControlDesign Card(Integer i, Integer left, Integer top) {
  // The parent is named by the mat's array name and index, e.g. "CardCanvas$2" for slot 2. The
  // local string lives until CanvasList has returned its encoded bytes, outlasting the string_view
  // in Placement.
  const std::string parent = "CardCanvas$" + std::to_string(i);
  return {"FudaCanvas", ControlKind::kFudaCanvas, i,
          CanvasList({.name = "FudaCanvas", .index = i, .left = left, .top = top, .width = 70,
                      .height = 160, .tab_index = 0, .initial_parent = parent}),
          Wiring::kFudaCanvas};
}

ControlDesign Caption(std::string_view name, Box at, Integer tab_index, const Font& font,
                      std::string_view text) {
  // Labels lie outside the arrays (kNoIndex) and get no handlers; text is the label's starting
  // caption.
  return {name, ControlKind::kLabel, platform::kNoIndex,
          LabelList({.name = name, .left = at.left, .top = at.top, .width = at.width,
                     .height = at.height, .tab_index = tab_index},
                    font, text),
          Wiring::kNone};
}

// A status field: 60 by 20.
ControlDesign Field(std::string_view name, Integer left, Integer top, Integer tab_index,
                    Wiring wiring) {
  // TextFieldList takes no font or text, so every status field starts with the list's shared
  // values. Only the wiring differs, and TimeField has none.
  return {name, ControlKind::kTextField, platform::kNoIndex,
          TextFieldList({.name = name, .left = left, .top = top, .width = 60, .height = 20,
                         .tab_index = tab_index}),
          wiring};
}

// A separator: from x 0, 630 wide (past the window's right edge) and 4 high.
ControlDesign Line(std::string_view name, Integer top, Integer tab_index) {
  // Both separators start at the window's left edge; only the top and tab index vary.
  return {name, ControlKind::kSeparator, platform::kNoIndex,
          SeparatorList({.name = name, .left = 0, .top = top, .width = 630, .height = 4,
                         .tab_index = tab_index}),
          Wiring::kNone};
}

// A poem list: 45 high, placed where the opened window does not show it.
ControlDesign PoemList(std::string_view name, Integer left, Integer top, Integer width,
                       Integer tab_index, std::string_view rows, bool visible = true) {
  // rows is the list's initial value, the poem rows from odai_poems.h. Only ListBox1 is also made
  // invisible.
  return {name, ControlKind::kListbox, platform::kNoIndex,
          ListboxList({.name = name, .left = left, .top = top, .width = width, .height = 45,
                       .tab_index = tab_index, .visible = visible},
                      rows),
          Wiring::kNone};
}

std::vector<ControlDesign> MakeControls() {
  std::vector<ControlDesign> c;
  // 46 entries, the count the header and CreateControls1 rely on.
  c.reserve(46);
  // Slots 1 and 0 open the order: in each array member 1 is made before member 0.
  c.push_back(Mat(1, 132, 67, 0));
  c.push_back(Card(1, 142, 73));
  c.push_back(Mat(0, 21, 69, 1));
  c.push_back(Card(0, 31, 75));
  // Tab indices run 0 to 35 in table order, except that every card takes 0 inside its mat.
  c.push_back(Caption("StaticText1", {108, 11, 30, 21}, 2, kCaption, "お題"));
  c.push_back(Caption("StaticText2", {17, 43, 30, 21}, 3, kCaption, "お札"));
  c.push_back(Caption("StaticText3", {9, 453, 38, 21}, 4, kBoldCaption, "得点:"));
  c.push_back(Field("ScoreFiled", 55, 454, 5, Wiring::kScoreFiled));
  c.push_back(Caption("StaticText4", {9, 484, 50, 16}, 6, kBoldCaption, "総得点:"));
  c.push_back(Field("TotalScoreField", 55, 482, 7, Wiring::kTotalScoreField));
  c.push_back(Caption("StaticText5", {156, 454, 38, 21}, 8, kBoldCaption, "時間："));
  c.push_back(Field("TimeField", 203, 455, 9, Wiring::kNone));
  // A repeating one-second tick from creation on.
  c.push_back({"MyTimer", ControlKind::kTimer, platform::kNoIndex, TimerList(2, 1000, true),
               Wiring::kMyTimer});
  // Separator1 at top 436 lies just above the status rows, whose labels and fields start at 453.
  c.push_back(Line("Separator1", 436, 11));
  // Only StartButton and Label1 lock their top.
  c.push_back({"StartButton", ControlKind::kPushButton, platform::kNoIndex,
               PushButtonList({.name = "StartButton", .left = 457, .top = 10, .width = 69,
                               .height = 22, .tab_index = 12, .lock_top = true},
                              kBrushScript, "開始"),
               Wiring::kStartButton});
  // The two false arguments turn off the vertical scrollbar and styled text for the prompt area.
  c.push_back({"OdaiField", ControlKind::kTextArea, platform::kNoIndex,
               TextAreaList({.name = "OdaiField", .left = 145, .top = 4, .width = 280,
                             .height = 41, .tab_index = 13},
                            {"MS明朝", 12.0f, false}, false, false),
               Wiring::kNone});
  // ListBox1 and ListBox3 sit at x 0 below the status rows and are 234 wide. ListBox2 and ListBox4
  // start at x 796, past the window's 560-point width.
  c.push_back(PoemList("ListBox1", 0, 512, 234, 14, kListBox1Rows, false));
  c.push_back(PoemList("ListBox2", 796, 484, 170, 15, kListBox2Rows));
  c.push_back(PoemList("ListBox3", 0, 552, 234, 16, kListBox3Rows));
  c.push_back(PoemList("ListBox4", 796, 535, 170, 17, kListBox4Rows));
  c.push_back(Caption("StaticText6", {275, 453, 38, 21}, 18, kBoldCaption, "回数："));
  c.push_back(Field("KaisuField", 325, 454, 19, Wiring::kKaisuField));
  c.push_back(Caption("StaticText7", {275, 482, 38, 21}, 20, kBoldCaption, "称号："));
  c.push_back(Caption("StaticText8", {141, 486, 58, 16}, 21, kBoldCaption, "最高得点:"));
  c.push_back(Field("HighScoreField", 203, 482, 22, Wiring::kHighScoreField));
  // ShogoText starts with no text, to the right of StaticText7's caption.
  c.push_back(Caption("ShogoText", {316, 483, 91, 20}, 23, {"平成明朝", 12.0f, false}, ""));
  // Separator2 at top 249 divides the two rows of slots: row one's mats end at 237 or 239, and row
  // two's begin at 258.
  c.push_back(Line("Separator2", 249, 24));
  // Slots 2 to 4 complete row one at x 241, 355 and 457; slots 5 to 9 form row two.
  c.push_back(Mat(2, 241, 67, 25));
  c.push_back(Card(2, 251, 74));
  c.push_back(Mat(3, 355, 69, 26));
  c.push_back(Card(3, 365, 75));
  c.push_back(Mat(4, 457, 67, 27));
  c.push_back(Card(4, 467, 73));
  c.push_back(Mat(5, 21, 258, 28));
  c.push_back(Card(5, 31, 264));
  c.push_back(Mat(6, 132, 258, 29));
  c.push_back(Card(6, 142, 264));
  c.push_back(Mat(7, 241, 258, 30));
  c.push_back(Card(7, 251, 264));
  c.push_back(Mat(8, 355, 259, 31));
  c.push_back(Card(8, 365, 265));
  c.push_back(Mat(9, 462, 259, 32));
  c.push_back(Card(9, 472, 265));
  // The true arguments turn on the scrollbar and styled text; the field starts hidden.
  c.push_back({"MyField", ControlKind::kTextArea, platform::kNoIndex,
               TextAreaList({.name = "MyField", .left = 355, .top = 512, .width = 205,
                             .height = 30, .tab_index = 33, .visible = false},
                            kSystem, true, true),
               Wiring::kNone});
  c.push_back({"MyCanvas", ControlKind::kCanvas, platform::kNoIndex,
               CanvasList({.name = "MyCanvas", .left = 476, .top = 454, .width = 50,
                           .height = 50, .tab_index = 34}),
               Wiring::kNone});
  // The verdict: hidden until a click is judged, at the platform's default size.
  c.push_back({"Label1", ControlKind::kLabel, platform::kNoIndex,
               LabelList({.name = "Label1", .left = 404, .top = 472, .width = 100, .height = 20,
                          .tab_index = 35, .lock_left = true, .lock_top = true,
                          .visible = false},
                         {"System", 0.0f, false}, "正解"),
               Wiring::kNone});
  // Every name in the table is a string literal, so the string_view names stay valid after
  // MakeControls returns.
  return c;
}

}  // namespace

// 0x00ff9029 holds red, green and blue in its low three bytes: ff is 255, 90 is 144 and 29 is 41.
const std::string& KarutaWindowList() {
  // Orange (red 255, green 144, blue 41), a title and a close button only, fixed size.
  static const std::string list = WindowList({.width = 560,
                                              .height = 562,
                                              .title = "Nimbrel(Mac)",
                                              .has_maximize_button = false,
                                              .has_minimize_button = false,
                                              .resizeable = false,
                                              .has_background_color = true,
                                              .background_color = 0x00ff9029,
                                              .menu_bar_visible = false});
  return list;
}

const std::vector<ControlDesign>& KarutaWindowControls() {
  // Built on first call and kept for the run, so the returned reference stays valid, and both
  // CreateControls halves index the same vector.
  static const std::vector<ControlDesign> controls = MakeControls();
  return controls;
}

}  // namespace nimbrel::design
