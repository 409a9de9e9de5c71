// The per-class templates of the design-time property lists, in each class's fixed name order.
#include "window/design_lists.h"

namespace nimbrel::design {

namespace {

// These are packed colour values for the Col entries that the templates fix; only WindowList takes
// its colour from the design.
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kWhite = 0x00ffffff;
constexpr std::uint8_t kFontUnitDefault = 0;  // sizes are in points

}  // namespace

// Writes the thirteen placement entries that open six of the control templates, with LockRight,
// LockBottom, TabPanelIndex and TabStop fixed. Entries follow one another in call order, so each
// caller calls this first on a fresh builder and then appends its own. SeparatorList writes the
// same fields itself, in its own order.
void AddPlacement(platform::PropertyListBuilder& list, const Placement& at) {
  list.Str("Name", at.name)
      .Int("Index", at.index)
      .Int("Left", at.left)
      .Int("Top", at.top)
      .Int("Width", at.width)
      .Int("Height", at.height)
      .Bool("LockLeft", at.lock_left)
      .Bool("LockTop", at.lock_top)
      .Bool("LockRight", false)
      .Bool("LockBottom", false)
      .Int("TabIndex", at.tab_index)
      .Int("TabPanelIndex", 0)
      .Bool("TabStop", true);
}

// Size, title, the maximize and minimize buttons, resizability, background and menu-bar visibility
// come from the design. The size limits 64 and 32000, the close button and the other flags are the
// same for every window.
std::string WindowList(const WindowDesign& window) {
  platform::PropertyListBuilder list;
  // The entries go in as the chain is written, with no AddPlacement, since a window has no
  // placement.
  list.Int("Width", window.width)
      .Int("Height", window.height)
      .Int("MinimumWidth", 64)
      .Int("MinimumHeight", 64)
      .Int("MaximumWidth", 32000)
      .Int("MaximumHeight", 32000)
      .Int("Type", 0)
      .Str("Title", window.title)
      .Bool("HasCloseButton", true)
      .Bool("HasMaximizeButton", window.has_maximize_button)
      .Bool("HasMinimizeButton", window.has_minimize_button)
      .Bool("HasFullScreenButton", false)
      .Bool("Resizeable", window.resizeable)
      .Bool("Composite", false)
      .Int("MacProcID", 0)
      .Bool("FullScreen", false)
      .Int("DefaultLocation", 0)
      .Bool("Visible", true)
      .Bool("HasBackgroundColor", window.has_background_color)
      .Col("BackgroundColor", window.background_color)
      .Bool("MenuBarVisible", window.menu_bar_visible)
      .Bool("LiveResize", false);
  // Bytes() hands back the finished list. The builder is local, so each call starts from an empty
  // list and no state is shared between calls.
  return list.Bytes();
}

// Beyond the placement, only visibility and InitialParent vary. AllowFocus and AllowTabs are off
// and DoubleBuffer is false for every canvas.
std::string CanvasList(const Placement& at) {
  platform::PropertyListBuilder list;
  AddPlacement(list, at);
  // Both Transparent entries stay, because dropping either would change every later position in
  // the list.
  list.Bool("AllowAutoDeactivate", true)
      .Bool("Enabled", true)
      .Str("Tooltip", "")
      .Bool("AllowFocusRing", true)
      .Bool("Visible", at.visible)
      .Bool("AllowFocus", false)
      .Bool("AllowTabs", false)
      .Bool("Transparent", true)
      .Bool("DoubleBuffer", false)
      .Bool("Transparent", true)  // the canvas template carries it twice
      .Str("InitialParent", at.initial_parent);
  return list.Bytes();
}

// Text, font name, size and the bold flag come from the caller; Italic and Underline are always
// off and the text is black. Transparent is false here, where every other control template that
// has the entry sets it true.
std::string LabelList(const Placement& at, const Font& font, std::string_view text) {
  platform::PropertyListBuilder list;
  AddPlacement(list, at);
  list.Bool("AllowAutoDeactivate", true)
      .Bool("Enabled", true)
      .Str("Tooltip", "")
      .Bool("Multiline", false)
      .Bool("Selectable", false)
      .Int("TextAlignment", 0)
      .Col("TextColor", kBlack)
      .Bool("Transparent", false)
      .Str("Text", text)
      .Bool("Visible", at.visible)
      .Bool("Bold", font.bold)
      .Bool("Italic", false)
      .Str("FontName", font.name)
      .Bool("Underline", false)
      .Single("FontSize", font.size)
      .Enum8("FontUnit", kFontUnitDefault)
      .Str("DataSource", "")
      .Str("DataField", "")
      .Str("InitialParent", at.initial_parent);
  return list.Bytes();
}

// This takes only the placement. The font is fixed to System at 12, the background is white, and
// the text, hint and validation mask are empty, so every text field made from it starts out alike.
std::string TextFieldList(const Placement& at) {
  platform::PropertyListBuilder list;
  AddPlacement(list, at);
  list.Bool("AllowAutoDeactivate", true)
      .Col("BackgroundColor", kWhite)
      .Bool("HasBorder", true)
      .Bool("Enabled", true)
      .Str("Format", "")
      .Str("Tooltip", "")
      .Bool("Password", false)
      .Col("TextColor", kBlack)
      .Bool("Transparent", true)
      .Bool("AllowFocusRing", true)
      .Bool("Visible", at.visible)
      .Str("FontName", "System")
      .Single("FontSize", 12.0f)
      .Enum8("FontUnit", kFontUnitDefault)
      .Bool("Bold", false)
      .Bool("Italic", false)
      .Bool("Underline", false)
      .Str("Hint", "")
      .Str("Text", "")
      .Bool("AllowTabs", false)
      .Int("TextAlignment", 0)
      .Bool("AllowSpellChecking", false)
      .Int("MaximumCharactersAllowed", 0)
      .Str("ValidationMask", "")
      .Bool("ReadOnly", false)
      .Str("DataSource", "")
      .Str("DataField", "")
      .Str("InitialParent", at.initial_parent);
  return list.Bytes();
}

// Unlike TextFieldList, it takes the font and two flags. Multiline is always true, the horizontal
// scrollbar always off, and spell checking on where text fields have it off. LineHeight and
// LineSpacing are the only entries in these templates written as doubles.
std::string TextAreaList(const Placement& at, const Font& font, bool has_vertical_scrollbar,
                         bool allow_styled_text) {
  platform::PropertyListBuilder list;
  AddPlacement(list, at);
  list.Bool("AllowAutoDeactivate", true)
      .Col("BackgroundColor", kWhite)
      .Bool("HasBorder", true)
      .Bool("Enabled", true)
      .Str("Format", "")
      .Str("Tooltip", "")
      .Bool("HideSelection", true)
      .Dbl("LineHeight", 0.0)
      .Dbl("LineSpacing", 1.0)
      .Bool("Multiline", true)
      .Bool("HasHorizontalScrollbar", false)
      .Bool("HasVerticalScrollbar", has_vertical_scrollbar)
      .Bool("AllowStyledText", allow_styled_text)
      .Col("TextColor", kBlack)
      .Bool("Transparent", true)
      .Bool("AllowFocusRing", true)
      .Bool("Visible", at.visible)
      .Bool("Bold", font.bold)
      .Bool("Italic", false)
      .Str("FontName", font.name)
      .Single("FontSize", font.size)
      .Enum8("FontUnit", kFontUnitDefault)
      .Bool("Underline", false)
      .Str("Text", "")
      .Bool("AllowTabs", false)
      .Int("TextAlignment", 0)
      .Bool("AllowSpellChecking", true)
      .Int("MaximumCharactersAllowed", 0)
      .Str("ValidationMask", "")
      .Bool("ReadOnly", false)
      .Int("UnicodeMode", 0)
      .Str("DataSource", "")
      .Str("DataField", "")
      .Str("InitialParent", at.initial_parent);
  return list.Bytes();
}

// This makes a one-column list with no header whose vertical scrollbar is always on;
// `initial_value` is written unchanged as InitialValue.
std::string ListboxList(const Placement& at, std::string_view initial_value) {
  platform::PropertyListBuilder list;
  AddPlacement(list, at);
  // -1 gives no explicit value: the platform's own default applies.
  list.Int("_ScrollOffset", 0)
      .Int("_ScrollWidth", -1)
      .Bool("AllowAutoDeactivate", true)
      .Bool("HasBorder", true)
      .Int("ColumnCount", 1)
      .Str("ColumnWidths", "")
      .Int("DefaultRowHeight", -1)
      .Bool("Enabled", true)
      .Int("GridLinesHorizontalStyle", 0)
      .Int("GridLinesVerticalStyle", 0)
      .Bool("HasHeader", false)
      .Int("HeadingIndex", -1)
      .Str("Tooltip", "")
      .Str("InitialValue", initial_value)
      .Bool("HasHorizontalScrollbar", false)
      .Bool("HasVerticalScrollbar", true)
      .Bool("DropIndicatorVisible", false)
      .Bool("Transparent", true)
      .Bool("AllowFocusRing", true)
      .Bool("Visible", at.visible)
      .Bool("Bold", false)
      .Bool("Italic", false)
      .Str("FontName", "System")
      .Single("FontSize", 12.0f)
      .Enum8("FontUnit", kFontUnitDefault)
      .Bool("Underline", false)
      .Bool("AllowAutoHideScrollbars", true)
      .Bool("AllowResizableColumns", false)
      .Bool("AllowRowDragging", false)
      .Bool("AllowRowReordering", false)
      .Bool("AllowExpandableRows", false)
      .Bool("RequiresSelection", false)
      .Int("RowSelectionType", 0)
      .Str("DataSource", "")
      .Str("DataField", "")
      .Str("InitialParent", at.initial_parent);
  return list.Bytes();
}

// Every button made from this template is written with Default true and Cancel false. The caption
// and font come from the caller, and Italic and Underline are off.
std::string PushButtonList(const Placement& at, const Font& font, std::string_view caption) {
  platform::PropertyListBuilder list;
  AddPlacement(list, at);
  list.Bool("AllowAutoDeactivate", true)
      .Int("MacButtonStyle", 0)
      .Bool("Cancel", false)
      .Str("Caption", caption)
      .Bool("Default", true)
      .Bool("Enabled", true)
      .Str("Tooltip", "")
      .Bool("Transparent", true)
      .Bool("Visible", at.visible)
      .Str("FontName", font.name)
      .Single("FontSize", font.size)
      .Enum8("FontUnit", kFontUnitDefault)
      .Bool("Bold", font.bold)
      .Bool("Italic", false)
      .Bool("Underline", false)
      .Str("InitialParent", at.initial_parent);
  return list.Bytes();
}

std::string SeparatorList(const Placement& at) {
  // The separator's template has its own order: it opens with two flags and puts TabPanelIndex
  // before TabIndex.
  platform::PropertyListBuilder list;
  // AddPlacement is not used: the placement fields are written inline so they come after
  // AllowAutoDeactivate and Transparent, and the list closes with InitialParent, Visible, Tooltip
  // and Enabled.
  list.Bool("AllowAutoDeactivate", true)
      .Bool("Transparent", true)
      .Str("Name", at.name)
      .Int("Index", at.index)
      .Int("Left", at.left)
      .Int("Top", at.top)
      .Int("Width", at.width)
      .Int("Height", at.height)
      .Bool("LockLeft", at.lock_left)
      .Bool("LockTop", at.lock_top)
      .Bool("LockRight", false)
      .Bool("LockBottom", false)
      .Int("TabPanelIndex", 0)
      .Int("TabIndex", at.tab_index)
      .Bool("TabStop", true)
      .Str("InitialParent", at.initial_parent)
      .Bool("Visible", at.visible)
      .Str("Tooltip", "")
      .Bool("Enabled", true);
  return list.Bytes();
}

// A timer has no placement, font or parent. Its list holds just three entries, and the run mode
// and period go in unchecked.
std::string TimerList(platform::Integer run_mode, platform::Integer period, bool enabled) {
  platform::PropertyListBuilder list;
  list.Int("RunMode", run_mode).Int("Period", period).Bool("Enabled", enabled);
  return list.Bytes();
}

}  // namespace nimbrel::design
