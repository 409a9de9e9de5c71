// The main window's accessors: its 28 controls by name (and index) and its 14 menu items by name.
#include "window/control_lookup.h"
#include "window/karuta_window.h"

namespace nimbrel {

using platform::Canvas;
using platform::Label;
using platform::Listbox;
using platform::PushButton;
using platform::Separator;
using platform::TextArea;
using platform::TextField;
using platform::Timer;

// The card-slot members come back as Canvas, the class both card-slot classes derive from.
std::shared_ptr<Canvas> KarutaWindow::CardCanvas(Integer index) const {
  // Each call looks the member up afresh in the window's register and type-tests it as a Canvas,
  // and nothing is cached. The index is passed on unchecked, so whatever the register raises for a
  // bad index reaches the caller as it is.
  return ControlOf<Canvas>(*this, "CardCanvas", index);
}
// This is the same lookup as CardCanvas under another array name. The string, not the index,
// decides which array is searched, so both arrays can use the same index numbers.
std::shared_ptr<Canvas> KarutaWindow::FudaCanvas(Integer index) const {
  return ControlOf<Canvas>(*this, "FudaCanvas", index);
}

// The single controls below all follow this pattern: a lookup by the exact registered name, then a
// type test of the class returned. Renaming a control in the design means changing its string here
// too.
std::shared_ptr<Label> KarutaWindow::StaticText1() const {
  return ControlOf<Label>(*this, "StaticText1");
}
std::shared_ptr<Label> KarutaWindow::StaticText2() const {
  return ControlOf<Label>(*this, "StaticText2");
}
std::shared_ptr<Label> KarutaWindow::StaticText3() const {
  return ControlOf<Label>(*this, "StaticText3");
}
// The string must match the name the control was registered under, character for character, as it
// stands here. The accessor's name and the string are kept the same.
std::shared_ptr<TextField> KarutaWindow::ScoreFiled() const {
  return ControlOf<TextField>(*this, "ScoreFiled");
}
std::shared_ptr<Label> KarutaWindow::StaticText4() const {
  return ControlOf<Label>(*this, "StaticText4");
}
std::shared_ptr<TextField> KarutaWindow::TotalScoreField() const {
  return ControlOf<TextField>(*this, "TotalScoreField");
}
std::shared_ptr<Label> KarutaWindow::StaticText5() const {
  return ControlOf<Label>(*this, "StaticText5");
}
std::shared_ptr<TextField> KarutaWindow::TimeField() const {
  return ControlOf<TextField>(*this, "TimeField");
}
// A timer is fetched through the same control register as the visible controls, so the same name
// and type rules hold.
std::shared_ptr<Timer> KarutaWindow::MyTimer() const { return ControlOf<Timer>(*this, "MyTimer"); }
std::shared_ptr<Separator> KarutaWindow::Separator1() const {
  return ControlOf<Separator>(*this, "Separator1");
}
std::shared_ptr<PushButton> KarutaWindow::StartButton() const {
  return ControlOf<PushButton>(*this, "StartButton");
}
std::shared_ptr<TextArea> KarutaWindow::OdaiField() const {
  return ControlOf<TextArea>(*this, "OdaiField");
}
std::shared_ptr<Listbox> KarutaWindow::ListBox1() const {
  return ControlOf<Listbox>(*this, "ListBox1");
}
std::shared_ptr<Listbox> KarutaWindow::ListBox2() const {
  return ControlOf<Listbox>(*this, "ListBox2");
}
std::shared_ptr<Listbox> KarutaWindow::ListBox3() const {
  return ControlOf<Listbox>(*this, "ListBox3");
}
std::shared_ptr<Listbox> KarutaWindow::ListBox4() const {
  return ControlOf<Listbox>(*this, "ListBox4");
}
std::shared_ptr<Label> KarutaWindow::StaticText6() const {
  return ControlOf<Label>(*this, "StaticText6");
}
std::shared_ptr<TextField> KarutaWindow::KaisuField() const {
  return ControlOf<TextField>(*this, "KaisuField");
}
std::shared_ptr<Label> KarutaWindow::StaticText7() const {
  return ControlOf<Label>(*this, "StaticText7");
}
std::shared_ptr<Label> KarutaWindow::StaticText8() const {
  return ControlOf<Label>(*this, "StaticText8");
}
std::shared_ptr<TextField> KarutaWindow::HighScoreField() const {
  return ControlOf<TextField>(*this, "HighScoreField");
}
std::shared_ptr<Label> KarutaWindow::ShogoText() const {
  return ControlOf<Label>(*this, "ShogoText");
}
std::shared_ptr<Separator> KarutaWindow::Separator2() const {
  return ControlOf<Separator>(*this, "Separator2");
}
std::shared_ptr<TextArea> KarutaWindow::MyField() const {
  return ControlOf<TextArea>(*this, "MyField");
}
std::shared_ptr<Canvas> KarutaWindow::MyCanvas() const {
  return ControlOf<Canvas>(*this, "MyCanvas");
}
std::shared_ptr<Label> KarutaWindow::Label1() const { return ControlOf<Label>(*this, "Label1"); }

using platform::AppleMenuItem;
using platform::MenuItem;
using platform::QuitMenuItem;

// Menu items come from the window's menu bar, searched at any depth, not from the control
// register. Each of these raises NilObjectException when the window has no menu bar or the bar
// holds no item of that name.
std::shared_ptr<MenuItem> KarutaWindow::UntitledMenu2() const {
  return MenuItemOf<MenuItem>(*this, "UntitledMenu2");
}
std::shared_ptr<MenuItem> KarutaWindow::EditMenu() const {
  return MenuItemOf<MenuItem>(*this, "EditMenu");
}
// This item is tested as an AppleMenuItem rather than a MenuItem. An item of another class under
// this name makes the type test raise, so the class here has to follow the design.
std::shared_ptr<AppleMenuItem> KarutaWindow::UntitledMenu3() const {
  return MenuItemOf<AppleMenuItem>(*this, "UntitledMenu3");
}
std::shared_ptr<MenuItem> KarutaWindow::UntitledMenu4() const {
  return MenuItemOf<MenuItem>(*this, "UntitledMenu4");
}
std::shared_ptr<MenuItem> KarutaWindow::EditClear() const {
  return MenuItemOf<MenuItem>(*this, "EditClear");
}
std::shared_ptr<MenuItem> KarutaWindow::EditPaste() const {
  return MenuItemOf<MenuItem>(*this, "EditPaste");
}
std::shared_ptr<MenuItem> KarutaWindow::EditCopy() const {
  return MenuItemOf<MenuItem>(*this, "EditCopy");
}
std::shared_ptr<MenuItem> KarutaWindow::EditCut() const {
  return MenuItemOf<MenuItem>(*this, "EditCut");
}
std::shared_ptr<MenuItem> KarutaWindow::UntitledMenu0() const {
  return MenuItemOf<MenuItem>(*this, "UntitledMenu0");
}
std::shared_ptr<MenuItem> KarutaWindow::EditUndo() const {
  return MenuItemOf<MenuItem>(*this, "EditUndo");
}
std::shared_ptr<MenuItem> KarutaWindow::FileMenu() const {
  return MenuItemOf<MenuItem>(*this, "FileMenu");
}
std::shared_ptr<MenuItem> KarutaWindow::UntitledMenu5() const {
  return MenuItemOf<MenuItem>(*this, "UntitledMenu5");
}
// This item is likewise tested as a QuitMenuItem, the only item here of that class.
std::shared_ptr<QuitMenuItem> KarutaWindow::FileQuit() const {
  return MenuItemOf<QuitMenuItem>(*this, "FileQuit");
}
std::shared_ptr<MenuItem> KarutaWindow::UntitledMenu1() const {
  return MenuItemOf<MenuItem>(*this, "UntitledMenu1");
}

}  // namespace nimbrel
