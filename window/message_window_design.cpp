// The game-over dialog's design: the dialog, its label and its button, each list in its own order.
#include "window/message_window_design.h"

#include "platform/property_list.h"
#include "window/design_lists.h"

namespace nimbrel::design {

const std::string& MessageWindowList() {
  // 388 by 100, no title, every window button but full screen, resizable, no colour of its own.
  static const std::string list = WindowList({.width = 388,
                                              .height = 100,
                                              .title = "",
                                              .has_maximize_button = true,
                                              .has_minimize_button = true,
                                              .resizeable = true,
                                              .has_background_color = false,
                                              .background_color = 0x00ffffff,
                                              .menu_bar_visible = true});
  return list;
}

// The dialog's label and button lists hold the main window's names in an order of their own.
const std::string& MessageLabelList() {
  static const std::string list = [] {
    platform::PropertyListBuilder b;
    AddPlacement(b, {.name = "Message", .left = 20, .top = 14, .width = 348, .height = 52,
                     .tab_index = 0});
    b.Bool("Enabled", true)
        .Bool("Multiline", true)
        .Bool("Selectable", false)
        .Col("TextColor", 0x00000000)
        .Bool("Transparent", false)
        .Str("Text", "")
        .Bool("Visible", true)
        .Bool("Bold", false)
        .Bool("Italic", false)
        .Bool("Underline", false)
        .Str("DataSource", "")
        .Str("DataField", "")
        .Str("InitialParent", "")
        .Bool("AllowAutoDeactivate", true)
        .Str("Tooltip", "")
        .Int("TextAlignment", 0)
        .Str("FontName", "MS明朝")
        .Single("FontSize", 12.0f)
        .Enum8("FontUnit", 0);
    return b.Bytes();
  }();
  return list;
}

const std::string& OKButtonList() {
  static const std::string list = [] {
    platform::PropertyListBuilder b;
    AddPlacement(b, {.name = "OKButton", .left = 240, .top = 71, .width = 69, .height = 22,
                     .tab_index = 1});
    b.Bool("Cancel", false)
        .Str("Caption", "OK")
        .Bool("Default", true)
        .Bool("Enabled", true)
        .Bool("Transparent", true)
        .Bool("Visible", true)
        .Bool("Bold", false)
        .Bool("Italic", false)
        .Bool("Underline", false)
        .Str("InitialParent", "")
        .Bool("AllowAutoDeactivate", true)
        .Int("MacButtonStyle", 0)
        .Str("Tooltip", "")
        .Str("FontName", "System")
        .Single("FontSize", 12.0f)
        .Enum8("FontUnit", 0);
    return b.Bytes();
  }();
  return list;
}

}  // namespace nimbrel::design
