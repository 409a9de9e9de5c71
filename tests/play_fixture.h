// The fixture of the game-play tests: a fresh main window, a fake clock and scripted draws.
//
// Every test gets its own ::KarutaWindow(); TearDown closes every window and puts the real clock,
// the real generator and the default resource folders back. Anything that reaches the default
// report of an unhandled exception fails the test.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/control.h"
#include "platform/date.h"
#include "platform/picture.h"
#include "platform/qt_access.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "platform/window_registry.h"
#include "window/karuta_window.h"
#include "window/message_window.h"

namespace nimbrel::testing {

using platform::Double;
using platform::Integer;
using platform::String;

// Draws of one press when every draw is its lower bound: 5, 5, 1 and 1 passes.
inline constexpr int kLowerBoundDraws = 137;
// Draws of one press when every draw is its upper bound: 10, 10, 5 and 5 passes.
inline constexpr int kUpperBoundDraws = 335;

// The Qt objects behind platform objects, for clicks and pixel reads.
inline QWidget* WidgetOf(const platform::RectControl& control) {
  return platform::qt::WidgetOf(control);
}
inline QWidget* TopOf(const platform::Window& window) {
  return platform::qt::WindowWidgetOf(window);
}
inline QImage ImageOf(const platform::Picture& picture) { return picture.impl().image; }

// The dialog of the last game end, or nullptr when none is open.
inline std::shared_ptr<nimbrel::MessageWindow> OpenDialog() {
  return std::dynamic_pointer_cast<nimbrel::MessageWindow>(
      platform::Window::OpenWindowOfClass(nimbrel::MessageWindow::kClassName));
}

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetResourceFolders({NIMBREL_RESOURCES_DIR});
    platform::SetClockSource([this] { return now; });
    platform::SetDrawSource([this](Integer min, Integer max) { return Draw(min, max); });
    platform::SetUnhandledObserver([](std::string_view class_name, std::string_view message) {
      ADD_FAILURE() << "reached the default report: " << class_name << ": " << message;
    });
    w = ::KarutaWindow();
    ASSERT_TRUE(w);
  }

  void TearDown() override {
    w.reset();
    platform::CloseAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::SetDrawSource({});
    platform::SetClockSource({});
    platform::SetUnhandledObserver({});
    platform::SetPictureLoadObserver({});
    platform::SetResourceFolders({NIMBREL_RESOURCES_DIR});
  }

  // The scripted source: `script` when set, else the lower bound; the prompt's draw (the
  // kLowerBoundDraws-th of a press under the lower-bound script) can be steered with prompt_slot.
  Integer Draw(Integer min, Integer max) {
    draws.emplace_back(min, max);
    const int index = draws_this_press++;
    if (script) return script(min, max);
    if (prompt_slot && index == kLowerBoundDraws - 1) return *prompt_slot;
    return min;
  }

  // A press of Start, straight into the handler so that a failure reaches the test.
  void Press() {
    draws_this_press = 0;
    w->StartButton_Action(*w->StartButton());
  }
  // A press whose prompt is the card of `slot` (lower-bound draws otherwise).
  void PressWithPrompt(Integer slot) {
    prompt_slot = slot;
    Press();
    prompt_slot.reset();
  }
  void Tick() { w->MyTimer_Action(*w->MyTimer()); }
  bool Click(Integer slot) { return w->FudaCanvas_MouseDown(*w->FudaCanvas(slot), 10, 20); }

  // The slot that holds the prompt's card.
  Integer PromptSlot() const {
    for (Integer i = 0; i <= 9; ++i)
      if (w->FudaNum(i) == w->OdaiNum) return i;
    return -1;
  }
  Integer WrongSlot() const { return (PromptSlot() + 1) % 10; }

  Double now = 1000.0;
  std::function<Integer(Integer, Integer)> script;
  std::optional<Integer> prompt_slot;
  std::vector<std::pair<Integer, Integer>> draws;
  int draws_this_press = 0;
  std::shared_ptr<nimbrel::KarutaWindow> w;
};

}  // namespace nimbrel::testing
