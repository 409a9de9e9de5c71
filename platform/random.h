// Random.InRange: uniform Integers between two bounds, both reachable; a test can script the draws.
#pragma once

#include <functional>
#include <memory>
#include <random>

#include "platform/types.h"

namespace platform {

// A new generator, seeded by the platform (the program sets no seed). While a draw source is
// installed, every generator takes its draws from that source instead.
class Random {
 public:
  Random();
  // Throws OutOfBoundsException when min > max, or when a scripted draw lies outside min..max.
  Integer InRange(Integer min, Integer max);

 private:
  std::mt19937_64 engine_;
};

// A scripted source of draws: given the bounds of InRange, it returns the draw. Install an empty
// function to go back to real pseudo-random draws.
using DrawSource = std::function<Integer(Integer min, Integer max)>;
void SetDrawSource(DrawSource source);

}  // namespace platform
