// KarutaWindow::StartButton_Action: a press of Start ends a finished game and deals a new round.
#include <cassert>

#include "platform/date.h"
#include "platform/random.h"
#include "platform/text.h"
#include "play/great_shuffle.h"
#include "window/karuta_window.h"

namespace nimbrel {

namespace {

// Debug builds check what every deal promises: Great holds each PoemNum once, and the prompt is
// one of the ten cards on the table.
[[maybe_unused]] bool DealIsSound(const PoemMatrix& great,
                                  const platform::Array<Integer, 10>& fuda_num, Integer odai_num) {
  bool seen[100] = {};
  for (Integer value : great) {
    if (value < 0 || value > 99 || seen[value]) return false;
    seen[value] = true;
  }
  for (Integer card : fuda_num) {
    if (card == odai_num) return true;
  }
  return false;
}

}  // namespace

void KarutaWindow::StartButton_Action(platform::PushButton& /*sender*/) {
  // Every draw of the press, the shuffle's and the prompt's, comes from this one generator.
  platform::Random R;
  platform::Date D;

  Label1()->SetVisible(false);
  OkClick = false;
  OdaiField()->SetText("");
  GameStarted = true;
  StartTime = D.TotalSeconds();

  // The tenth round was left unanswered: close that game, and this press opens the next.
  if (Kaisu >= 10) EndGame();

  Kaisu += 1;
  KaisuField()->SetText(platform::Str(Kaisu));

  RefillGreat(Great);
  ShuffleGreat(Great, GTO, R);

  for (Integer k = 0; k <= 9; ++k) {
    FudaNum(k) = Great(Kaisu - 1, k);
    Fuda(k);
  }

  OdaiNum = FudaNum(R.InRange(0, 9));
  round_dealt_ = true;
  assert(DealIsSound(Great, FudaNum, OdaiNum));
}

}  // namespace nimbrel
