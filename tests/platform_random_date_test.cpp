// Tests of Random.InRange (real and scripted draws) and of Date's clock (real and fake).
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/date.h"
#include "platform/exceptions.h"
#include "platform/random.h"

namespace {

using platform::Integer;
using platform::Random;

// Puts the real generator and the system clock back after each test.
class PlatformRandomDate : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::SetDrawSource({});
    platform::SetClockSource({});
  }
};

TEST_F(PlatformRandomDate, InRangeReachesBothBoundsOfASmallRange) {
  Random random;
  std::set<Integer> seen;
  for (int i = 0; i < 2000; ++i) {
    const Integer draw = random.InRange(0, 9);
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, 9);
    seen.insert(draw);
  }
  EXPECT_EQ(seen.size(), 10u);  // 0 and 9 included; missing one by chance is below 1e-80
}

TEST_F(PlatformRandomDate, InRangeHandlesSingleValueAndFullIntegerRanges) {
  Random random;
  EXPECT_EQ(random.InRange(7, 7), 7);
  EXPECT_EQ(random.InRange(-3, -3), -3);
  const Integer lowest = std::numeric_limits<Integer>::min();
  const Integer highest = std::numeric_limits<Integer>::max();
  std::set<Integer> seen;
  for (int i = 0; i < 8; ++i) seen.insert(random.InRange(lowest, highest));
  EXPECT_GT(seen.size(), 1u);
}

// Each press of Start makes a new generator: two generators must not deal the same sequence.
TEST_F(PlatformRandomDate, NewGeneratorsAreSeededApart) {
  Random first, second;
  std::vector<Integer> a, b;
  for (int i = 0; i < 4; ++i) {
    a.push_back(first.InRange(0, 1'000'000'000'000));
    b.push_back(second.InRange(0, 1'000'000'000'000));
  }
  EXPECT_NE(a, b);
}

TEST_F(PlatformRandomDate, InRangeRefusesMinAboveMax) {
  Random random;
  try {
    random.InRange(5, 4);
    FAIL() << "no exception";
  } catch (const platform::OutOfBoundsException& e) {
    EXPECT_NE(std::string(e.what()).find('5'), std::string::npos) << e.what();
  }
  // The bounds are checked before any script is asked.
  bool asked = false;
  platform::SetDrawSource([&](Integer, Integer) {
    asked = true;
    return Integer{0};
  });
  EXPECT_THROW(random.InRange(1, 0), platform::OutOfBoundsException);
  EXPECT_FALSE(asked);
}

TEST_F(PlatformRandomDate, ScriptedDrawsReplaceEveryGeneratorsDraws) {
  Random made_before;  // the script applies to generators made before it too
  std::vector<std::pair<Integer, Integer>> bounds;
  Integer next = 3;
  platform::SetDrawSource([&](Integer min, Integer max) {
    bounds.emplace_back(min, max);
    return next++;
  });
  Random made_after;
  EXPECT_EQ(made_before.InRange(0, 9), 3);
  EXPECT_EQ(made_after.InRange(1, 10), 4);
  EXPECT_EQ(made_before.InRange(5, 5), 5);
  const std::vector<std::pair<Integer, Integer>> want = {{0, 9}, {1, 10}, {5, 5}};
  EXPECT_EQ(bounds, want);

  platform::SetDrawSource({});
  const Integer draw = made_after.InRange(100, 101);
  EXPECT_TRUE(draw == 100 || draw == 101);
  EXPECT_EQ(bounds.size(), 3u);
}

// A script that returns a value outside the bounds is a broken test, not a draw to pass on.
TEST_F(PlatformRandomDate, ScriptedDrawOutsideTheBoundsIsRefusedAndNamed) {
  for (Integer bad : {Integer{-1}, Integer{10}, std::numeric_limits<Integer>::max()}) {
    platform::SetDrawSource([bad](Integer, Integer) { return bad; });
    Random random;
    try {
      random.InRange(0, 9);
      ADD_FAILURE() << "no exception for " << bad;
    } catch (const platform::OutOfBoundsException& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(bad)), std::string::npos) << e.what();
    }
  }
}

TEST_F(PlatformRandomDate, DateHoldsTheFakeClockReadingOfItsMaking) {
  platform::Double now = 100.25;
  platform::SetClockSource([&] { return now; });
  const platform::Date start;
  now = 103.75;
  const platform::Date click;
  EXPECT_EQ(start.TotalSeconds(), 100.25);  // read once, when made
  EXPECT_EQ(click.TotalSeconds() - start.TotalSeconds(), 3.5);
}

// The steady clock counts seconds: two Dates a real wait apart differ by that wait, read on a
// clock of the test's own before and after each Date is made. The bounds hold however long the
// machine takes between the readings; a clock in another unit or at another rate falls outside.
TEST_F(PlatformRandomDate, EmptyClockSourceRestoresTheSteadyClockInSeconds) {
  platform::SetClockSource([] { return -5.0; });
  ASSERT_EQ(platform::Date().TotalSeconds(), -5.0);
  platform::SetClockSource({});
  QElapsedTimer reference;
  reference.start();
  const auto seconds = [&reference] { return double(reference.nsecsElapsed()) / 1e9; };
  const double before_first = seconds();
  const platform::Date first;
  const double after_first = seconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  const double before_second = seconds();
  const platform::Date second;
  const double after_second = seconds();
  EXPECT_NE(first.TotalSeconds(), -5.0);
  const double slack = 0.002;  // rounding, and a clock slewed by time synchronisation
  EXPECT_GE(second.TotalSeconds() - first.TotalSeconds(), before_second - after_first - slack);
  EXPECT_LE(second.TotalSeconds() - first.TotalSeconds(), after_second - before_first + slack);
}

}  // namespace
