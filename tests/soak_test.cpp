// Soak test: a long run of random presses, clicks, ticks and dialog closes on the real main window,
// with the game's invariants checked after every event against a small model of the rules.
//
// Everything random comes from one generator with a fixed seed, printed at the start: the events,
// where the clicks land, how far the fake clock moves, and the game's own draws (the deal and the
// prompt). A failure names the event, so a run can be replayed exactly.
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QtTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "play_fixture.h"

namespace nimbrel::testing {
namespace {

constexpr std::uint64_t kSeed = 0x4e696d6272656cULL;
constexpr long kEvents = 100000;
// How often the window is drawn (grabbed, which paints every control at once), so that the
// canvases' Paint handlers run now and then as they would under the event loop.
constexpr long kPaintEvery = 500;

enum class Event { kStart, kCard, kMatRim, kTick, kOK, kCloseButton };

const char* NameOf(Event e) {
  switch (e) {
    case Event::kStart:
      return "press of Start";
    case Event::kCard:
      return "click on a card";
    case Event::kMatRim:
      return "click on a mat's rim";
    case Event::kTick:
      return "tick";
    case Event::kOK:
      return "OK of the dialog";
    case Event::kCloseButton:
      return "close button of the dialog";
  }
  return "?";
}

// What the rules say the state should be, kept apart from the window's own arithmetic.
struct Model {
  bool dealt = false;       // a round has been dealt since the window opened
  bool answered = false;    // the current round's click has been judged
  Integer kaisu = 0;
  Integer total = 0;        // sum of the points scored since the last end of a game
  Integer high = 0;
  Double start = 0.0;       // fake clock at the last press of Start
  Integer game_ends = 0;
  String last_message;      // the message the last game end should show
};

String GameOverMessage(Integer total, const String& title) {
  return "ゲーム終了です。\rあなたの総得点は" + std::to_string(total) + "です。\rあなたの称号は" +
         title + "です。";
}

class SoakTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Ticks come only from the run, at its own moments of the fake clock.
    w->MyTimer()->SetEnabled(false);
    script = [this](Integer min, Integer max) {
      return std::uniform_int_distribution<Integer>(min, max)(rng);
    };
    unhandled_at_start = platform::UnhandledCount();
    for (Integer i = 0; i <= 9; ++i) {
      QWidget* card = WidgetOf(*w->FudaCanvas(i));
      QWidget* mat = WidgetOf(*w->CardCanvas(i));
      ASSERT_TRUE(card && mat);
      // The card lies inside its mat; the rim is the part of the mat that it leaves bare.
      card_in_mat[static_cast<std::size_t>(i)] =
          QRect(card->mapTo(mat, QPoint(0, 0)), card->size());
      ASSERT_TRUE(mat->rect().contains(card_in_mat[static_cast<std::size_t>(i)]));
      ASSERT_NE(mat->rect(), card_in_mat[static_cast<std::size_t>(i)]) << "a mat with no rim";
    }
  }

  Integer Between(Integer lo, Integer hi) {
    return std::uniform_int_distribution<Integer>(lo, hi)(rng);
  }

  Event NextEvent() {
    // Weights: Start, card, mat rim, tick, OK, close button. OK and the close button only while
    // a dialog is open.
    static std::discrete_distribution<int> with_dialog({18, 24, 8, 40, 5, 5});
    static std::discrete_distribution<int> without_dialog({18, 24, 8, 40, 0, 0});
    return static_cast<Event>(OpenDialog() ? with_dialog(rng) : without_dialog(rng));
  }

  // A game end as the model sees it: the dialog shows the total, which starts again at 0.
  void ModelGameEnd() {
    static const std::array<std::pair<Integer, const char*>, 10> ladder = {{
        {170, "大歌聖"}, {160, "歌聖"}, {150, "六歌仙"}, {140, "三十六歌仙"}, {130, "左大臣"},
        {120, "右大臣"}, {110, "大納言"}, {80, "中納言"}, {70, "さきもり"}, {40, "さきもり"}}};
    String title = "詠み人知らず";
    for (const auto& [bound, name] : ladder)
      if (model.total >= bound) {
        title = name;
        break;
      }
    model.last_message = GameOverMessage(model.total, title);
    model.total = 0;
    model.kaisu = 0;
    ++model.game_ends;
  }

  void PressStart() {
    draws_this_press = 0;
    if (model.kaisu >= 10) ModelGameEnd();
    model.kaisu += 1;
    model.dealt = true;
    model.answered = false;
    model.start = now;
    QTest::mouseClick(WidgetOf(*w->StartButton()), Qt::LeftButton);
  }

  void ClickCard() {
    const Integer slot = Between(0, 9);
    const QPoint at(static_cast<int>(Between(0, 69)), static_cast<int>(Between(0, 159)));
    if (model.dealt && !model.answered) {
      model.answered = true;
      const Double elapsed = now - model.start;
      const bool right = w->FudaNum(slot) == w->OdaiNum;
      const Integer points = right ? static_cast<Integer>(std::trunc(20.0 - elapsed)) : 0;
      model.total += points;
      if (model.total >= model.high) model.high = model.total;
      if (model.kaisu >= 10) ModelGameEnd();
    }
    QTest::mouseClick(WidgetOf(*w->FudaCanvas(slot)), Qt::LeftButton, Qt::NoModifier, at);
  }

  void ClickMatRim() {
    const Integer slot = Between(0, 9);
    QWidget* mat = WidgetOf(*w->CardCanvas(slot));
    const QRect card = card_in_mat[static_cast<std::size_t>(slot)];
    QPoint at;
    do {
      at = QPoint(static_cast<int>(Between(0, mat->width() - 1)),
                  static_cast<int>(Between(0, mat->height() - 1)));
    } while (card.contains(at));
    QTest::mouseClick(mat, Qt::LeftButton, Qt::NoModifier, at);
  }

