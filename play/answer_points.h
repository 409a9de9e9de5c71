// The arithmetic of a round's clock: whole seconds for the reveal and the points of an answer.
#pragma once

#include "platform/types.h"

namespace nimbrel {

// `value` truncated toward zero, as every Double-to-Integer conversion of the game does.
// A value beyond the Integer range saturates at its end and NaN gives 0, so a wild clock
// reading can never make the conversion undefined.
platform::Integer TruncateTowardZero(platform::Double value);

// The full points of a right answer.
inline constexpr platform::Double kFullPoints = 20.0;

// Points of a right answer `elapsed` seconds after Start: 20 minus the time, truncated toward
// zero, with no lower bound (3.5 s gives 16, 20.5 s gives 0, 21.7 s gives -1).
platform::Integer AnswerPoints(platform::Double elapsed);

}  // namespace nimbrel
