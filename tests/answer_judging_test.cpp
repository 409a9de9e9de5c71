// Tests of a click on a card: the verdict, the points for the time taken, the total, the high
// score, the one judged click per round, the game end, and what a click before any deal does.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "play/answer_points.h"
#include "play_fixture.h"

namespace nimbrel::testing {
namespace {

// Each case runs 20 minus the time through truncation toward zero. 0.4 s gives 19.6 and so 19.
// 19.6 s gives 0.4 and so 0. 21.7 s gives -1.7 and so -1, since the cut goes toward zero, not
// down. 45 s gives -25.
TEST(AnswerPointsTest, PointsAre20MinusTheTimeTruncatedTowardZeroWithNoLowerBound) {
  const struct {
    Double elapsed;
    Integer points;
  } cases[] = {{0.0, 20}, {0.4, 19}, {1.0, 19}, {3.5, 16}, {19.6, 0},
               {20.0, 0}, {20.5, 0}, {21.0, -1}, {21.7, -1}, {45.0, -25}};
  for (const auto& c : cases) EXPECT_EQ(AnswerPoints(c.elapsed), c.points) << c.elapsed << " s";
}

// -0.9 truncates to 0 and -1.9 to -1. 1e300 and infinity reach the kHigh test and saturate at max,
// and -1e300 at min. NaN is caught before both tests and gives 0.
TEST(AnswerPointsTest, TruncationSaturatesOutsideTheIntegerRangeAndTakesNaNAsZero) {
  using Limits = std::numeric_limits<Integer>;
  EXPECT_EQ(TruncateTowardZero(-0.9), 0);
  EXPECT_EQ(TruncateTowardZero(-1.9), -1);
  EXPECT_EQ(TruncateTowardZero(1e300), Limits::max());
  EXPECT_EQ(TruncateTowardZero(-1e300), Limits::min());
  EXPECT_EQ(TruncateTowardZero(std::numeric_limits<Double>::infinity()), Limits::max());
  EXPECT_EQ(TruncateTowardZero(std::nan("")), 0);
}

using AnswerJudgingTest = PlayTest;

// A right click 3.5 s after the deal takes MyTime 3.5, and AnswerPoints gives 20 - 3.5 = 16.5,
// truncated to 16. The total of 16 is at least the high score before it, so the high score and its
// field both take 16.
TEST_F(AnswerJudgingTest, ARightClickShowsTheVerdictThePromptAndScoresItsSpeed) {
  PressWithPrompt(6);
  now += 3.5;
  // The handler returns false on every path, judged or not.
  EXPECT_FALSE(Click(6));
  EXPECT_TRUE(w->Seikai);
  EXPECT_TRUE(w->OkClick);
  EXPECT_FALSE(w->GameStarted);
  EXPECT_EQ(w->Label1()->Text(), "正解");
  EXPECT_TRUE(w->Label1()->Visible());
  EXPECT_EQ(w->OdaiField()->Text(), w->OdaiString(w->OdaiNum));
  EXPECT_DOUBLE_EQ(w->OKtime, now);
  EXPECT_DOUBLE_EQ(w->MyTime, 3.5);
  EXPECT_EQ(w->MyPoint, 16);
  EXPECT_EQ(w->TotalPoint, 16);
  EXPECT_EQ(w->HighScore, 16);
  EXPECT_EQ(w->TimeField()->Text(), "3.5");
  EXPECT_EQ(w->ScoreFiled()->Text(), "16");
  EXPECT_EQ(w->TotalScoreField()->Text(), "16");
  EXPECT_EQ(w->HighScoreField()->Text(), "16");
}

// A wrong click still sets MyTime and shows the whole prompt, but MyPoint is 0 and the total stays
// 0. Since 0 >= 0, the high-score branch runs anyway and rewrites its field.
TEST_F(AnswerJudgingTest, AWrongClickShowsHazureScoresNothingAndStillShowsPromptAndTime) {
  PressWithPrompt(6);
  now += 2.75;
  w->HighScoreField()->SetText("stale");  // the field shows 0 from the opening on
  EXPECT_FALSE(Click(3));
  EXPECT_FALSE(w->Seikai);
  EXPECT_EQ(w->Label1()->Text(), "ハズレ");
  EXPECT_TRUE(w->Label1()->Visible());
  EXPECT_EQ(w->OdaiField()->Text(), w->OdaiString(w->OdaiNum));
  EXPECT_EQ(w->TimeField()->Text(), "2.75");
  EXPECT_EQ(w->MyPoint, 0);
  EXPECT_EQ(w->ScoreFiled()->Text(), "0");
  EXPECT_EQ(w->TotalPoint, 0);
  EXPECT_EQ(w->HighScoreField()->Text(), "0") << "a total of 0 reaches a high score of 0 and shows";
}

// The first round scores 20 - 4 = 16. The second comes 21.7 s late and scores 20 - 21.7 = -1.7,
// truncated to -1. The total falls to 15, and 15 >= 16 fails, so the high score stays 16.
TEST_F(AnswerJudgingTest, ASlowRightClickScoresBelowZeroAndLowersTheTotal) {
  PressWithPrompt(1);
  now += 4.0;
  Click(1);  // 16
  PressWithPrompt(1);
  now += 21.7;
  Click(1);
  EXPECT_EQ(w->Label1()->Text(), "正解");
  EXPECT_EQ(w->MyPoint, -1);
  EXPECT_EQ(w->ScoreFiled()->Text(), "-1");
  EXPECT_EQ(w->TotalPoint, 15);
  EXPECT_EQ(w->TotalScoreField()->Text(), "15");
  EXPECT_EQ(w->HighScore, 16) << "a lower total never lowers the high score";
  EXPECT_EQ(w->HighScoreField()->Text(), "16");
}

// The first click sets OkClick, so every later click of the round returns at the top. MyTime stays
// 1.5 though the clock moves on 1 s, and no slot is judged again.
TEST_F(AnswerJudgingTest, OnlyTheFirstClickOfARoundIsJudged) {
  PressWithPrompt(4);
  now += 1.5;
  Click(WrongSlot());
  const Double my_time = w->MyTime;
  now += 1.0;
  for (Integer slot = 0; slot <= 9; ++slot) EXPECT_FALSE(Click(slot));
  EXPECT_FALSE(w->Seikai);
  EXPECT_EQ(w->Label1()->Text(), "ハズレ");
  EXPECT_EQ(w->MyTime, my_time);
  EXPECT_EQ(w->TimeField()->Text(), "1.5");
  EXPECT_EQ(w->MyPoint, 0);
  EXPECT_EQ(w->TotalPoint, 0);
  EXPECT_EQ(w->Kaisu, 1);
}

// The first round scores 20 - 10 = 10, so total and high score are both 10. A wrong click leaves
// the total at 10, equal to the high score, and the >= test writes the field anew. A right click
// at 25 s scores -5, giving a total of 5, which is below 10 and leaves the field alone.
TEST_F(AnswerJudgingTest, ATotalEqualToTheHighScoreRewritesItAndALowerOneLeavesIt) {
  PressWithPrompt(0);
  now += 10.0;
  Click(0);  // 10: total 10, high 10
  PressWithPrompt(0);
  now += 1.0;
  Click(WrongSlot());  // 0: total 10 equals high 10
  EXPECT_EQ(w->HighScore, 10);
  w->HighScoreField()->SetText("stale");
  PressWithPrompt(0);
  now += 1.0;
  Click(WrongSlot());  // equal again: the field is written anew
  EXPECT_EQ(w->HighScoreField()->Text(), "10");

  PressWithPrompt(0);
  now += 25.0;
  w->HighScoreField()->SetText("kept");
  Click(0);  // -5: total 5 < 10
  EXPECT_EQ(w->TotalPoint, 5);
  EXPECT_EQ(w->HighScore, 10);
  EXPECT_EQ(w->HighScoreField()->Text(), "kept");
}

// Nine rounds at 2 s score 18 each, 162 in all, and the tenth at 6 s scores 14, making 176. Kaisu
// is then 10, so EndGame runs after the fields are written. The score fields keep 14 and 176,
// while Kaisu, TotalPoint and the prompt are cleared. 176 reaches the 170 rung.
TEST_F(AnswerJudgingTest, TheAnswerOfTheTenthRoundScoresThenEndsTheGame) {
  for (int round = 1; round <= 9; ++round) {
    PressWithPrompt(5);
    now += 2.0;
    Click(5);  // 18 each: 162
  }
  PressWithPrompt(5);
  now += 6.0;
  Click(5);  // 14: 176
  EXPECT_EQ(w->ScoreFiled()->Text(), "14");
  EXPECT_EQ(w->TotalScoreField()->Text(), "176");
  EXPECT_EQ(w->TimeField()->Text(), "6");
  EXPECT_EQ(w->HighScore, 176);
  EXPECT_EQ(w->HighScoreField()->Text(), "176");
  EXPECT_EQ(w->Kaisu, 0);
  EXPECT_EQ(w->TotalPoint, 0);
  EXPECT_EQ(w->OdaiField()->Text(), "") << "the game end empties the prompt the click showed";
  auto dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  // The three lines are joined by CR, with nothing after the last.
  EXPECT_EQ(dialog->Message()->Text(),
            "ゲーム終了です。\rあなたの総得点は176です。\rあなたの称号は大歌聖です。");
}

// The mended fault: before the first deal there is no prompt; judging would call the click
// right and score 20 minus the raw clock reading into the first game's total.
TEST_F(AnswerJudgingTest, AClickBeforeTheFirstStartIsIgnored) {
  // round_dealt_ is still false, so each click returns before OkClick, MyTime or any field is
  // touched, and this large clock reading reaches no total.
  now = 123456.0;
  w->HighScoreField()->SetText("untouched");
  for (Integer slot : {0, 5, 9}) EXPECT_FALSE(Click(slot));
  EXPECT_FALSE(w->OkClick);
  EXPECT_FALSE(w->Label1()->Visible());
  EXPECT_EQ(w->OdaiField()->Text(), "");
  EXPECT_EQ(w->MyPoint, 0);
  EXPECT_EQ(w->TotalPoint, 0);
  EXPECT_EQ(w->MyTime, 0.0);
  EXPECT_EQ(w->HighScoreField()->Text(), "untouched");

  // The first real deal scores 20 - 0.5 = 19.5, truncated to 19.
  PressWithPrompt(8);
  now += 0.5;
  Click(8);
  EXPECT_EQ(w->MyPoint, 19);
  EXPECT_EQ(w->TotalPoint, 19) << "the first game starts from 0";
}

TEST_F(AnswerJudgingTest, AFailureWhileHandlingAClickIsDroppedAndTheStepsBeforeItStay) {
  PressWithPrompt(3);
  // A card canvas whose index lies outside the ten slots: reading its FudaNum fails.
  auto stray = w->NewControl<platform::Canvas>();
  stray->SetIndex(42);
  bool result = true;
  // The failure is swallowed by the handler's catch-all before OkClick is set, and the return
  // after the catch still gives false.
  EXPECT_NO_THROW(result = w->FudaCanvas_MouseDown(*stray, 0, 0));
  EXPECT_FALSE(result);
  EXPECT_FALSE(w->OkClick) << "handling stopped before the click was marked";
  EXPECT_FALSE(w->Label1()->Visible());
  now += 1.0;
  // OkClick is still false, so the round stays open: 1 s after the deal the click scores 20 - 1 =
  // 19.
  Click(3);
  EXPECT_EQ(w->MyPoint, 19) << "the round can still be answered";
}

}  // namespace
}  // namespace nimbrel::testing