  void Tick() {
    // Mostly a second or so, as the real timer goes; now and then a long wait, which makes a
    // right answer score below zero.
    const bool long_wait = Between(0, 19) == 0;
    now += std::uniform_real_distribution<Double>(0.0, long_wait ? 40.0 : 2.5)(rng);
    w->MyTimer()->Fire();
  }

  void CloseDialog(bool with_ok) {
    auto dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    if (with_ok) {
      dialog->OKButton()->Press();
    } else {
      QCloseEvent close;
      QApplication::sendEvent(TopOf(*dialog), &close);
    }
    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Every visible top-level window but the main one is the one open dialog.
  ::testing::AssertionResult AtMostOneDialog() const {
    const auto dialog = OpenDialog();
    QWidget* main_top = TopOf(*w);
    int others = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top == main_top || !top->isVisible()) continue;
      ++others;
      if (!dialog || top != TopOf(*dialog))
        return ::testing::AssertionFailure() << "a visible window that is not the open dialog";
    }
    if (others > 1) return ::testing::AssertionFailure() << others << " dialogs on the screen";
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult Invariants(Event event) const {
    auto fail = [] { return ::testing::AssertionFailure(); };
    if (platform::UnhandledCount() != unhandled_at_start)
      return fail() << "an exception reached the default report";
    if (w->Kaisu < 0 || w->Kaisu > 10) return fail() << "Kaisu " << w->Kaisu << " outside 0..10";
    if (w->Kaisu != model.kaisu)
      return fail() << "Kaisu " << w->Kaisu << ", the rounds counted say " << model.kaisu;
    if (event == Event::kStart) {
      std::array<bool, 100> seen{};
      for (Integer v : w->Great) {
        if (v < 0 || v > 99 || seen[static_cast<std::size_t>(v)])
          return fail() << "Great is not a permutation of 0..99 after the deal (" << v << ")";
        seen[static_cast<std::size_t>(v)] = true;
      }
    }
    if (model.dealt) {
      bool prompt_dealt = false;
      for (Integer i = 0; i <= 9; ++i) {
        for (Integer j = 0; j < i; ++j)
          if (w->FudaNum(i) == w->FudaNum(j))
            return fail() << "slots " << j << " and " << i << " hold the same card";
        prompt_dealt = prompt_dealt || w->FudaNum(i) == w->OdaiNum;
      }
      if (!prompt_dealt) return fail() << "the prompt " << w->OdaiNum << " is not on the table";
    }
    if (w->TotalPoint != model.total)
      return fail() << "TotalPoint " << w->TotalPoint << ", the points scored since the last "
                    << "game end sum to " << model.total;
    if (w->HighScore != model.high)
      return fail() << "HighScore " << w->HighScore << ", expected " << model.high;
    if (w->GameStarted && event == Event::kTick) {
      const QString prompt = QString::fromStdString(w->OdaiString(w->OdaiNum));
      const auto shown = static_cast<qsizetype>(std::trunc(now - model.start));
      if (QString::fromStdString(w->OdaiField()->Text()) != prompt.left(shown))
        return fail() << "the prompt field does not show the first " << shown << " characters";
    }
    if (auto result = AtMostOneDialog(); !result) return result;
    if (model.game_ends > game_ends_seen) {
      const auto dialog = OpenDialog();
      if (!dialog || !dialog->IsVisible()) return fail() << "a game ended and no dialog shows it";
      if (dialog->Message()->Text() != model.last_message)
        return fail() << "the dialog says \"" << dialog->Message()->Text() << "\", expected \""
                      << model.last_message << "\"";
    }
    return ::testing::AssertionSuccess();
  }

  std::mt19937_64 rng{kSeed};
  Model model;
  Integer high_seen = 0;
  Integer game_ends_seen = 0;
  Integer unhandled_at_start = 0;
  std::array<QRect, 10> card_in_mat;
};

TEST_F(SoakTest, RandomEventsKeepEveryInvariantOfTheGame) {
  std::printf("[ soak     ] %ld events from seed 0x%llx\n", kEvents,
              static_cast<unsigned long long>(kSeed));
  std::array<long, 6> counts{};
  for (long i = 1; i <= kEvents; ++i) {
    const Event event = NextEvent();
    ++counts[static_cast<std::size_t>(event)];
    switch (event) {
      case Event::kStart:
        PressStart();
        break;
      case Event::kCard:
        ClickCard();
        break;
      case Event::kMatRim:
        ClickMatRim();
        break;
      case Event::kTick:
        Tick();
        break;
      case Event::kOK:
      case Event::kCloseButton:
        ASSERT_NO_FATAL_FAILURE(CloseDialog(event == Event::kOK));
        game_ends_seen = model.game_ends;  // that dialog has been read; closed, it may go
        break;
    }
    if (i % kPaintEvery == 0) TopOf(*w)->grab();
    ASSERT_TRUE(Invariants(event)) << "after event " << i << " of seed 0x" << std::hex << kSeed
                                   << std::dec << ", a " << NameOf(event);
    if (w->HighScore < high_seen) FAIL() << "the high score fell at event " << i;
    high_seen = w->HighScore;
  }
  std::printf("[ soak     ] %ld presses, %ld card clicks, %ld rim clicks, %ld ticks, %ld OK, "
              "%ld close buttons; %lld games ended\n",
              counts[0], counts[1], counts[2], counts[3], counts[4], counts[5],
              static_cast<long long>(model.game_ends));
  // The run has to reach what it is meant to exercise.
  EXPECT_GT(model.game_ends, 10);
  EXPECT_GT(counts[4] + counts[5], 0);
}

}  // namespace
}  // namespace nimbrel::testing
