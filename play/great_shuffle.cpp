// The refill and the four-phase shuffle of Great; scripted games rely on the exact draw order.
#include "play/great_shuffle.h"

namespace nimbrel {

namespace {

using platform::Integer;

enum class Along { kRows, kColumns };

struct Phase {
  Along along;
  Integer limit_min;
  Integer limit_max;
};

constexpr Phase kPhases[] = {
    {Along::kRows, 9, 19},
    {Along::kColumns, 9, 19},
    {Along::kRows, 1, 9},
    {Along::kColumns, 1, 9},
};

// Exchanges the elements at p and q of `great` by way of `gto`, in the order the game has always
// used: GTO(q) = Great(p); GTO(p) = Great(q); Great(q) = GTO(q); Great(p) = GTO(p).
void Exchange(PoemMatrix& great, PoemMatrix& gto, Integer p_row, Integer p_col, Integer q_row,
              Integer q_col) {
  gto(q_row, q_col) = great(p_row, p_col);
  gto(p_row, p_col) = great(q_row, q_col);
  great(q_row, q_col) = gto(q_row, q_col);
  great(p_row, p_col) = gto(p_row, p_col);
}

void RunPhase(const Phase& phase, PoemMatrix& great, PoemMatrix& gto, platform::Random& r) {
  Integer c = 0;
  for (;;) {
    const Integer t = r.InRange(phase.limit_min, phase.limit_max);
    if (t < c) return;  // the draw that ends the phase is spent
    for (Integer j = 0; j <= 9; ++j) {
      const Integer u = r.InRange(0, 9);
      const Integer v = (u + 1) % 10;
      if (phase.along == Along::kRows) {
        Exchange(great, gto, j, u, j, v);
      } else {
        Exchange(great, gto, u, j, v, j);
      }
    }
    c += 2;
  }
}

}  // namespace

void RefillGreat(PoemMatrix& great) {
  for (Integer i = 0; i <= 99; ++i) great(i / 10, i % 10) = i;
}

void ShuffleGreat(PoemMatrix& great, PoemMatrix& gto, platform::Random& r) {
  for (const Phase& phase : kPhases) RunPhase(phase, great, gto, r);
}

}  // namespace nimbrel
