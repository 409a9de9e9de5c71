// Tests of the game-over dialog: its three design lists, its single instance, showing and OK.
#include "window/message_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/property_list.h"
#include "platform/qt_access.h"
#include "platform/runtime.h"
#include "platform/window_registry.h"
#include "window/karuta_window.h"
#include "window/message_window_design.h"

namespace {

using platform::Integer;

// Looks up an open dialog by class name; the tests rely on it giving nullptr before the first
// ::MessageWindow() call and after the dialog closes.
std::shared_ptr<platform::Window> OpenDialog() {
  return platform::Window::OpenWindowOfClass("MessageWindow.MessageWindow");
}

// Delivers DeferredDelete events explicitly after the ordinary ones, so widgets scheduled with
// deleteLater are gone before the next check.
void LetEventsRun() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Joins entry names with single spaces and no leading or trailing space; entries Width and Height
// give "Width Height".
std::string Names(std::string_view list) {
  std::string out;
  for (const auto& e : platform::DecodePropertyList(list)) out += (out.empty() ? "" : " ") + e.name;
  return out;
}

TEST(MessageWindowDesign, ListsHoldTheirEntriesInTheirOwnOrderAndSize) {
  struct Case {
    const char* list_name;
    const std::string& bytes;
    std::size_t entries, size;
    const char* names;
  };
  const Case cases[] = {
      {"window", nimbrel::design::MessageWindowList(), 22, 367,
       "Width Height MinimumWidth MinimumHeight MaximumWidth MaximumHeight Type Title "
       "HasCloseButton HasMaximizeButton HasMinimizeButton HasFullScreenButton Resizeable "
       "Composite MacProcID FullScreen DefaultLocation Visible HasBackgroundColor BackgroundColor "
       "MenuBarVisible LiveResize"},
      {"Message", nimbrel::design::MessageLabelList(), 32, 422,
       "Name Index Left Top Width Height LockLeft LockTop LockRight LockBottom TabIndex "
       "TabPanelIndex TabStop Enabled Multiline Selectable TextColor Transparent Text Visible Bold "
       "Italic Underline DataSource DataField InitialParent AllowAutoDeactivate Tooltip "
       "TextAlignment FontName FontSize FontUnit"},
      {"OKButton", nimbrel::design::OKButtonList(), 29, 378,
       "Name Index Left Top Width Height LockLeft LockTop LockRight LockBottom TabIndex "
       "TabPanelIndex TabStop Cancel Caption Default Enabled Transparent Visible Bold Italic "
       "Underline InitialParent AllowAutoDeactivate MacButtonStyle Tooltip FontName FontSize "
       "FontUnit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list_name);
    // Byte size, entry count and names are all checked, so a changed value length is caught even
    // when names and count stay the same.
    EXPECT_EQ(c.bytes.size(), c.size);
    EXPECT_EQ(platform::DecodePropertyList(c.bytes).size(), c.entries);
    EXPECT_EQ(Names(c.bytes), c.names);
  }
}

class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Any exception that reaches the default report fails the running test instead of passing
    // unnoticed.
    platform::SetUnhandledObserver([](std::string_view class_name, std::string_view message) {
      ADD_FAILURE() << "reached the default report: " << class_name << ": " << message;
    });
  }
  // Closing every window and flushing deletions keeps one test's dialog from being returned by
  // ::MessageWindow() in the next.
  void TearDown() override {
    platform::CloseAllWindows();
    LetEventsRun();
    platform::SetUnhandledObserver({});
  }
};

TEST_F(MessageWindowTest, IsMadeOnFirstUseAndASecondCallReturnsItConstructingNothing) {
  // Nothing may exist before the first call, so the dialog is made on demand.
  ASSERT_EQ(OpenDialog(), nullptr);
  const auto dialog = ::MessageWindow();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(OpenDialog(), dialog);
  // Text set through the first handle and read back after the second call proves no rebuild: a
  // rebuilt dialog would show an empty label.
  dialog->Message()->SetText("first");
  EXPECT_EQ(::MessageWindow(), dialog);
  // Exactly the label and the button; building again into the same window would add more.
  EXPECT_EQ(dialog->ControlCount(), 2);
  EXPECT_EQ(dialog->Message()->Text(), "first") << "not built again";
}

