// The main window's opening: the starting game state, the prompt texts, the fonts, and the first
// texts of four status fields.
#include "platform/text.h"
#include "window/karuta_window.h"

namespace nimbrel {

void KarutaWindow::Event_Open() {
  // The design size is 560 by 562; the window opens at 570 by 510, height first.
  SetHeight(510);
  SetWidth(570);
  MyPoint = 0;
  TotalPoint = 0;
  HighScore = 0;
  OkClick = false;
  MyFont = "平成明朝";
  Kaisu = 0;
  shogo = "なし";
  ShogoText()->SetText(shogo);
  for (Integer i = 0; i <= 49; ++i) OdaiString(i) = ListBox1()->List(i);
  for (Integer i = 50; i <= 99; ++i) OdaiString(i) = ListBox3()->List(i - 50);
  // The family changes; each control keeps its design size.
  OdaiField()->SetTextFont(MyFont);
  StartButton()->SetTextFont(MyFont);
  StaticText1()->SetTextFont(MyFont);
  StaticText2()->SetTextFont(MyFont);
}

// Each field shows a value that is 0 both in a new window and after Event_Open, so these may run
// before or after it.
void KarutaWindow::ScoreFiled_Open(platform::TextField& sender) {
  sender.SetText(platform::Str(MyPoint));
}

void KarutaWindow::TotalScoreField_Open(platform::TextField& sender) {
  sender.SetText(platform::Str(TotalPoint));
}

// Goes through the accessor rather than the sender, as the design has it.
void KarutaWindow::KaisuField_Open(platform::TextField& /*sender*/) {
  KaisuField()->SetText(platform::Str(Kaisu));
}

void KarutaWindow::HighScoreField_Open(platform::TextField& sender) {
  sender.SetText(platform::Str(HighScore));
}

}  // namespace nimbrel
