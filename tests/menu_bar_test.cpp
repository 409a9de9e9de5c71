// Tests of MenuBar1: one instance per run, its 14 items in order, and the window's access to them.
#include "app/menu_bar1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exceptions.h"

namespace {

// Collects only the direct children's names in index order, 0 to Count()-1, so each menu level is
// checked on its own.
std::vector<std::string> ChildNames(const platform::MenuItem& menu) {
  std::vector<std::string> out;
  for (platform::Integer i = 0; i < menu.Count(); ++i) out.push_back(menu.Item(i)->Name());
  return out;
}

TEST(MenuBar1Test, EveryCallReturnsTheOneMenuBar) {
  const auto bar = ::MenuBar1();
  ASSERT_TRUE(bar);
  // Compares the shared pointers themselves, so a second call must return the same object, not an
  // equal copy.
  EXPECT_EQ(::MenuBar1(), bar);
  // A count of exactly 4 after two calls shows the second call did not append another set of menus
  // to the same bar.
  EXPECT_EQ(bar->Count(), 4) << "built once";
}

TEST(MenuBar1Test, HoldsFourMenusTwoFileItemsAndEightEditItemsInOrder) {
  const auto bar = ::MenuBar1();
  EXPECT_EQ(ChildNames(*bar),
            (std::vector<std::string>{"UntitledMenu1", "FileMenu", "EditMenu", "UntitledMenu2"}));
  EXPECT_EQ(ChildNames(*bar->Item(1)), (std::vector<std::string>{"FileQuit", "UntitledMenu5"}));
  EXPECT_EQ(ChildNames(*bar->Item(2)),
            (std::vector<std::string>{"EditUndo", "UntitledMenu0", "EditCut", "EditCopy",
                                      "EditPaste", "EditClear", "UntitledMenu4", "UntitledMenu3"}));
  // Only items 1 and 2 of the bar hold sub-items; the first and last top-level menus are empty.
  EXPECT_EQ(bar->Item(0)->Count(), 0);
  EXPECT_EQ(bar->Item(3)->Count(), 0);
}

TEST(MenuBar1Test, EachItemHasItsKindCaptionAndShortcutAndIsEnabledAndVisible) {
  struct Case {
    const char* name;
    const char* class_name;
    const char* text;
    const char* shortcut;
  };
  // Child is asked for nested items such as FileQuit and EditCut, so lookup by name reaches below
  // the bar's direct children; order is checked in the previous test, not here.
  const Case cases[] = {
      {"UntitledMenu1", "MenuItem", "", ""},
      {"FileMenu", "MenuItem", "ファイル(&F)", ""},
      {"FileQuit", "QuitMenuItem", "終了(&X)", "Cmd+Q"},
      {"UntitledMenu5", "MenuItem", "", ""},
      {"EditMenu", "MenuItem", "編集(&E)", ""},
      {"EditUndo", "MenuItem", "取り消し", "Cmd+Z"},
      {"UntitledMenu0", "MenuItem", "-", ""},
      {"EditCut", "MenuItem", "カット", "Cmd+X"},
      {"EditCopy", "MenuItem", "コピー", "Cmd+C"},
      {"EditPaste", "MenuItem", "貼り付け", "Cmd+V"},
      {"EditClear", "MenuItem", "クリア", ""},
      {"UntitledMenu4", "MenuItem", "", ""},
      {"UntitledMenu3", "AppleMenuItem", "", ""},
      {"UntitledMenu2", "MenuItem", "", ""},
  };
  const auto bar = ::MenuBar1();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto item = bar->Child(c.name);
    ASSERT_TRUE(item);
    EXPECT_STREQ(item->ClassName(), c.class_name);
    EXPECT_EQ(item->Text(), c.text);
    EXPECT_EQ(item->Shortcut(), c.shortcut);
    EXPECT_TRUE(item->AutoEnabled());
    EXPECT_TRUE(item->Visible());
  }
  // The item whose caption is "-" is the one that must report itself as a separator.
  EXPECT_TRUE(bar->Child("UntitledMenu0")->IsSeparator());
}

}  // namespace
