// The report's verdicts: a goal passes only on a figure that was measured and is within bounds.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/stats.h"
#include "support/verdict.h"

namespace {

using bench::Bound;
using bench::Row;

constexpr const char* kShown = "measured value";

Row Goal(std::optional<double> value, Bound bound, double limit) {
  return {"figure", value, kShown, bound, limit, "%.0f us"};
}

TEST(ReportVerdictTest, PassesOnlyMeasuredFiguresWithinTheirBound) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::optional<double> value;
    Bound bound;
    double limit;
    bool met;
    const char* measured;  // what the row shows as measured
  };
  const Case cases[] = {
      {std::nullopt, Bound::kAtMost, 50, false, "no samples"},  // once read as 0 us: a pass
      {std::nullopt, Bound::kBelow, 1, false, "no samples"},
      {0.0, Bound::kAtMost, 50, true, kShown},  // a measured zero is a figure like any other
      {50.0, Bound::kAtMost, 50, true, kShown},
      {50.001, Bound::kAtMost, 50, false, kShown},
      {0.999, Bound::kBelow, 1, true, kShown},
      {1.0, Bound::kBelow, 1, false, kShown},
      {nan, Bound::kAtMost, 1.3, false, "no samples"},  // 0 / 0: a ratio of two empty figures
      {inf, Bound::kAtMost, 1.3, false, kShown},
  };
  for (const Case& c : cases) {
    const Row row = Goal(c.value, c.bound, c.limit);
    SCOPED_TRACE(c.value ? std::to_string(*c.value) : "no samples");
    EXPECT_EQ(bench::Met(row), c.met);
    EXPECT_EQ(bench::Measured(row), c.measured);
  }
}

TEST(ReportVerdictTest, EmptySamplesGiveNoFigureAndAMissedRow) {
  const std::vector<double> none, some = {20.0, 22.0, 30.0};
  EXPECT_FALSE(bench::Median(none));
  EXPECT_FALSE(bench::Largest(none));
  // A ratio with either side empty has no pairs, hence no figure.
  EXPECT_FALSE(bench::Median(bench::PairRatios(some, none)));
  EXPECT_FALSE(bench::Median(bench::PairRatios(none, some)));

  const std::vector<Row> rows = {
      {"tick", bench::Median(some), "22 us", Bound::kAtMost, 50, "%.0f us"},
      {"press", bench::Median(none), "0.0 us", Bound::kAtMost, 50, "%.0f us"},
  };
  EXPECT_EQ(bench::Missed(rows), 1);
  const std::string table = bench::Table(rows);
  const auto line = [&table](const std::string& figure) {
    const auto start = table.find(figure);
    return start == std::string::npos ? std::string()
                                      : table.substr(start, table.find('\n', start) - start);
  };
  EXPECT_NE(line("tick").find("22 us"), std::string::npos) << table;
  EXPECT_NE(line("tick").find("PASS"), std::string::npos) << table;
  EXPECT_NE(line("press").find("no samples"), std::string::npos) << table;
  EXPECT_EQ(line("press").find("0.0 us"), std::string::npos) << table;
  EXPECT_NE(line("press").find("<= 50 us"), std::string::npos) << table;
  EXPECT_NE(line("press").find("MISS"), std::string::npos) << table;
}

TEST(ReportVerdictTest, OrderStatisticsAndPairRatios) {
  EXPECT_EQ(bench::Median({3.0}), 3.0);
  EXPECT_EQ(bench::Median({5.0, 1.0, 3.0}), 3.0);
  EXPECT_EQ(bench::Median({4.0, 1.0, 3.0, 2.0}), 2.5);
  EXPECT_EQ(bench::Quantile({4.0, 1.0, 3.0, 2.0, 5.0}, 0.25), 2.0);
  EXPECT_EQ(bench::Quantile({4.0, 1.0, 3.0, 2.0, 5.0}, 1.0), 5.0);
  // The busiest tenth, rounded up, is left out: one second of twenty, one of five.
  std::vector<double> seconds(19, 1.0);
  seconds.push_back(50.0);
  EXPECT_DOUBLE_EQ(*bench::TrimmedMean(seconds, 0.1), 1.0);
  EXPECT_DOUBLE_EQ(*bench::TrimmedMean({2.0, 4.0, 9.0, 3.0, 1.0}, 0.1), 2.5);
  EXPECT_DOUBLE_EQ(*bench::TrimmedMean({7.0}, 0.1), 7.0);
  EXPECT_FALSE(bench::TrimmedMean({}, 0.1));
  // Each ratio is of the runs taken together: the second pair ran on a machine twice as slow,
  // which the ratio of the two medians (x1.30 here) does not cancel.
  const std::vector<double> nimbrel = {12.0, 24.0, 13.0}, bare = {10.0, 20.0, 10.0};
  EXPECT_EQ(bench::PairRatios(nimbrel, bare), (std::vector<double>{1.2, 1.2, 1.3}));
  EXPECT_DOUBLE_EQ(*bench::Median(bench::PairRatios(nimbrel, bare)), 1.2);
}

}  // namespace
