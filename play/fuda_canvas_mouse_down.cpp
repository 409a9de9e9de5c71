// KarutaWindow::FudaCanvas_MouseDown: judges and scores the first click on a card in a round.
#include "platform/date.h"
#include "platform/text.h"
#include "play/answer_points.h"
#include "window/karuta_window.h"

namespace nimbrel {

namespace {

constexpr Integer kLastRound = 10;

}  // namespace

bool KarutaWindow::FudaCanvas_MouseDown(platform::Canvas& sender, Integer /*x*/,
                                        Integer /*y*/) {
  // A click is the one handler that never lets a failure out: whatever fails stops the handling
  // at that step, and what is done stays done.
  try {
    if (OkClick) return false;
    // Before the first deal there is no prompt: judging would call any card right and score
    // 20 minus the raw clock reading into the next game's total.
    if (!round_dealt_) return false;

    const Integer i = sender.Index();
    Seikai = (OdaiNum == FudaNum(i));
    OkClick = true;
    OKtime = platform::Date().TotalSeconds();
    MyTime = OKtime - StartTime;
    OdaiField()->SetText(OdaiString(OdaiNum));
    GameStarted = false;

    if (Seikai) {
      Label1()->SetText("正解");
      Label1()->SetVisible(true);
      MyPoint = AnswerPoints(MyTime);
    } else {
      Label1()->SetText("ハズレ");
      Label1()->SetVisible(true);
      MyPoint = 0;
    }

    TimeField()->SetText(platform::Str(MyTime));
    ScoreFiled()->SetText(platform::Str(MyPoint));
    TotalPoint = TotalPoint + MyPoint;
    TotalScoreField()->SetText(platform::Str(TotalPoint));
    if (TotalPoint >= HighScore) {
      HighScore = TotalPoint;
      HighScoreField()->SetText(platform::Str(HighScore));
    }
    if (Kaisu >= kLastRound) EndGame();
  } catch (...) {
    // Dropped on purpose: the player sees no error from a click.
  }
  return false;
}

}  // namespace nimbrel
