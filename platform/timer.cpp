// Timer on Qt: a precise QTimer owned by the window's widget; Action runs on the main thread.
#include "platform/timer.h"

#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/exceptions.h"
#include "platform/qt_impl.h"
#include "platform/runtime.h"
#include "platform/window.h"

namespace platform {

namespace {

// Starts, restarts or stops the QTimer to match the settings. A closed window's timers stay still.
void Schedule(const Timer& owner_timer, Timer::Impl& impl, bool restart) {
  QTimer* timer = impl.timer.data();
  if (!timer) return;
  const auto window = owner_timer.OwnerWindow();
  const bool run = impl.enabled && impl.mode != Timer::kModeOff && window && !window->impl().closed;
  if (!run) return timer->stop();
  timer->setSingleShot(impl.mode == Timer::kModeSingle);
  // A period below 1, such as 0 or -5, starts at 1 ms, and one above INT_MAX starts at INT_MAX.
  if (restart || !timer->isActive())
    timer->start(static_cast<int>(std::clamp<Integer>(impl.period, 1, INT_MAX)));
}

}  // namespace

Timer::Timer(Window& owner) : Control(owner), impl_(std::make_unique<Impl>()) {
  auto* timer = new QTimer(qt::TopWidget(owner));
  timer->setTimerType(Qt::PreciseTimer);
  // CloseWindow looks for this property to stop the window's timers without knowing the Timer
  // object.
  timer->setProperty("platform.timer", QVariant::fromValue(reinterpret_cast<quintptr>(this)));
  impl_->timer = timer;
  QObject::connect(timer, &QTimer::timeout, timer, [this] {
    qt::DispatchScope scope;
    // Holds the Timer alive through Fire, in case the handler drops the last reference to it.
    const auto keep = weak_from_this().lock();
    // Clearing the mode first lets the handler set single mode again to get another tick:
    // SetRunMode then sees a change and reschedules.
    if (impl_->mode == kModeSingle) impl_->mode = kModeOff;  // one tick, then off
    Fire();
  });
}

Timer::~Timer() {
  if (QTimer* timer = impl_->timer.data()) {
    timer->stop();
    // Cutting the connection before disposal means a queued timeout can no longer reach this
    // destroyed Timer.
    QObject::disconnect(timer, nullptr, nullptr, nullptr);
    qt::DisposeOf(timer);
  }
}

Integer Timer::RunMode() const { return impl_->mode; }

void Timer::SetRunMode(Integer mode) {
  // Only 0 (off), 1 (single) and 2 (multiple) are accepted; 3 or -1 throws before anything
  // changes.
  if (mode < kModeOff || mode > kModeMultiple)
    throw OutOfBoundsException("timer mode " + std::to_string(mode) + " outside 0..2");
  // Setting the current mode returns early, so a running repeat keeps its phase; otherwise the
  // QTimer is restarted from zero.
  if (mode == impl_->mode) return;
  impl_->mode = mode;
  Schedule(*this, *impl_, true);
}

Integer Timer::Period() const { return impl_->period; }

void Timer::SetPeriod(Integer milliseconds) {
  if (milliseconds == impl_->period) return;
  impl_->period = milliseconds;
  Schedule(*this, *impl_, true);
}

bool Timer::Enabled() const { return impl_->enabled; }

void Timer::SetEnabled(bool enabled) {
  if (enabled == impl_->enabled) return;
  impl_->enabled = enabled;
  Schedule(*this, *impl_, true);
}

// After a single tick the QTimer is no longer active, so this reports false.
bool Timer::IsRunning() const { return impl_->timer && impl_->timer->isActive(); }

void Timer::ConnectAction(ActionHandler handler, String parameters) {
  action_ = std::move(handler);
  RecordConnection(events::kTimerAction, std::move(parameters));
}

void Timer::Fire() {
  RunHandler([this] {
    if (action_) action_(*this);
  });
}

void Timer::ApplyProperty(const PropertyEntry& entry) {
  const String& name = entry.name;
  if (name == "RunMode") {
    SetRunMode(AsInteger(entry));
  } else if (name == "Period") {
    SetPeriod(AsInteger(entry));
  } else if (name == "Enabled") {
    SetEnabled(AsBoolean(entry));
  }
  // Every entry, including these three, is passed on to Control as well.
  Control::ApplyProperty(entry);
}

}  // namespace platform
