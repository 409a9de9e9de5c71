// Tests of the end of a game: the title ladder, the three-line message, the dialog, and what is
// cleared and what is kept.
#include <QApplication>
#include <QImage>
#include <QPalette>

#include <limits>

#include <gtest/gtest.h>

#include "platform/push_button.h"
#include "play/shogo_table.h"
#include "play_fixture.h"

namespace nimbrel::testing {
namespace {

// Each rung is checked at its bound and one below it, and the Integer extremes show that totals
// far outside the ladder still land on the top or bottom title without overflowing.
TEST(ShogoTableTest, TheFirstRungWhoseBoundTheTotalReachesGivesTheTitle) {
  const struct {
    Integer total;
    const char* title;
  } cases[] = {
      {std::numeric_limits<Integer>::max(), "大歌聖"},
      {171, "大歌聖"},
      {170, "大歌聖"},
      {169, "歌聖"},
      {160, "歌聖"},
      {159, "六歌仙"},
      {150, "六歌仙"},
      {149, "三十六歌仙"},
      {140, "三十六歌仙"},
      {139, "左大臣"},
      {130, "左大臣"},
      {129, "右大臣"},
      {120, "右大臣"},
      {119, "大納言"},
      {110, "大納言"},
      {109, "中納言"},  // no rung at 100 or 90
      {80, "中納言"},
      {79, "さきもり"},
      {70, "さきもり"},
      {69, "さきもり"},  // no rung at 60 or 50; 40 gives the same title as 70
      {40, "さきもり"},
      {39, "詠み人知らず"},
      {0, "詠み人知らず"},
      {-1, "詠み人知らず"},
      {std::numeric_limits<Integer>::min(), "詠み人知らず"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShogoTable(c.total), c.title) << "total " << c.total;
}

class EndGameTest : public PlayTest {
 protected:
  // A game of ten answered rounds whose points add up to `total` (16 each, the rest in the last).
  void PlayGameTo(Integer total) {
    // Each round presses Start with the prompt on slot 1, then moves the fake clock on by 20 minus
    // the points wanted before clicking; for a total of 150 the last round wants 150 - 144 = 6, so
    // the clock moves 14.
    for (int round = 1; round <= 10; ++round) {
      PressWithPrompt(1);
      const Integer want = round < 10 ? 16 : total - 9 * 16;
      now += 20.0 - static_cast<Double>(want);
      Click(1);
    }
  }
};

// The fields are set directly rather than played to, so EndGame formats 123, which falls on the
// 120 rung and gives 右大臣.
TEST_F(EndGameTest, TheMessageIsThreeLinesJoinedByCrWithTheTotalAndTheTitle) {
  w->TotalPoint = 123;
  w->Kaisu = 10;
  w->EndGame();
  auto dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_EQ(dialog->Message()->Text(),
            "ゲーム終了です。\r"
            "あなたの総得点は123です。\r"
            "あなたの称号は右大臣です。");
  EXPECT_EQ(w->shogo, "右大臣");
  EXPECT_EQ(w->ShogoText()->Text(), "右大臣");
  EXPECT_EQ(w->TotalPoint, 0) << "the message showed the total before it went back to 0";
  EXPECT_EQ(w->Kaisu, 0);
}

// At -25 the total is below every bound, so the bottom title follows.
TEST_F(EndGameTest, ANegativeTotalIsWrittenWithItsSign) {
  w->TotalPoint = -25;
  w->EndGame();
  ASSERT_TRUE(OpenDialog());
  EXPECT_EQ(OpenDialog()->Message()->Text(),
            "ゲーム終了です。\rあなたの総得点は-25です。\rあなたの称号は詠み人知らずです。");
}

TEST_F(EndGameTest, TheTableIsClearedWhileTheLastDealAndTheOtherFieldsAreKept) {
  // Ten presses with lower-bound draws deal 90..99 in the last round, and the prompt on slot 1
  // makes OdaiNum 91; the last round's 6 points show in the score field.
  PlayGameTo(150);
  EXPECT_EQ(w->shogo, "六歌仙");
  EXPECT_EQ(w->ShogoText()->Text(), "六歌仙");
  for (Integer i = 0; i <= 9; ++i) {
    EXPECT_EQ(w->FudaCanvas(i)->Backdrop(), nullptr) << "card " << i;
    EXPECT_NE(w->CardCanvas(i)->Backdrop(), nullptr) << "mat " << i;
    EXPECT_EQ(w->FudaNum(i), 90 + i) << "the last deal stays";
  }
  EXPECT_EQ(w->OdaiNum, 91);
  EXPECT_EQ(w->OdaiField()->Text(), "");
  EXPECT_EQ(w->KaisuField()->Text(), "10");
  EXPECT_EQ(w->TotalScoreField()->Text(), "150");
  EXPECT_EQ(w->ScoreFiled()->Text(), "6");
  EXPECT_EQ(w->HighScore, 150);
  EXPECT_EQ(w->HighScoreField()->Text(), "150");
  EXPECT_EQ(w->Label1()->Text(), "正解");
  EXPECT_TRUE(w->Label1()->Visible());
}

// The second game's 100 lies between the 80 and 110 rungs, so the title changes to 中納言, while the
// high score stays at the first game's 150.
TEST_F(EndGameTest, TheHighScoreOutlivesTheGame) {
  PlayGameTo(150);
  PlayGameTo(100);
  EXPECT_EQ(w->HighScore, 150);
  EXPECT_EQ(w->HighScoreField()->Text(), "150");
  EXPECT_EQ(w->ShogoText()->Text(), "中納言");
}

// 170 is the lowest total for the top title and 40 the lowest for さきもり.
TEST_F(EndGameTest, ASecondGameEndWithTheDialogOpenReusesItWithTheNewMessage) {
  PlayGameTo(170);
  auto first = OpenDialog();
  ASSERT_TRUE(first);
  PlayGameTo(40);
  auto second = OpenDialog();
  EXPECT_EQ(second, first) << "one dialog, not two";
  EXPECT_EQ(second->Message()->Text(),
            "ゲーム終了です。\rあなたの総得点は40です。\rあなたの称号はさきもりです。");
}

// Pressing OK only schedules the dialog's deletion; flushing the deferred deletes is needed before
// OpenDialog can report that none is open.
TEST_F(EndGameTest, AfterOkTheNextGameEndOpensAFreshDialogWithTheNewMessage) {
  PlayGameTo(160);
  auto first = OpenDialog();
  ASSERT_TRUE(first);
  first->OKButton()->Press();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenDialog(), nullptr);
  // 79 is one below the 80 rung, so the fresh dialog names さきもり.
  PlayGameTo(79);
  auto second = OpenDialog();
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->IsVisible());
  EXPECT_EQ(second->Message()->Text(),
            "ゲーム終了です。\rあなたの総得点は79です。\rあなたの称号はさきもりです。");
  // Its design asks for no background colour: the dialog shows the style's own, not the white
  // that its design names, nor the main window's orange.
  const QImage shot = TopOf(*second)->grab().toImage();
  // The colours are compared by name, so only the red, green and blue channels must match.
  EXPECT_EQ(shot.pixelColor(5, 5).name().toStdString(),
            QApplication::palette().color(QPalette::Window).name().toStdString());
}

}  // namespace
}  // namespace nimbrel::testing
