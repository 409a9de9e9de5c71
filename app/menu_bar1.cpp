// MenuBar1: the program's one menu bar and its 14 items, built once per run.
#include "app/menu_bar1.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/exceptions.h"

namespace nimbrel {

namespace {

// A new item of `Kind`, its properties set in the order Name, AutoEnabled, Text, Visible, and
// Shortcut unless the item has none.
template <class Kind = platform::MenuItem>
std::shared_ptr<platform::MenuItem> NewItem(std::string_view name, std::string_view text,
                                            std::optional<std::string_view> shortcut) {
  auto item = std::make_shared<Kind>();
  item->SetName(std::string(name));
  item->SetAutoEnabled(true);
  item->SetText(std::string(text));
  item->SetVisible(true);
  if (shortcut) item->SetShortcut(std::string(*shortcut));
  return item;
}

// The menu `name` of `bar`, looked up afresh for every item appended to it.
std::shared_ptr<platform::MenuItem> Menu(const platform::MenuBar& bar, std::string_view name) {
  auto menu = bar.Child(name);
  if (!menu) throw platform::NilObjectException("no menu named " + std::string(name));
  return menu;
}

}  // namespace

MenuBar1::MenuBar1() {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
}

void MenuBar1::Untitled0() { AddMenu(NewItem("UntitledMenu1", "", "")); }

void MenuBar1::Untitled1() {
  AddMenu(NewItem("FileMenu", "ファイル(&F)", ""));
  Menu(*this, "FileMenu")
      ->AddMenu(NewItem<platform::QuitMenuItem>("FileQuit", "終了(&X)", "Cmd+Q"));
  Menu(*this, "FileMenu")->AddMenu(NewItem("UntitledMenu5", "", ""));
}

void MenuBar1::Untitled2() {
  AddMenu(NewItem("EditMenu", "編集(&E)", ""));
  Menu(*this, "EditMenu")->AddMenu(NewItem("EditUndo", "取り消し", "Cmd+Z"));
  Menu(*this, "EditMenu")->AddMenu(NewItem("UntitledMenu0", "-", std::nullopt));  // a separator
  Menu(*this, "EditMenu")->AddMenu(NewItem("EditCut", "カット", "Cmd+X"));
  Menu(*this, "EditMenu")->AddMenu(NewItem("EditCopy", "コピー", "Cmd+C"));
  Menu(*this, "EditMenu")->AddMenu(NewItem("EditPaste", "貼り付け", "Cmd+V"));
  Menu(*this, "EditMenu")->AddMenu(NewItem("EditClear", "クリア", ""));
  Menu(*this, "EditMenu")->AddMenu(NewItem("UntitledMenu4", "", ""));
  Menu(*this, "EditMenu")->AddMenu(NewItem<platform::AppleMenuItem>("UntitledMenu3", "", ""));
}

void MenuBar1::Untitled3() { AddMenu(NewItem("UntitledMenu2", "", "")); }

}  // namespace nimbrel

std::shared_ptr<nimbrel::MenuBar1> MenuBar1() {
  // Stays empty when building fails, so that the error reaches start-up with nothing kept.
  static std::shared_ptr<nimbrel::MenuBar1> instance;
  if (!instance) instance = std::make_shared<nimbrel::MenuBar1>();
  return instance;
}
