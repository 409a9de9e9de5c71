// Start-up runs of two programs side by side.
#include "support/startup_pairs.h"

namespace bench {

StartupPairs RunStartupPairs(const StartupSide& a, const StartupSide& b, int pairs,
                             double deadline_seconds) {
  // The first run of each only warms the file cache.
  if (RunChild(a.command, deadline_seconds).timed_out ||
      RunChild(b.command, deadline_seconds).timed_out)
    return {};
  StartupPairs samples;
  for (int i = 0; i < pairs; ++i) {
    for (int k = 0; k < 2; ++k) {
      const bool a_turn = (i + k) % 2 == 0;
      const StartupSide& side = a_turn ? a : b;
      const ChildResult run = RunChild(side.command, deadline_seconds);
      if (run.timed_out) return {};
      StartupSamples& taken = a_turn ? samples.a : samples.b;
      taken.first_paint_ms.push_back(
          (side.first_paint_ns(run.output) - static_cast<double>(run.started_ns)) / 1e6);
      taken.peak_mib.push_back(run.peak_mib);
    }
  }
  return samples;
}

}  // namespace bench
