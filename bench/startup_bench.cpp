// Start-up benchmark: time from process start to the main window's first painted frame, and peak
// memory, for Nimbrel and for a bare Qt window (bare_window), side by side with their ratios.
//
// Usage: startup_bench [RUNS]   (default 10 pairs of runs, one of each back to back; medians, and
// the medians of the pairs' ratios, are printed)
// The children run on the display in $DISPLAY when there is one (e.g. under xvfb-run);
// QT_QPA_PLATFORM, when set, wins. Otherwise they run on a private Xvfb started for them, or on
// Qt's offscreen platform when Xvfb cannot be started. The line printed says which.
//
// Each child is started by this program and prints the CLOCK_MONOTONIC time at which its first
// frame was painted; the parent subtracts the time at which it spawned the child, and reads the
// child's peak resident set from wait4. Run as `startup_bench --first-paint`, this program is the
// Nimbrel child: the real start-up with a watch for the first paint. (The report program gives
// the same figure with the memory after a whole game; this one measures start-up alone.) A child
// that passes its deadline is killed and named on standard error, and there are no figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "support/child_process.h"
#include "support/display.h"
#include "support/nimbrel_child.h"
#include "support/startup_pairs.h"
#include "support/stats.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--first-paint") == 0) {
    return bench::RunNimbrel(argc, argv, [](long long first_paint_ns) {
      std::printf("%lld\n", first_paint_ns);
      std::fflush(stdout);
      platform::Quit();
    });
  }

  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 10;
  bench::ChildDisplays displays;
  displays.UseForStartup();
  const std::string self = bench::SelfPath();
  const bench::StartupSide nimbrel = {{self, "--first-paint"}, bench::PrintedTime};
  const bench::StartupSide bare = {{bench::FolderOf(self) + "/bare_window"}, bench::PrintedTime};
  const auto [nimbrel_runs, bare_runs] = bench::RunStartupPairs(nimbrel, bare, runs);
  if (nimbrel_runs.first_paint_ms.empty()) {
    std::fprintf(stderr, "no start-up figures: a run passed its deadline\n");
    return 1;
  }

  // Otherwise every list holds `runs` samples (at least one), so every median is there.
  const auto& [nimbrel_ms, nimbrel_mib] = nimbrel_runs;
  const auto& [bare_ms, bare_mib] = bare_runs;
  const double nm = *bench::Median(nimbrel_ms), nr = *bench::Median(nimbrel_mib);
  const double bm = *bench::Median(bare_ms), br = *bench::Median(bare_mib);
  const double ratio_ms = *bench::Median(bench::PairRatios(nimbrel_ms, bare_ms));
  const double ratio_mib = *bench::Median(bench::PairRatios(nimbrel_mib, bare_mib));
  std::printf("start-up to first painted frame and peak memory, %d pairs of runs, medians "
              "(Qt platform: %s)\n", runs, displays.StartupPlatform().c_str());
  std::printf("%-22s %18s %16s\n", "", "first paint (ms)", "peak RSS (MiB)");
  std::printf("%-22s %18.1f %16.1f\n", "Nimbrel", nm, nr);
  std::printf("%-22s %18.1f %16.1f\n", "bare Qt window", bm, br);
  std::printf("%-22s %18.2f %16.2f\n", "ratio Nimbrel / bare", ratio_ms, ratio_mib);
  return 0;
}
