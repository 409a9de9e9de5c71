// KarutaWindow::EndGame: titles the finished game, tells the player, and clears the table.
#include "platform/text.h"
#include "play/shogo_table.h"
#include "window/karuta_window.h"
#include "window/message_window.h"

namespace nimbrel {

namespace {

// Three lines joined by CR, with nothing after the last.
String GameOverMessage(Integer total, const String& title) {
  const String cr = platform::Chr(13);
  return "ゲーム終了です。" + cr + "あなたの総得点は" + platform::Str(total) + "です。" + cr +
         "あなたの称号は" + title + "です。";
}

}  // namespace

void KarutaWindow::EndGame() {
  Kaisu = 0;
  for (Integer i = 0; i <= 9; ++i) FudaCanvas(i)->SetBackdrop(nullptr);
  OdaiField()->SetText("");
  shogo = ShogoTable(TotalPoint);
  ::MessageWindow()->Message()->SetText(GameOverMessage(TotalPoint, shogo));
  ::MessageWindow()->Show();
  ShogoText()->SetText(shogo);
  TotalPoint = 0;
}

}  // namespace nimbrel
