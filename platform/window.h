// Window: a top-level window made from a design-time list, holding a register of its controls.
//
// Lifetime: a window is made with std::make_shared and built by Construct(), which registers it as
// the open window of its class. The platform holds every open window; Close() (or the window's close
// button) takes it off the screen and out of that register, and its controls go with it once nothing
// else holds it. Not copyable. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/property_list.h"
#include "platform/types.h"

namespace platform {

class MenuBar;

class Window : public PropertyTarget, public std::enable_shared_from_this<Window> {
 public:
  struct Impl;
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The name under which the platform knows the class, e.g. "KarutaWindow.KarutaWindow".
  virtual String ClassName() const = 0;

  // The window constructor: registers the window as its class's open window, runs Layout, then
  // CreateControls, raises the Open event of every control that has one (in creation order), then
  // the window's own Open, and shows the window if its design says Visible. An exception from any
  // step stops construction there and reaches the caller.
  void Construct();

  // The open window of a class, found by the class's name; nullptr when none is open.
  static std::shared_ptr<Window> OpenWindowOfClass(std::string_view class_name);

  // Size of the content area, in points.
  Integer Width() const;
  Integer Height() const;
  void SetWidth(Integer v);
  void SetHeight(Integer v);

  String Title() const;
  void SetTitle(const String& title);
  bool HasBackgroundColor() const;
  Color BackgroundColor() const;
  bool HasCloseButton() const;
  bool HasMinimizeButton() const;
  bool HasMaximizeButton() const;
  bool HasFullScreenButton() const;
  bool Resizeable() const;

  // The window's menu bar. With MenuBarVisible false no bar is drawn in the window on Linux and
  // Windows, but its shortcuts work while the window is active.
  std::shared_ptr<platform::MenuBar> MenuBar() const;
  void SetMenuBar(std::shared_ptr<platform::MenuBar> bar);
  bool MenuBarVisible() const;

  // Shows the window without modality and raises it; returns at once.
  void Show();
  // Takes the window off the screen and out of the register of open windows. Safe to call from
  // a handler of one of the window's own controls: the window is released after the event.
  void Close();
  bool IsOpen() const;
  bool IsVisible() const;

  // The object factory: a new control of class T made in this window (not yet registered).
  template <class T, class... Args>
  std::shared_ptr<T> NewControl(Args&&... args) {
    return std::make_shared<T>(*this, std::forward<Args>(args)...);
  }
  // Keeps `control` under `name` (several under one name make a control array, told apart by
  // their Index). The window owns it from here on.
  void RegisterControl(const std::shared_ptr<Control>& control, const String& name);
  // The control registered under `name`; NilObjectException when there is none, and for an array
  // name the member asked for must be given with its index.
  std::shared_ptr<Control> ControlNamed(std::string_view name) const;
  // The member of array `name` with `index`, whatever the order of registration;
  // NilObjectException for an unknown name, OutOfBoundsException for an index no member bears.
  std::shared_ptr<Control> ControlNamed(std::string_view name, Integer index) const;
  // Every registered control in the order of registration.
  const std::vector<std::shared_ptr<Control>>& Controls() const { return controls_; }
  Integer ControlCount() const { return static_cast<Integer>(controls_.size()); }

  Impl& impl() const { return *impl_; }

 protected:
  Window();
  // Construction hooks and the Open event; the defaults do nothing.
  virtual void Layout() {}
  virtual void CreateControls() {}
  virtual void Event_Open() {}
  void ApplyProperty(const PropertyEntry& entry) override;

 private:
  std::unique_ptr<Impl> impl_;
  std::vector<std::shared_ptr<Control>> controls_;
};

}  // namespace platform
