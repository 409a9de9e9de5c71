// The arithmetic of a round's clock: truncation toward zero and the points of a right answer.
#include "play/answer_points.h"

#include <cmath>
#include <limits>

namespace nimbrel {

platform::Integer TruncateTowardZero(platform::Double value) {
  using Limits = std::numeric_limits<platform::Integer>;
  if (std::isnan(value)) return 0;
  // -2^63 is exact as a double; 2^63 is the first double past the top of the range.
  constexpr platform::Double kLow = static_cast<platform::Double>(Limits::min());
  constexpr platform::Double kHigh = -kLow;
  if (value <= kLow) return Limits::min();
  if (value >= kHigh) return Limits::max();
  return static_cast<platform::Integer>(value);  // the conversion itself truncates toward zero
}

platform::Integer AnswerPoints(platform::Double elapsed) {
  return TruncateTowardZero(kFullPoints - elapsed);
}

}  // namespace nimbrel
