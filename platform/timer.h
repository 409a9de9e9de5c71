// Timer: raises Action on the main thread, once or every Period milliseconds, to a few ms precision.
#pragma once

#include <functional>
#include <memory>

#include "platform/control.h"

namespace platform {

class Timer : public Control {
 public:
  using ActionHandler = std::function<void(Timer& sender)>;
  static constexpr Integer kModeOff = 0, kModeSingle = 1, kModeMultiple = 2;
  struct Impl;

  explicit Timer(Window& owner);
  ~Timer() override;
  const char* ClassName() const override { return "Timer"; }

  Integer RunMode() const;
  void SetRunMode(Integer mode);
  // Setting the period it already has leaves the running schedule alone.
  Integer Period() const;
  void SetPeriod(Integer milliseconds);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool IsRunning() const;

  void ConnectAction(ActionHandler handler, String parameters = "( Timer )");
  // Raises Action now, as a tick would (reporting what escapes, as for a real tick).
  void Fire();

 protected:
  void ApplyProperty(const PropertyEntry& entry) override;

 private:
  std::unique_ptr<Impl> impl_;
  ActionHandler action_;
};

}  // namespace platform