TEST_F(MessageWindowTest, HasItsDesignAndNoMenuBar) {
  const auto dialog = ::MessageWindow();
  EXPECT_EQ(dialog->Width(), 388);
  EXPECT_EQ(dialog->Height(), 100);
  EXPECT_EQ(dialog->Title(), "");
  EXPECT_TRUE(dialog->HasCloseButton());
  EXPECT_TRUE(dialog->HasMinimizeButton());
  EXPECT_TRUE(dialog->HasMaximizeButton());
  EXPECT_FALSE(dialog->HasFullScreenButton());
  EXPECT_TRUE(dialog->Resizeable());
  EXPECT_FALSE(dialog->HasBackgroundColor());
  EXPECT_EQ(dialog->MenuBar(), nullptr);

  ASSERT_EQ(dialog->Controls().size(), 2u);
  EXPECT_EQ(dialog->Controls()[0]->Name(), "Message");
  EXPECT_EQ(dialog->Controls()[1]->Name(), "OKButton");

  const auto label = dialog->Message();
  EXPECT_EQ(label->Index(), platform::kNoIndex);
  EXPECT_EQ((std::vector<Integer>{label->Left(), label->Top(), label->Width(), label->Height()}),
            (std::vector<Integer>{20, 14, 348, 52}));
  EXPECT_EQ(label->Text(), "");
  EXPECT_EQ(label->TextFont(), "MS明朝");
  EXPECT_EQ(label->TextSize(), 12.0);
  // Multiline and Selectable are read as bools from the design property map; std::get throws if
  // either is stored as another type.
  EXPECT_TRUE(std::get<bool>(label->DesignProperties().at("Multiline")));
  EXPECT_FALSE(std::get<bool>(label->DesignProperties().at("Selectable")));

  const auto ok = dialog->OKButton();
  EXPECT_EQ((std::vector<Integer>{ok->Left(), ok->Top(), ok->Width(), ok->Height()}),
            (std::vector<Integer>{240, 71, 69, 22}));
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_TRUE(ok->Default());
  EXPECT_FALSE(ok->Cancel());
  EXPECT_EQ(ok->TextFont(), "System");
  ASSERT_EQ(ok->Connections().size(), 1u);
  // The button carries one event connection, whose parameter text lists the handler's argument
  // types as the design records them.
  EXPECT_EQ(ok->Connections()[0].number, 15);
  EXPECT_EQ(ok->Connections()[0].parameters, "( PushButton )");
  EXPECT_TRUE(label->Connections().empty());
}

TEST_F(MessageWindowTest, ShowsItsMessageWithoutModalityAndOKClosesIt) {
  const auto main_window = ::KarutaWindow();
  const auto dialog = ::MessageWindow();
  // Lines are separated by CR only; the label must show three lines, so its Qt text needs exactly
  // two newlines.
  dialog->Message()->SetText("総得点：100\r称号：名人\rおめでとう");
  dialog->Show();
  LetEventsRun();
  EXPECT_TRUE(dialog->IsVisible());
  auto* label = qobject_cast<QLabel*>(platform::qt::WidgetOf(*dialog->Message()));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text().count('\n'), 2) << "CR breaks the lines";
  // Modeless: the main window stays usable.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(platform::qt::WindowWidgetOf(*dialog)->isModal());
  EXPECT_TRUE(main_window->StartButton()->Enabled());

  // After Press and the event flush, the registry must no longer hold the dialog while the main
  // window stays open.
  dialog->OKButton()->Press();
  LetEventsRun();
  EXPECT_EQ(OpenDialog(), nullptr);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_TRUE(main_window->IsOpen());
}

TEST_F(MessageWindowTest, AClickOnOKClosesTheDialog) {
  const auto dialog = ::MessageWindow();
  dialog->Show();
  LetEventsRun();
  auto* button = qobject_cast<QPushButton*>(platform::qt::WidgetOf(*dialog->OKButton()));
  ASSERT_NE(button, nullptr);
  // A real Qt click, unlike Press in the previous test, checks that the widget's own signal
  // reaches the same close path.
  button->click();
  LetEventsRun();
  EXPECT_EQ(OpenDialog(), nullptr);
}

// Once closed and deleted, the next call must build anew: a different pointer, an empty label and
// again two controls.
TEST_F(MessageWindowTest, AfterClosingTheNextCallMakesAFreshEmptyDialog) {
  const auto first = ::MessageWindow();
  first->Message()->SetText("old");
  first->Close();
  LetEventsRun();
  const auto second = ::MessageWindow();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Message()->Text(), "");
  EXPECT_EQ(second->ControlCount(), 2);
}

}  // namespace
