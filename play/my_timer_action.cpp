// KarutaWindow::MyTimer_Action: each tick reveals one more character a second and refreshes the
// time, points and total fields.
#include "platform/date.h"
#include "platform/text.h"
#include "play/answer_points.h"
#include "window/karuta_window.h"

namespace nimbrel {

void KarutaWindow::MyTimer_Action(platform::Timer& sender) {
  if (GameStarted) {
    OKtime = platform::Date().TotalSeconds();
    MyTime = OKtime - StartTime;
    const Integer shown = TruncateTowardZero(MyTime);
    // Left counts characters: each kana and the ideographic space is one, whatever its bytes.
    OdaiField()->SetText(platform::Left(OdaiString(OdaiNum), shown));
    sender.SetPeriod(1000);
  }
  TimeField()->SetText(platform::Str(MyTime));
  ScoreFiled()->SetText(platform::Str(MyPoint));
  TotalScoreField()->SetText(platform::Str(TotalPoint));
}

}  // namespace nimbrel
