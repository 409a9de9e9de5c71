// Control and RectControl: what every control of a window has, and the record of its event wiring.
//
// Controls belong to the window they were made in (Window::NewControl); the window's register holds
// them until the window goes. Callers hold shared references; an operation on a control whose window
// has gone raises NilObjectException instead of touching freed widgets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/property_list.h"
#include "platform/types.h"

namespace platform {

class Window;

// One connected event: its number in the sender class's event table and the handler's parameter
// list in the platform's notation, such as "( Canvas, Integer, Integer ) as Boolean".
struct EventConnection {
  int number = 0;
  String parameters;
};

// Event numbers, per sender class.
namespace events {
inline constexpr int kTimerAction = 0;
inline constexpr int kOpen = 2;  // Canvas, TextField
inline constexpr int kPushButtonAction = 15;
inline constexpr int kMouseDown = 21;  // Canvas
inline constexpr int kPaint = 24;      // Canvas
}  // namespace events

class Control : public PropertyTarget, public std::enable_shared_from_this<Control> {
 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The platform class name: "Canvas", "Label", "TextField", ...
  virtual const char* ClassName() const = 0;

  const String& Name() const { return name_; }
  void SetName(String name) { name_ = std::move(name); }
  // The member's index in its control array, kNoIndex when it belongs to none.
  Integer Index() const { return index_; }
  void SetIndex(Integer index) { index_ = index; }

  // The window that made the control; nullptr once that window has gone.
  std::shared_ptr<Window> OwnerWindow() const { return owner_.lock(); }

  // Every event connected so far, in the order of connection.
  const std::vector<EventConnection>& Connections() const { return connections_; }

 protected:
  explicit Control(Window& owner);
  void RecordConnection(int number, String parameters);
  // Handles Name and Index; records every entry. Subclasses handle theirs, then call this.
  void ApplyProperty(const PropertyEntry& entry) override;

 private:
  std::weak_ptr<Window> owner_;
  String name_;
  Integer index_ = kNoIndex;
  std::vector<EventConnection> connections_;
};

// A control with a place on the window. Left and Top are window coordinates in points, also for a
// control that lies inside another (InitialParent "Array$index" or "Name").
class RectControl : public Control {
 public:
  struct Impl;
  ~RectControl() override;

  Integer Left() const;
  Integer Top() const;
  Integer Width() const;
  Integer Height() const;
  void SetLeft(Integer v);
  void SetTop(Integer v);
  void SetWidth(Integer v);
  void SetHeight(Integer v);

  bool Visible() const;
  void SetVisible(bool v);
  bool Enabled() const;
  void SetEnabled(bool v);

  // The control that contains this one, or nullptr when it lies directly on the window.
  std::shared_ptr<RectControl> Container() const;

  Impl& impl() const { return *impl_; }

 protected:
  // `impl` carries the Qt widget that the subclass made for itself.
  RectControl(Window& owner, std::unique_ptr<Impl> impl);
  void ApplyProperty(const PropertyEntry& entry) override;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
