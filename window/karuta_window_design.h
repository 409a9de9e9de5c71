// The main window's design: its own property list and its 46 controls in creation order.
//
// Internal to window/ and its tests. The lists are built once, on first use, and kept for the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace nimbrel::design {

// The class a control is made as.
enum class ControlKind {
  kCardCanvas,  // KarutaWindow::CardCanvas, a mat
  kFudaCanvas,  // KarutaWindow::FudaCanvas, a card
  kCanvas,
  kLabel,
  kTextField,
  kTextArea,
  kListbox,
  kPushButton,
  kSeparator,
  kTimer,
};

// Which of the window's handlers a control's events go to, in connection order.
enum class Wiring {
  kNone,
  kCardCanvas,       // Open, Paint
  kFudaCanvas,       // MouseDown, Open, Paint
  kScoreFiled,       // Open
  kTotalScoreField,  // Open
  kKaisuField,       // Open
  kHighScoreField,   // Open
  kMyTimer,          // Action
  kStartButton,      // Action
};

struct ControlDesign {
  std::string_view name;
  ControlKind kind;
  platform::Integer index;  // the member's index; kNoIndex outside the two arrays
  std::string list;         // its design-time property list
  Wiring wiring;
};

// The window's own list (applied by Layout after the menu bar is set).
const std::string& KarutaWindowList();

// The 46 controls, in the order in which they are made. CreateControls0 makes the first
// kFirstHalf of them, CreateControls1 the rest.
const std::vector<ControlDesign>& KarutaWindowControls();
inline constexpr std::size_t kFirstHalf = 30;

}  // namespace nimbrel::design
