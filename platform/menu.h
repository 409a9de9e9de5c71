// Menus: MenuBar, MenuItem, QuitMenuItem, AppleMenuItem. Items are plain objects the program
// builds; a window realises its menu bar on screen when it is given one.
//
// Built-in behaviour (the program attaches no handlers): a QuitMenuItem ends the event loop; the
// items named EditUndo, EditCut, EditCopy, EditPaste and EditClear act on the focused text control.
// An item whose caption is empty is not shown; the caption "-" is a separator. Shortcuts are
// written "Cmd+Q": Command on macOS, Ctrl on Linux and Windows.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

class MenuItem : public std::enable_shared_from_this<MenuItem> {
 public:
  MenuItem() = default;
  virtual ~MenuItem() = default;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  virtual const char* ClassName() const { return "MenuItem"; }

  const String& Name() const { return name_; }
  void SetName(String v) { name_ = std::move(v); }
  const String& Text() const { return text_; }
  void SetText(String v) { text_ = std::move(v); }
  const String& Shortcut() const { return shortcut_; }
  void SetShortcut(String v) { shortcut_ = std::move(v); }
  bool AutoEnabled() const { return auto_enabled_; }
  void SetAutoEnabled(bool v) { auto_enabled_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

  // Appends `item` as the last child.
  void AddMenu(std::shared_ptr<MenuItem> item);
  Integer Count() const { return static_cast<Integer>(children_.size()); }
  // Child number i; OutOfBoundsException outside 0..Count()-1.
  std::shared_ptr<MenuItem> Item(Integer i) const;
  // The item of that name at any depth below this one (depth first, in order); nullptr if none.
  std::shared_ptr<MenuItem> Child(std::string_view name) const;

  bool IsSeparator() const { return text_ == "-"; }
  // What choosing the item does by itself: quits for a QuitMenuItem, edits for the Edit items,
  // nothing otherwise.
  virtual void Choose();

 private:
  String name_, text_, shortcut_;
  bool auto_enabled_ = false;
  bool visible_ = true;
  std::vector<std::shared_ptr<MenuItem>> children_;
};

class MenuBar : public MenuItem {
 public:
  const char* ClassName() const override { return "MenuBar"; }
};

class QuitMenuItem : public MenuItem {
 public:
  const char* ClassName() const override { return "QuitMenuItem"; }
  void Choose() override;
};

// Shown in the application menu on macOS; elsewhere like a plain item.
class AppleMenuItem : public MenuItem {
 public:
  const char* ClassName() const override { return "AppleMenuItem"; }
};

}  // namespace platform
