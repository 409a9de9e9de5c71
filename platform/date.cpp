// Clock readings for Date: the steady system clock, or the source a test installs.
#include "platform/date.h"

#include <chrono>
#include <utility>

namespace platform {

namespace {

Double SteadySeconds() {
  using Seconds = std::chrono::duration<Double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::function<Double()>& ClockSource() {
  static std::function<Double()> source;
  return source;
}

Double Now() {
  // A copy, so that a fake clock which replaces itself while reading stays valid.
  const std::function<Double()> source = ClockSource();
  return source ? source() : SteadySeconds();
}

}  // namespace

Date::Date() : seconds_(Now()) {}

void SetClockSource(std::function<Double()> source) { ClockSource() = std::move(source); }

}  // namespace platform
