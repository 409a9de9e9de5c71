// Tests of the one-second tick: the reveal counts whole seconds in characters, and the status
// fields are refreshed at every tick.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QtTest>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "play_fixture.h"

namespace nimbrel::testing {
namespace {

// The first n characters of a UTF-8 text, counted by Qt rather than by the platform's Left.
String FirstChars(const String& text, int n) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).left(n).toStdString();
}

using PromptRevealTest = PlayTest;

TEST_F(PromptRevealTest, EachWholeSecondShowsOneMoreCharacterOfThePrompt) {
  struct Case {
    Double elapsed;
    int shown;
    const char* time_text;
  };
  const Case cases[] = {{0.0, 0, "0"},  {0.7, 0, "0.7"}, {1.0, 1, "1"},
                        {1.2, 1, "1.2"}, {5.9, 5, "5.9"}, {14.99, 14, "14.99"}};
  PressWithPrompt(7);
  const Double start = now;
  const String prompt = w->OdaiString(w->OdaiNum);
  ASSERT_GT(prompt.size(), 30u * 3) << "a whole poem of 30 or more three-byte characters";
  for (const Case& c : cases) {
    now = start + c.elapsed;
    Tick();
    EXPECT_EQ(w->OdaiField()->Text(), FirstChars(prompt, c.shown)) << c.elapsed << " s";
    EXPECT_EQ(w->TimeField()->Text(), c.time_text);
    EXPECT_DOUBLE_EQ(w->OKtime, now);
    EXPECT_DOUBLE_EQ(w->MyTime, now - start);
  }
}

TEST_F(PromptRevealTest, TheIdeographicSpaceCountsAsOneCharacter) {
  PressWithPrompt(0);  // PoemNum 0: an upper phrase of 17 characters, then the space
  const String prompt = w->OdaiString(w->OdaiNum);
  const String space = "\xE3\x80\x80";
  const auto gap = prompt.find(space);
  ASSERT_NE(gap, String::npos);
  const int before_gap = static_cast<int>(gap / 3);  // every character is three bytes
  now += before_gap + 1.5;
  Tick();
  EXPECT_EQ(w->OdaiField()->Text(), prompt.substr(0, gap + space.size()));
}

TEST_F(PromptRevealTest, PastTheLastCharacterEveryTickShowsTheWholePrompt) {
  PressWithPrompt(5);
  const String prompt = w->OdaiString(w->OdaiNum);
  for (Double elapsed : {35.0, 36.0, 100.5, 1e6}) {
    now = w->StartTime + elapsed;
    Tick();
    EXPECT_EQ(w->OdaiField()->Text(), prompt) << elapsed << " s";
  }
}

TEST_F(PromptRevealTest, ATickOutsideARevealWritesOnlyTheStatusFields) {
  w->OdaiField()->SetText("typed by the player");
  w->TimeField()->SetText("x");
  w->ScoreFiled()->SetText("y");
  w->TotalScoreField()->SetText("z");
  w->MyTimer()->SetPeriod(400);
  now += 12.0;
  Tick();
  EXPECT_EQ(w->OdaiField()->Text(), "typed by the player");
  EXPECT_EQ(w->TimeField()->Text(), "0");
  EXPECT_EQ(w->ScoreFiled()->Text(), "0");
  EXPECT_EQ(w->TotalScoreField()->Text(), "0");
  EXPECT_EQ(w->OKtime, 0.0);
  EXPECT_EQ(w->MyTime, 0.0);
  EXPECT_EQ(w->MyTimer()->Period(), 400) << "only a revealing tick sets the period";
}

TEST_F(PromptRevealTest, ARevealingTickSetsThePeriodBackTo1000) {
  PressWithPrompt(1);
  w->MyTimer()->SetPeriod(250);
  now += 1.5;
  Tick();
  EXPECT_EQ(w->MyTimer()->Period(), 1000);
}

