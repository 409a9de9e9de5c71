// Tests of a press of Start: the refill, the four-phase shuffle and its draws, the deal, the prompt.
#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random.h"
#include "play/great_shuffle.h"
#include "play_fixture.h"

namespace nimbrel::testing {
namespace {

using Bounds = std::pair<Integer, Integer>;

// The bounds of every draw of one press whose phases make the given numbers of passes.
std::vector<Bounds> ExpectedDraws(std::array<int, 4> passes) {
  const std::array<Bounds, 4> limits{{{9, 19}, {9, 19}, {1, 9}, {1, 9}}};
  std::vector<Bounds> out;
  for (int phase = 0; phase < 4; ++phase) {
    for (int pass = 0; pass < passes[phase]; ++pass) {
      out.push_back(limits[phase]);
      for (int j = 0; j < 10; ++j) out.emplace_back(0, 9);
    }
    out.push_back(limits[phase]);  // the draw that ends the phase
  }
  out.emplace_back(0, 9);  // the prompt
  return out;
}

bool IsPermutationOf0To99(const PoemMatrix& m) {
  std::vector<Integer> values(m.begin(), m.end());
  std::sort(values.begin(), values.end());
  for (Integer i = 0; i <= 99; ++i)
    if (values[static_cast<std::size_t>(i)] != i) return false;
  return true;
}

std::vector<Integer> Dealt(const KarutaWindow& w) { return {w.FudaNum.begin(), w.FudaNum.end()}; }

using RoundStartTest = PlayTest;

TEST_F(RoundStartTest, LowerBoundDrawsMake137DrawsInPhaseOrderAndDealTheRefilledRow) {
  Press();
  EXPECT_EQ(draws, ExpectedDraws({5, 5, 1, 1}));
  ASSERT_EQ(draws.size(), static_cast<std::size_t>(kLowerBoundDraws));

  PoemMatrix refilled;
  RefillGreat(refilled);
  EXPECT_EQ(w->Great, refilled);
  EXPECT_EQ(Dealt(*w), (std::vector<Integer>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(w->OdaiNum, 0);  // slot 0's card
}

TEST_F(RoundStartTest, UpperBoundDrawsMake335DrawsAndSwapTheOuterRowsAndColumns) {
  script = [](Integer, Integer max) { return max; };
  Press();
  EXPECT_EQ(draws, ExpectedDraws({10, 10, 5, 5}));
  ASSERT_EQ(draws.size(), static_cast<std::size_t>(kUpperBoundDraws));

  // Columns 0 and 9 exchanged, then rows 0 and 9.
  for (Integer row = 0; row <= 9; ++row) {
    for (Integer col = 0; col <= 9; ++col) {
      const Integer r = row == 0 ? 9 : row == 9 ? 0 : row;
      const Integer c = col == 0 ? 9 : col == 9 ? 0 : col;
      EXPECT_EQ(w->Great(row, col), 10 * r + c) << "at (" << row << ", " << col << ")";
    }
  }
  EXPECT_EQ(Dealt(*w), (std::vector<Integer>{99, 91, 92, 93, 94, 95, 96, 97, 98, 90}));
  EXPECT_EQ(w->OdaiNum, 90);  // slot 9's card
}

TEST_F(RoundStartTest, LowerBoundDrawsDealRowKaisuMinusOneOfEachGame) {
  for (Integer round = 1; round <= 10; ++round) {
    Press();
    ASSERT_EQ(w->Kaisu, round);
    EXPECT_EQ(w->KaisuField()->Text(), std::to_string(round));
    for (Integer k = 0; k <= 9; ++k) EXPECT_EQ(w->FudaNum(k), 10 * (round - 1) + k);
    EXPECT_EQ(w->OdaiNum, 10 * (round - 1));
  }
  EXPECT_EQ(OpenDialog(), nullptr) << "a press up to round 10 ends no game";
}

TEST_F(RoundStartTest, PressResetsTheRoundButLeavesTheScoresAlone) {
  PressWithPrompt(4);
  now += 2.5;
  Click(4);
  w->TimeField()->SetText("typed");
  const Integer points = w->MyPoint, total = w->TotalPoint, high = w->HighScore;
  const Double my_time = w->MyTime, ok_time = w->OKtime;
  const String verdict = w->Label1()->Text();

  now += 7.0;
  Press();
  EXPECT_FALSE(w->Label1()->Visible());
  EXPECT_FALSE(w->OkClick);
  EXPECT_TRUE(w->GameStarted);
  EXPECT_EQ(w->OdaiField()->Text(), "");
  EXPECT_DOUBLE_EQ(w->StartTime, now);
  EXPECT_EQ(w->Kaisu, 2);
  EXPECT_EQ(w->KaisuField()->Text(), "2");

  EXPECT_EQ(w->MyPoint, points);
  EXPECT_EQ(w->TotalPoint, total);
  EXPECT_EQ(w->HighScore, high);
  EXPECT_EQ(w->MyTime, my_time);
  EXPECT_EQ(w->OKtime, ok_time);
  EXPECT_EQ(w->Label1()->Text(), verdict);
  EXPECT_EQ(w->TimeField()->Text(), "typed") << "the next tick, not the press, rewrites the time";
}

TEST_F(RoundStartTest, TwoPressesWithoutAClickCountTwoRoundsAndRestartTheReveal) {
  PressWithPrompt(3);
  now += 4.2;
  Tick();
  ASSERT_NE(w->OdaiField()->Text(), "");

  now += 1.0;
  PressWithPrompt(6);
  EXPECT_EQ(w->Kaisu, 2);
  EXPECT_EQ(w->OdaiField()->Text(), "");
  EXPECT_DOUBLE_EQ(w->StartTime, now);
  EXPECT_EQ(w->OdaiNum, w->FudaNum(6));
  for (Integer k = 0; k <= 9; ++k) EXPECT_EQ(w->FudaNum(k), 10 + k);
  EXPECT_EQ(w->TotalPoint, 0) << "an unanswered round scores nothing";
}

TEST_F(RoundStartTest, PressAfterAnUnansweredTenthRoundEndsThatGameThenDealsRoundOne) {
  for (int round = 1; round <= 9; ++round) {
    PressWithPrompt(2);
    now += 3.5;
    Click(2);  // 16 points each
  }
  PressWithPrompt(2);  // the tenth round, left unanswered
  ASSERT_EQ(w->Kaisu, 10);
  ASSERT_EQ(w->TotalPoint, 144);

  now += 30.0;
  Press();
  auto dialog = OpenDialog();
  ASSERT_TRUE(dialog) << "the game that ended is told in the dialog";
  EXPECT_EQ(dialog->Message()->Text(),
            "ゲーム終了です。\rあなたの総得点は144です。\rあなたの称号は三十六歌仙です。");
  EXPECT_EQ(w->ShogoText()->Text(), "三十六歌仙");
  EXPECT_EQ(w->Kaisu, 1);
  EXPECT_EQ(w->KaisuField()->Text(), "1");
  EXPECT_EQ(w->TotalPoint, 0);
  EXPECT_EQ(w->HighScore, 144);
  for (Integer k = 0; k <= 9; ++k) {
    EXPECT_EQ(w->FudaNum(k), k) << "round 1 deals row 0";
    EXPECT_NE(w->FudaCanvas(k)->Backdrop(), nullptr) << "slot " << k << " shows its new card";
  }
  Tick();
  EXPECT_EQ(w->TotalScoreField()->Text(), "0");
}

// Any generator: whatever the draws, a press deals ten different cards, the prompt is one of
// them, and Great holds every PoemNum once.
TEST_F(RoundStartTest, EveryDealIsTenDifferentCardsWithThePromptAmongThem) {
  for (std::uint32_t seed : {1u, 7u, 42u, 2024u, 99991u}) {
    std::mt19937 engine(seed);
    script = [&engine](Integer min, Integer max) {
      return min + static_cast<Integer>(engine() % static_cast<std::uint32_t>(max - min + 1));
    };
    for (int press = 0; press < 12; ++press) {
      draws.clear();
      Press();
      ASSERT_TRUE(IsPermutationOf0To99(w->Great)) << "seed " << seed;
      const std::vector<Integer> dealt = Dealt(*w);
      EXPECT_EQ(std::set<Integer>(dealt.begin(), dealt.end()).size(), 10u);
      EXPECT_NE(std::find(dealt.begin(), dealt.end(), w->OdaiNum), dealt.end());
      for (Integer k = 0; k <= 9; ++k) EXPECT_EQ(w->FudaNum(k), w->Great(w->Kaisu - 1, k));
      EXPECT_GE(draws.size(), static_cast<std::size_t>(kLowerBoundDraws));
      EXPECT_LE(draws.size(), static_cast<std::size_t>(kUpperBoundDraws));
      EXPECT_EQ(draws.front(), Bounds(9, 19));
      EXPECT_EQ(draws.back(), Bounds(0, 9));
    }
  }
}

TEST_F(RoundStartTest, TheRealGeneratorDealsSoundRounds) {
  platform::SetDrawSource({});
  for (int press = 0; press < 25; ++press) {
    Press();
    ASSERT_TRUE(IsPermutationOf0To99(w->Great));
    const std::vector<Integer> dealt = Dealt(*w);
    EXPECT_EQ(std::set<Integer>(dealt.begin(), dealt.end()).size(), 10u);
    EXPECT_NE(std::find(dealt.begin(), dealt.end(), w->OdaiNum), dealt.end());
  }
}

// The exchange goes through GTO at the same two positions: after a shuffle whose last pass
// swapped (u, j) and (u+1, j), GTO holds the swapped values there.
TEST(GreatShuffleTest, EachExchangeLeavesItsTwoValuesInGtoAtTheSamePositions) {
  PoemMatrix great, gto;
  RefillGreat(great);
  platform::SetDrawSource([](Integer min, Integer) { return min; });
  platform::Random r;
  ShuffleGreat(great, gto, r);
  platform::SetDrawSource({});
  // Under lower-bound draws every exchange is of positions 0 and 1, an even number of times per
  // row and column, so Great ends refilled, and GTO holds the last exchange of each column j
  // (phase 4): GTO(1, j) = Great(0, j) before it, GTO(0, j) = Great(1, j) before it.
  PoemMatrix refilled;
  RefillGreat(refilled);
  EXPECT_EQ(great, refilled);
  for (Integer j = 0; j <= 9; ++j) {
    EXPECT_EQ(gto(1, j), 10 + j) << "GTO(q) took Great(p), which held row 1's value";
    EXPECT_EQ(gto(0, j), j);
  }
}

}  // namespace
}  // namespace nimbrel::testing
