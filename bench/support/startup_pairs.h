// Start-up runs of two programs side by side, in pairs whose ratios cancel the drift of a shared
// machine's load.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace bench {

// One side of the pairs: its command, and the CLOCK_MONOTONIC time (ns) of its first painted
// frame as read from what its child printed.
struct StartupSide {
  std::vector<std::string> command;
  std::function<double(const std::string& output)> first_paint_ns;
};

// The time of a child that prints nothing else (bare_window, startup_bench's own child).
inline double PrintedTime(const std::string& output) { return std::atof(output.c_str()); }

// Each side's samples: the i-th of each list comes from pair i.
struct StartupSamples {
  std::vector<double> first_paint_ms;  // from the parent's spawn to the end of the first paint
  std::vector<double> peak_mib;        // peak resident set over the whole run
};

struct StartupPairs {
  StartupSamples a, b;
};

// Runs each side once to warm the file cache, then `pairs` pairs: one run of each, back to back,
// which goes first alternating from pair to pair, so that neither always follows the other. A run
// that passes its deadline ends the pairs with no samples on either side: a program that hangs
// has no start-up figure, and more runs would only hang again.
StartupPairs RunStartupPairs(const StartupSide& a, const StartupSide& b, int pairs,
                             double deadline_seconds = kStartupDeadlineSeconds);

}  // namespace bench