TEST_F(PromptRevealTest, AfterAClickTicksKeepTheClickTimeAndTheWholePrompt) {
  PressWithPrompt(2);
  now += 3.5;
  Click(2);
  const String prompt = w->OdaiString(w->OdaiNum);
  for (int later = 1; later <= 3; ++later) {
    now += 1.0;
    w->TimeField()->SetText("typed");
    w->ScoreFiled()->SetText("typed");
    Tick();
    EXPECT_EQ(w->OdaiField()->Text(), prompt);
    EXPECT_EQ(w->TimeField()->Text(), "3.5");
    EXPECT_EQ(w->ScoreFiled()->Text(), "16");
    EXPECT_EQ(w->TotalScoreField()->Text(), "16");
    EXPECT_DOUBLE_EQ(w->MyTime, 3.5);
  }
  // The first tick after the next press measures from that press.
  now += 10.0;
  PressWithPrompt(2);
  now += 2.25;
  Tick();
  EXPECT_EQ(w->TimeField()->Text(), "2.25");
  EXPECT_EQ(w->OdaiField()->Text(), FirstChars(w->OdaiString(w->OdaiNum), 2));
}

TEST_F(PromptRevealTest, TheTickAfterAGameEndShowsTheTotalBackAtZero) {
  for (int round = 1; round <= 10; ++round) {
    PressWithPrompt(0);
    now += 1.0;
    Click(0);  // 19 points each
  }
  EXPECT_EQ(w->TotalScoreField()->Text(), "190") << "the game end leaves the field as it was";
  EXPECT_EQ(w->TotalPoint, 0);
  Tick();
  EXPECT_EQ(w->TotalScoreField()->Text(), "0");
  EXPECT_EQ(w->ScoreFiled()->Text(), "19");
  EXPECT_EQ(w->TimeField()->Text(), "1");
}

// The one test on the real clock and the real timer, as a player plays: every other test here
// drives a fake clock. Each tick's reading is pinned between two readings of a clock of the test's
// own, taken just before and just after the turn of the event loop that ran the tick, and just
// before and after the click on Start. Those bounds hold however late the machine runs a tick, so
// a busy machine cannot fail the test; a clock that runs fast or slow, by more than a fraction of
// a per cent, falls outside them.
TEST_F(PromptRevealTest, OnTheRealClockEachTickShowsTheSecondsSinceStartAndThatManyCharacters) {
  platform::SetClockSource({});
  QElapsedTimer reference;
  reference.start();
  const auto seconds = [&reference] { return double(reference.nsecsElapsed()) / 1e9; };
  // Both clocks are the system's monotonic clock, read through different code: allow for their
  // rounding and for a clock slewed by time synchronisation (at most 0.05 %).
  constexpr Double kSlack = 0.005;

  const Double before_press = seconds();
  QTest::mouseClick(WidgetOf(*w->StartButton()), Qt::LeftButton);
  const Double after_press = seconds();
  ASSERT_TRUE(w->GameStarted) << "the click pressed Start";
  const String prompt = w->OdaiString(w->OdaiNum);

  int ticks = 0;
  String shown_time = w->TimeField()->Text();
  Double my_time = 0;
  // Until a tick at least a second after the press has shown a character, at most 10 s.
  while (my_time < 1.0 && seconds() < after_press + 10.0) {
    const Double before_turn = seconds();
    QCoreApplication::processEvents();
    const Double after_turn = seconds();
    if (w->TimeField()->Text() != shown_time) {
      shown_time = w->TimeField()->Text();
      ++ticks;
      SCOPED_TRACE("tick " + std::to_string(ticks) + " showing " + shown_time);
      my_time = QString::fromStdString(shown_time).toDouble();
      EXPECT_GE(my_time, before_turn - after_press - kSlack);
      EXPECT_LE(my_time, after_turn - before_press + kSlack);
      EXPECT_EQ(w->OdaiField()->Text(), FirstChars(prompt, int(my_time)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(my_time, 1.0) << "no tick a second after the press within 10 s; " << ticks
                          << " tick(s) seen";
}

}  // namespace
}  // namespace nimbrel::testing
