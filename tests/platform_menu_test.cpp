// Tests of menus: the item tree, Quit and the editing items, and a window's menu bar on Qt.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/menu.h"
#include "platform/property_list.h"
#include "platform/qt_access.h"
#include "platform/runtime.h"
#include "platform/text_area.h"
#include "platform/text_field.h"
#include "platform/window.h"
#include "platform/window_registry.h"

namespace {

using platform::MenuItem;
using platform::String;

// Builds an auto-enabled, visible item with the given name, caption and shortcut; T picks the item
// class, such as QuitMenuItem or AppleMenuItem.
template <class T = MenuItem>
std::shared_ptr<T> Item(const String& name, const String& text, const String& shortcut = "") {
  auto item = std::make_shared<T>();
  item->SetName(name);
  item->SetAutoEnabled(true);
  item->SetText(text);
  item->SetVisible(true);
  item->SetShortcut(shortcut);
  return item;
}

// The shape of the program's menu bar: untitled menus around File and Edit.
std::shared_ptr<platform::MenuBar> ProgramLikeBar() {
  auto bar = std::make_shared<platform::MenuBar>();
  bar->AddMenu(Item("UntitledMenu1", ""));
  auto file = Item("FileMenu", "ファイル(&F)");
  bar->AddMenu(file);
  file->AddMenu(Item<platform::QuitMenuItem>("FileQuit", "終了(&X)", "Cmd+Q"));
  file->AddMenu(Item("UntitledMenu5", ""));
  auto edit = Item("EditMenu", "編集(&E)");
  bar->AddMenu(edit);
  edit->AddMenu(Item("EditUndo", "取り消し", "Cmd+Z"));
  edit->AddMenu(Item("UntitledMenu0", "-"));
  edit->AddMenu(Item("EditCut", "カット", "Cmd+X"));
  edit->AddMenu(Item("EditCopy", "コピー", "Cmd+C"));
  edit->AddMenu(Item("EditPaste", "貼り付け", "Cmd+V"));
  edit->AddMenu(Item("EditClear", "クリア"));
  edit->AddMenu(Item("UntitledMenu4", ""));
  edit->AddMenu(Item<platform::AppleMenuItem>("UntitledMenu3", ""));
  bar->AddMenu(Item("UntitledMenu2", ""));
  return bar;
}

// A window that installs the bar it was given and then sizes itself to 300 by 200, not resizeable,
// with the bar shown or hidden as the test chooses.
class MenuWindow : public platform::Window {
 public:
  MenuWindow(std::shared_ptr<platform::MenuBar> bar, bool bar_visible)
      : bar_(std::move(bar)), bar_visible_(bar_visible) {}
  String ClassName() const override { return "MenuWindow.MenuWindow"; }

 protected:
  void Layout() override {
    SetMenuBar(bar_);  // before the list, as the program's design does
    platform::ApplyPropertyList(*this, platform::PropertyListBuilder()
                                           .Int("Width", 300)
                                           .Int("Height", 200)
                                           .Bool("Resizeable", false)
                                           .Bool("MenuBarVisible", bar_visible_)
                                           .Bytes());
  }

 private:
  std::shared_ptr<platform::MenuBar> bar_;
  bool bar_visible_;
};

// Makes a control in the window, registers it under the name and places it at 10,10 with a size of
// 200 by 40.
template <class T>
std::shared_ptr<T> MakeControl(platform::Window& w, const String& name) {
  auto control = w.NewControl<T>();
  w.RegisterControl(control, name);
  platform::ApplyPropertyList(*control, platform::PropertyListBuilder()
                                            .Int("Left", 10)
                                            .Int("Top", 10)
                                            .Int("Width", 200)
                                            .Int("Height", 40)
                                            .Bytes());
  return control;
}

// Gives a separator as "-", the same caption the menu tree uses for one, so both can be compared
// as one text list.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* a : actions) texts << (a->isSeparator() ? QString("-") : a->text());
  return texts;
}

