// The per-class templates of the design-time property lists: each class's names in their fixed
// order, with the values its controls share; the arguments carry what varies per control.
//
// Every function returns the encoded bytes of one list. They throw only what the encoder throws
// (PropertyListException), which these fixed names and value types never provoke.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/property_list.h"
#include "platform/types.h"

namespace nimbrel::design {

// Where a control lies and how it joins the window.
struct Placement {
  std::string_view name;
  platform::Integer index = platform::kNoIndex;  // the member's index in its control array
  platform::Integer left = 0, top = 0, width = 0, height = 0;  // window coordinates, points
  platform::Integer tab_index = 0;
  bool lock_left = false;
  bool lock_top = false;
  bool visible = true;
  std::string_view initial_parent = {};  // "CardCanvas$1" for a card on its mat; empty otherwise
};

// The font a control asks for. Size 0 leaves the platform's default size.
struct Font {
  std::string_view name;
  float size = 12.0f;
  bool bold = false;
};

// The values in which the two windows' lists differ.
struct WindowDesign {
  platform::Integer width = 0, height = 0;
  std::string_view title;
  bool has_maximize_button = false;
  bool has_minimize_button = false;
  bool resizeable = false;
  bool has_background_color = false;
  std::uint32_t background_color = 0;
  bool menu_bar_visible = false;
};

// The thirteen names that open every control list but the separator's: Name, Index, Left, Top,
// Width, Height, LockLeft, LockTop, LockRight, LockBottom, TabIndex, TabPanelIndex, TabStop.
void AddPlacement(platform::PropertyListBuilder& list, const Placement& at);

// The lists, with their number of entries: window 22, canvas 24, label 32, text field 41,
// text area 47, list box 49, push button 29, separator 19, timer 3.
std::string WindowList(const WindowDesign& window);
std::string CanvasList(const Placement& at);
std::string LabelList(const Placement& at, const Font& font, std::string_view text);
std::string TextFieldList(const Placement& at);
std::string TextAreaList(const Placement& at, const Font& font, bool has_vertical_scrollbar,
                         bool allow_styled_text);
std::string ListboxList(const Placement& at, std::string_view initial_value);
std::string PushButtonList(const Placement& at, const Font& font, std::string_view caption);
std::string SeparatorList(const Placement& at);
std::string TimerList(platform::Integer run_mode, platform::Integer period, bool enabled);

}  // namespace nimbrel::design
