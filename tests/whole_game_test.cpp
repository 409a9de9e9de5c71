// A whole game of ten rounds played through the real widgets: the Start button and the cards are
// clicked with QTest, the clock is fake and the draws are scripted, and after every step the
// state, every status field, the verdict, the prompt and at the end the dialog are checked.
#include <QPoint>
#include <QString>
#include <QWidget>
#include <QtTest>

#include <string>

#include <gtest/gtest.h>

#include "play_fixture.h"

namespace nimbrel::testing {
namespace {

String FirstChars(const String& text, int n) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).left(n).toStdString();
}

class WholeGameTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Ticks are fired by hand at chosen moments of the fake clock; a real tick in between would
    // only repeat one, but it would make the steps depend on the wall clock.
    w->MyTimer()->SetEnabled(false);
  }

  void ClickStart(Integer prompt) {
    prompt_slot = prompt;
    draws_this_press = 0;
    QTest::mouseClick(WidgetOf(*w->StartButton()), Qt::LeftButton);
    prompt_slot.reset();
  }
  void ClickCard(Integer slot, QPoint where = QPoint(35, 80)) {
    QTest::mouseClick(WidgetOf(*w->FudaCanvas(slot)), Qt::LeftButton, Qt::NoModifier, where);
  }

  void ExpectFields(const char* points, const char* total, const char* time, const char* round,
                    const char* high, const char* title) {
    EXPECT_EQ(w->ScoreFiled()->Text(), points);
    EXPECT_EQ(w->TotalScoreField()->Text(), total);
    EXPECT_EQ(w->TimeField()->Text(), time);
    EXPECT_EQ(w->KaisuField()->Text(), round);
    EXPECT_EQ(w->HighScoreField()->Text(), high);
    EXPECT_EQ(w->ShogoText()->Text(), title);
  }
};

TEST_F(WholeGameTest, TenRoundsScoredJudgedAndTitled) {
  struct Round {
    Integer prompt;   // the slot the prompt is drawn at
    Integer clicked;  // the slot clicked
    Double seconds;   // time of the click after Start
    Integer points, total, high;
    const char* time_text;
  };
  const Round rounds[] = {
      {3, 3, 2.0, 18, 18, 18, "2"},      {0, 5, 4.25, 0, 18, 18, "4.25"},
      {9, 9, 0.4, 19, 37, 37, "0.4"},    {5, 5, 19.6, 0, 37, 37, "19.6"},
      {2, 2, 21.7, -1, 36, 37, "21.7"},  {7, 7, 1.0, 19, 55, 55, "1"},
      {4, 4, 3.5, 16, 71, 71, "3.5"},    {1, 0, 6.0, 0, 71, 71, "6"},
      {8, 8, 5.9, 14, 85, 85, "5.9"},    {6, 6, 2.5, 17, 102, 102, "2.5"},
  };

  ExpectFields("0", "0", "", "0", "0", "なし");
  Integer number = 0;
  for (const Round& r : rounds) {
    ++number;
    SCOPED_TRACE("round " + std::to_string(number));
    const String prev_points = w->ScoreFiled()->Text();
    const String prev_total = w->TotalScoreField()->Text();
    const String prev_time = w->TimeField()->Text();
    const String prev_high = w->HighScoreField()->Text();

    // Whole-second starts keep every elapsed time exact, so no truncation sees a float residue.
    now = 1000.0 * static_cast<Double>(number);
    const Double start = now;
    ClickStart(r.prompt);
    ASSERT_EQ(w->Kaisu, number);
    for (Integer k = 0; k <= 9; ++k) ASSERT_EQ(w->FudaNum(k), 10 * (number - 1) + k);
    ASSERT_EQ(w->OdaiNum, w->FudaNum(r.prompt));
    const String prompt = w->OdaiString(w->OdaiNum);
    EXPECT_FALSE(w->Label1()->Visible());
    EXPECT_EQ(w->OdaiField()->Text(), "");
    ExpectFields(prev_points.c_str(), prev_total.c_str(), prev_time.c_str(),
                 std::to_string(number).c_str(), prev_high.c_str(), "なし");

    now = start + 0.7;
    w->MyTimer()->Fire();
    EXPECT_EQ(w->OdaiField()->Text(), "");
    EXPECT_EQ(w->TimeField()->Text(), "0.7");
    if (r.seconds > 1.2) {
      now = start + 1.2;
      w->MyTimer()->Fire();
      EXPECT_EQ(w->OdaiField()->Text(), FirstChars(prompt, 1));
    }

    // A click on the rim of a mat, outside its card, reaches no handler.
    QTest::mouseClick(WidgetOf(*w->CardCanvas(r.clicked)), Qt::LeftButton, Qt::NoModifier,
                      QPoint(2, 2));
    EXPECT_FALSE(w->OkClick);

    now = start + r.seconds;
    ClickCard(r.clicked, number % 2 ? QPoint(35, 80) : QPoint(1, 158));
    const bool right = r.clicked == r.prompt;
    EXPECT_EQ(w->Seikai, right);
    EXPECT_EQ(w->MyPoint, r.points);
    EXPECT_EQ(w->HighScore, r.high);
    EXPECT_EQ(w->Label1()->Text(), right ? "正解" : "ハズレ");
    EXPECT_TRUE(w->Label1()->Visible());
    const String total = std::to_string(r.total);
    const String high = std::to_string(r.high);
    const String points = std::to_string(r.points);
    if (number < 10) {
      EXPECT_EQ(w->TotalPoint, r.total);
      EXPECT_EQ(w->OdaiField()->Text(), prompt);
      ExpectFields(points.c_str(), total.c_str(), r.time_text, std::to_string(number).c_str(),
                   high.c_str(), "なし");

      // A second click, on the right card this time, changes nothing.
      now += 1.0;
      ClickCard(r.prompt);
      EXPECT_EQ(w->MyPoint, r.points);
      EXPECT_EQ(w->TotalPoint, r.total);
      EXPECT_EQ(w->Label1()->Text(), right ? "正解" : "ハズレ");

      // The next tick keeps the click's time and the whole prompt.
      now += 1.0;
      w->MyTimer()->Fire();
      EXPECT_EQ(w->OdaiField()->Text(), prompt);
      ExpectFields(points.c_str(), total.c_str(), r.time_text, std::to_string(number).c_str(),
                   high.c_str(), "なし");
    } else {
      // The tenth answer: scored and shown first, then the game ends.
      EXPECT_EQ(w->TotalPoint, 0);
      EXPECT_EQ(w->Kaisu, 0);
      EXPECT_EQ(w->OdaiField()->Text(), "");
      ExpectFields(points.c_str(), total.c_str(), r.time_text, "10", high.c_str(), "中納言");
    }
  }

  auto dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_EQ(dialog->Message()->Text(),
            "ゲーム終了です。\rあなたの総得点は102です。\rあなたの称号は中納言です。");
  for (Integer i = 0; i <= 9; ++i) EXPECT_EQ(w->FudaCanvas(i)->Backdrop(), nullptr);

  // The tick after the end shows the new game's total; the next press starts round 1.
  w->MyTimer()->Fire();
  ExpectFields("17", "0", "2.5", "10", "102", "中納言");
  now += 100.0;
  ClickStart(0);
  EXPECT_EQ(w->KaisuField()->Text(), "1");
  EXPECT_EQ(w->TotalPoint, 0);
  EXPECT_EQ(OpenDialog(), dialog) << "the dialog stays open beside the new game";
}

}  // namespace
}  // namespace nimbrel::testing