class PlatformMenu : public ::testing::Test {
 protected:
  // Closing the windows only queues their widgets for deletion, so the deferred deletes are
  // flushed here before the next test builds its own.
  void TearDown() override {
    platform::CloseAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::shared_ptr<MenuWindow> Open(bool bar_visible) {
    auto w = std::make_shared<MenuWindow>(ProgramLikeBar(), bar_visible);
    w->Construct();
    return w;
  }
};

TEST_F(PlatformMenu, ItemIsFoundByNameAtAnyDepthDepthFirst) {
  const auto bar = ProgramLikeBar();
  // Child searches by name, and FileMenu is the second top-level menu, at index 1.
  EXPECT_EQ(bar->Child("FileMenu"), bar->Item(1));
  const auto quit = bar->Child("FileQuit");
  ASSERT_TRUE(quit);
  EXPECT_STREQ(quit->ClassName(), "QuitMenuItem");
  EXPECT_STREQ(bar->Child("UntitledMenu3")->ClassName(), "AppleMenuItem");
  EXPECT_EQ(bar->Child("Nothing"), nullptr);
  // A search looks only beneath the item it is called on, so Edit does not find File's Quit.
  EXPECT_EQ(bar->Child("EditMenu")->Child("FileQuit"), nullptr);  // only below the item asked

  // Depth first: a name deep in an earlier menu is found before the same name in a later one.
  auto tree = std::make_shared<platform::MenuBar>();
  auto first = Item("First", "1");
  auto deep = Item("Twin", "deep");
  first->AddMenu(Item("Middle", "m"));
  // Item(0) of First is Middle, which puts the deep Twin two levels down.
  first->Item(0)->AddMenu(deep);
  tree->AddMenu(first);
  tree->AddMenu(Item("Twin", "shallow"));
  EXPECT_EQ(tree->Child("Twin"), deep);
}

TEST_F(PlatformMenu, ItemsAreCountedAndBoundsChecked) {
  const auto bar = ProgramLikeBar();
  // Four top-level menus, and Edit holds eight items, including the separator and both untitled
  // items.
  EXPECT_EQ(bar->Count(), 4);
  EXPECT_EQ(bar->Child("EditMenu")->Count(), 8);
  EXPECT_THROW(bar->Item(4), platform::OutOfBoundsException);
  EXPECT_THROW(bar->Item(-1), platform::OutOfBoundsException);
  EXPECT_THROW(bar->AddMenu(nullptr), platform::NilObjectException);
  const auto file = bar->Child("FileMenu");
  // Putting the bar under one of its own menus would make a cycle, and it is refused.
  EXPECT_THROW(file->AddMenu(bar), platform::RuntimeException);  // a menu inside itself
  EXPECT_TRUE(bar->Child("UntitledMenu0")->IsSeparator());
}

// Choose runs from a zero-delay timer so it happens inside the loop. If it does not end the loop,
// the five-second timer does and sets gave_up.
TEST_F(PlatformMenu, ChoosingQuitEndsTheEventLoop) {
  const auto quit = ProgramLikeBar()->Child("FileQuit");
  bool gave_up = false;
  QTimer::singleShot(0, [&] { quit->Choose(); });
  QTimer::singleShot(5000, [&] {
    gave_up = true;
    QCoreApplication::exit(0);
  });
  platform::RunEventLoop();
  EXPECT_FALSE(gave_up);
}

TEST_F(PlatformMenu, HiddenBarMakesWindowShortcutsForCaptionedItemsOnly) {
  auto w = Open(false);
  // With the bar hidden no menu bar widget exists, yet the window still holds the items as actions
  // of its own.
  EXPECT_EQ(platform::qt::MenuBarWidgetOf(*w), nullptr);
  const auto actions = platform::qt::MenuActionsOf(*w);
  // Only items with captions become actions: the empty untitled items, the AppleMenuItem and the
  // separator are left out.
  EXPECT_EQ(Texts(actions),
            (QStringList{"終了(&X)", "取り消し", "カット", "コピー", "貼り付け", "クリア"}));
  // The Cmd+Q shortcut becomes Ctrl+Q. It works anywhere in the window and carries the quit role.
  EXPECT_EQ(actions.at(0)->shortcut(), QKeySequence("Ctrl+Q"));
  EXPECT_EQ(actions.at(0)->shortcutContext(), Qt::WindowShortcut);
  EXPECT_EQ(actions.at(0)->menuRole(), QAction::QuitRole);
  EXPECT_EQ(actions.at(2)->shortcut(), QKeySequence("Ctrl+X"));
  // Clear was given no shortcut, so its action has none.
  EXPECT_TRUE(actions.at(5)->shortcut().isEmpty());
  // With no bar shown, the content fills the window from its top-left corner.
  EXPECT_EQ(platform::qt::ContentWidgetOf(*w)->geometry(), QRect(0, 0, 300, 200));
}

TEST_F(PlatformMenu, VisibleBarIsDrawnAboveTheContentWhichKeepsItsSize) {
  auto w = Open(true);
  QMenuBar* bar = platform::qt::MenuBarWidgetOf(*w);
  ASSERT_NE(bar, nullptr);
  // The bar shows only the captioned menus, File and Edit.
  EXPECT_EQ(Texts(bar->actions()), (QStringList{"ファイル(&F)", "編集(&E)"}));
  QMenu* edit = bar->actions().at(1)->menu();
  ASSERT_NE(edit, nullptr);
  // Unlike the hidden-bar actions, the drawn menu keeps the separator, while the untitled items
  // still drop out.
  EXPECT_EQ(Texts(edit->actions()),
            (QStringList{"取り消し", "-", "カット", "コピー", "貼り付け", "クリア"}));
  // The window's own size stays that of the content. The bar is added above it, so the top-level
  // widget is 200 plus the bar's height tall.
  EXPECT_EQ(w->Width(), 300);
  EXPECT_EQ(w->Height(), 200);
  QWidget* content = platform::qt::ContentWidgetOf(*w);
  EXPECT_EQ(content->size(), QSize(300, 200));
  EXPECT_EQ(content->y(), bar->height());
  EXPECT_EQ(platform::qt::WindowWidgetOf(*w)->height(), 200 + bar->height());
}

// The application with the bar is registered only while the window is built, and the previous one
// is put back right after. The checks below show the window took the application's shortcuts at
// construction.
TEST_F(PlatformMenu, WindowWithoutABarOfItsOwnAnswersTheApplicationsShortcuts) {
  const auto previous = platform::Application::Current();
  auto app = std::make_shared<platform::Application>();
  app->SetMenuBar(ProgramLikeBar());
  platform::Application::Register(app);
  auto w = std::make_shared<MenuWindow>(nullptr, true);
  w->Construct();
  platform::Application::Register(previous);

  EXPECT_EQ(w->MenuBar(), nullptr);  // the window has none of its own
  EXPECT_EQ(platform::qt::MenuBarWidgetOf(*w), nullptr);
  const auto actions = platform::qt::MenuActionsOf(*w);
  ASSERT_FALSE(actions.isEmpty());
  EXPECT_EQ(actions.at(0)->shortcut(), QKeySequence("Ctrl+Q"));
  EXPECT_EQ(platform::qt::ContentWidgetOf(*w)->geometry(), QRect(0, 0, 300, 200));
}

TEST_F(PlatformMenu, CtrlQQuitsEvenWhileATextFieldHasFocus) {
  auto w = Open(false);
  // The focused field receives the key first. The checks show that Ctrl+Q still reaches Quit, with
  // the same timers as the Quit test.
  auto field = MakeControl<platform::TextField>(*w, "Field");
  QWidget* top = platform::qt::WindowWidgetOf(*w);
  QWidget* edit = platform::qt::WidgetOf(*field);
  top->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  edit->setFocus();
  bool gave_up = false;
  QTimer::singleShot(0, [&] { QTest::keyClick(edit, Qt::Key_Q, Qt::ControlModifier); });
  QTimer::singleShot(5000, [&] {
    gave_up = true;
    QCoreApplication::exit(0);
  });
  platform::RunEventLoop();
  EXPECT_FALSE(gave_up);
}

TEST_F(PlatformMenu, EditItemsActOnTheFocusedTextControl) {
  auto w = Open(false);
  auto field = MakeControl<platform::TextField>(*w, "Field");
  auto area = MakeControl<platform::TextArea>(*w, "Area");
  const auto bar = w->MenuBar();
  auto* line = static_cast<QLineEdit*>(platform::qt::WidgetOf(*field));
  auto* text = static_cast<QPlainTextEdit*>(platform::qt::WidgetOf(*area));
  QWidget* top = platform::qt::WindowWidgetOf(*w);
  top->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));

  field->SetText("総得点");
  line->setFocus();
  // The edit items act on whichever widget has focus, so focus is checked before any item is
  // chosen.
  ASSERT_EQ(QApplication::focusWidget(), line);
  line->selectAll();
  bar->Child("EditCut")->Choose();
  EXPECT_EQ(field->Text(), "");
  bar->Child("EditPaste")->Choose();
  // Cut left the text on the clipboard, so two pastes give the text twice.
  bar->Child("EditPaste")->Choose();
  EXPECT_EQ(field->Text(), "総得点総得点");
  // Selects the first three characters, one copy of the text, which Clear then removes.
  line->setSelection(0, 3);
  bar->Child("EditClear")->Choose();
  EXPECT_EQ(field->Text(), "総得点");
  line->setCursorPosition(0);
  bar->Child("EditClear")->Choose();  // nothing selected: nothing removed
  EXPECT_EQ(field->Text(), "総得点");
  // Undo brings back the text from before the Clear that removed something, since the empty Clear
  // left nothing to undo.
  bar->Child("EditUndo")->Choose();
  EXPECT_EQ(field->Text(), "総得点総得点");

  // The area is given a carriage return, and the clipboard receives a newline in its place.
  area->SetText("あき\rのたの");
  text->setFocus();
  text->selectAll();
  bar->Child("EditCopy")->Choose();
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("あき\nのたの"));
  bar->Child("EditClear")->Choose();
  EXPECT_EQ(area->Text(), "");

  // A read-only field keeps its text.
  line->setReadOnly(true);
  line->setFocus();
  line->selectAll();
  // Cut on a read-only field must not remove the text.
  bar->Child("EditCut")->Choose();
  EXPECT_EQ(field->Text(), "総得点総得点");
}

}  // namespace
