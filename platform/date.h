// Clock readings (Date.TotalSeconds) from a monotonic clock that a test can replace.
#pragma once

#include <functional>

#include "platform/types.h"

namespace platform {

// Holds the moment at which it was made. Only differences of readings mean anything: the clock
// is monotonic, because a wall clock that jumps mid-round would score a click wrongly.
class Date {
 public:
  Date();
  Double TotalSeconds() const { return seconds_; }

 private:
  Double seconds_;
};

// Replaces the clock behind every new Date (seconds, any epoch); an empty function restores the
// steady system clock. For tests: a fake clock makes a whole game reproducible.
void SetClockSource(std::function<Double()> source);

}  // namespace platform
