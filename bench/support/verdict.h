// The report's goals and their verdicts. A goal is met only by a figure that was measured: with no
// samples there is nothing to compare, and the row says so and counts as missed.
#pragma once

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace bench {

enum class Bound { kAtMost, kBelow };

struct Row {
  std::string figure;
  std::optional<double> value;  // in the goal's unit; none when nothing was measured
  std::string shown;            // the value as printed, with its details
  Bound bound = Bound::kAtMost;
  double limit = 0;
  const char* unit = "%g";      // printf format of one number in the goal's unit, e.g. "%.0f us"
};

inline constexpr const char* kNoSamples = "no samples";

// Not a number (a ratio of two empty figures, say) is no measurement either.
inline bool Met(const Row& row) {
  if (!row.value || std::isnan(*row.value)) return false;
  return row.bound == Bound::kAtMost ? *row.value <= row.limit : *row.value < row.limit;
}

inline std::string Measured(const Row& row) {
  return row.value && !std::isnan(*row.value) ? row.shown : kNoSamples;
}

inline std::string GoalText(const Row& row) {
  char limit[64];
  std::snprintf(limit, sizeof limit, row.unit, row.limit);
  return (row.bound == Bound::kAtMost ? "<= " : "< ") + std::string(limit);
}

// The table of goals, one line each, with PASS or MISS.
inline std::string Table(const std::vector<Row>& rows) {
  std::string text;
  char line[512];
  std::snprintf(line, sizeof line, "%-52s %-28s %-10s\n", "figure", "measured", "goal");
  text += line;
  for (const Row& row : rows) {
    std::snprintf(line, sizeof line, "%-52s %-28s %-10s %s\n", row.figure.c_str(),
                  Measured(row).c_str(), GoalText(row).c_str(), Met(row) ? "PASS" : "MISS");
    text += line;
  }
  return text;
}

inline int Missed(const std::vector<Row>& rows) {
  int missed = 0;
  for (const Row& row : rows) missed += Met(row) ? 0 : 1;
  return missed;
}

}  // namespace bench
