// The refill and the four-phase shuffle of the 10-by-10 matrix that a press of Start deals from.
#pragma once

#include "platform/array.h"
#include "platform/random.h"
#include "platform/types.h"

namespace nimbrel {

using PoemMatrix = platform::Matrix<platform::Integer, 10, 10>;

// Puts PoemNum i at (i div 10, i mod 10): row a holds 10a .. 10a+9 from left to right.
void RefillGreat(PoemMatrix& great);

// Shuffles `great` in four phases, exchanging neighbours (9 pairs with 0) within rows, then
// columns, then rows, then columns; every exchange passes through `gto` at the same two
// positions. Each phase draws its pass limit from `r` before every pass (9..19 for the first
// two phases, 1..9 for the last two) and ends when the limit is below its pass counter, which
// rises by 2 a pass; a pass draws ten positions 0..9. So a shuffle draws 11 per pass plus 4,
// 136 to 334 numbers, in that order. `great` stays a permutation of what it held, also when a
// draw fails: the exception of r.InRange passes on with the shuffle part done.
void ShuffleGreat(PoemMatrix& great, PoemMatrix& gto, platform::Random& r);

}  // namespace nimbrel
