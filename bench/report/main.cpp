// report: every speed and memory goal, measured in one run and printed next to its goal.
//
// Usage: report [RUNS] [IDLE_SECONDS]   (defaults 100 and 20)
//   - start-up to the first painted frame, and peak memory after a whole game that deals all 100
//     faces, against a bare Qt window of the same size with one Japanese label (bare_window):
//     RUNS pairs of runs, one of each back to back; the median of the pairs' ratios;
//   - a press of Start (handler: every picture cached; ten faces not yet loaded) and the time
//     from the click to the end of the frame that shows the ten faces; a timer tick's handler:
//     medians over three runs of the rounds child;
//   - the real program left idle: its CPU time in each of IDLE_SECONDS seconds, from its CPU-time
//     clock, after two seconds for its start-up to settle; the mean without the busiest tenth.
// A child that passes its deadline is killed and named on standard error; its figures have no
// samples, and the report goes on.
// The children run on the display in $DISPLAY when there is one (e.g. under xvfb-run);
// QT_QPA_PLATFORM, when set, wins. Otherwise the start-up runs go to a private Xvfb started for
// them and the others to Qt's offscreen platform (all of them when Xvfb cannot be started). The
// first line says which. A figure with no samples misses its goal; the exit status is 1 when any
// goal is missed.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "report/children.h"
#include "support/child_process.h"
#include "support/display.h"
#include "support/startup_pairs.h"
#include "support/stats.h"
#include "support/verdict.h"

namespace {

using Samples = std::map<std::string, std::vector<double>>;
using Figure = std::optional<double>;

constexpr int kRoundsRuns = 3;
// A rounds child ends in some 0.3 s offscreen and 0.5 s on Xvfb, 1.3 s under the sanitizers or
// beside twice as many busy loops as cores: a minute only stops a hang.
constexpr double kRoundsDeadlineSeconds = 60;
constexpr double kSettleSeconds = 2.0;

// Lines of "name value value ..." into their samples.
void Collect(const std::string& output, Samples& samples) {
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    double value = 0;
    while (fields >> value) samples[name].push_back(value);
  }
}

double FirstValue(const std::string& output, const std::string& name) {
  Samples samples;
  Collect(output, samples);
  const auto it = samples.find(name);
  if (it == samples.end() || it->second.empty()) {
    std::fprintf(stderr, "a child printed no %s:\n%s", name.c_str(), output.c_str());
    std::exit(1);
  }
  return it->second.front();
}

// The first paint of the game child, which must have dealt every face: the memory figure is of a
// cache that holds all 101 pictures.
double GameFirstPaintNs(const std::string& output) {
  if (FirstValue(output, "pictures") != 101) {
    std::fprintf(stderr, "the game loaded %s pictures, not 101\n", output.c_str());
    std::exit(1);
  }
  return FirstValue(output, "first_paint_ns");
}

// The CPU milliseconds of each second of the real program left alone, once its start-up has
// settled; none, and a message that says when, if the program ends before they are all read.
std::vector<double> IdleMilliseconds(std::size_t seconds) {
  const pid_t idle = bench::StartChild({NIMBREL_PROGRAM});
  usleep(static_cast<useconds_t>(kSettleSeconds * 1e6));
  std::vector<double> idle_ms;
  double last = bench::CpuSecondsOf(idle);
  if (last < 0)
    std::fprintf(stderr, "the program (%s) ended while its start-up settled\n", NIMBREL_PROGRAM);
  while (last >= 0 && idle_ms.size() < seconds) {
    usleep(1000000);
    const double now = bench::CpuSecondsOf(idle);
    if (now < 0) {
      std::fprintf(stderr, "the program (%s) ended after %zu s of its idle time\n",
                   NIMBREL_PROGRAM, idle_ms.size());
      idle_ms.clear();
      break;
    }
    idle_ms.push_back((now - last) * 1e3);
    last = now;
  }
  bench::StopChild(idle);
  return idle_ms;
}

// A figure scaled into another unit; still none when there were no samples.
Figure Scaled(Figure figure, double by) {
  if (figure) *figure *= by;
  return figure;
}

// A figure through a printf format, or "no samples".
std::string Text(const char* format, Figure figure) {
  if (!figure) return bench::kNoSamples;
  char text[64];
  std::snprintf(text, sizeof text, format, *figure);
  return text;
}

std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// A ratio goal: Nimbrel's figures over the bare window's, the median of the pairs' ratios, shown
// with the medians of each side.
bench::Row RatioRow(const char* figure, const std::vector<double>& nimbrel,
                    const std::vector<double>& bare, const char* unit, double limit) {
  const Figure ratio = bench::Median(bench::PairRatios(nimbrel, bare));
  const double n = bench::Median(nimbrel).value_or(NAN), b = bench::Median(bare).value_or(NAN);
  const std::string shown =
      Format("x%.2f (%.1f / %.1f ", ratio.value_or(NAN), n, b) + unit + ")";
  return {figure, ratio, shown, bench::Bound::kAtMost, limit, "x%.2f"};
}

// The quartiles and extremes of the pairs' start-up ratios: how far the median stands from noise.
std::string Spread(const std::vector<double>& ratios) {
  if (ratios.empty()) return bench::kNoSamples;
  return Format("x%.2f to x%.2f, ", *bench::Quantile(ratios, 0), *bench::Quantile(ratios, 1)) +
         Format("middle half x%.2f to x%.2f", *bench::Quantile(ratios, 0.25),
                *bench::Quantile(ratios, 0.75));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    if (std::strcmp(argv[2], "game") == 0) return report::RunGameChild(argc, argv);
    if (std::strcmp(argv[2], "rounds") == 0) return report::RunRoundsChild(argc, argv);
    std::fprintf(stderr, "report: no child \"%s\"\n", argv[2]);
    return 2;
  }
  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 100;
  const std::size_t idle_seconds =
      argc >= 3 ? static_cast<std::size_t>(std::max(1, std::atoi(argv[2]))) : 20;

  bench::ChildDisplays displays;
  const std::string self = bench::SelfPath();
  const bench::StartupSide game = {{self, "--child", "game"}, GameFirstPaintNs};
  const bench::StartupSide bare = {{bench::FolderOf(self) + "/bare_window"}, bench::PrintedTime};
  const std::vector<std::string> rounds = {self, "--child", "rounds"};
  std::printf("Nimbrel speed and memory report (%s; %d pairs of start-up runs; medians)\n\n",
              displays.Summary().c_str(), runs);
  std::fflush(stdout);

  // Start-up and memory, side by side.
  displays.UseForStartup();
  const auto [game_runs, bare_runs] = bench::RunStartupPairs(game, bare, runs);
  displays.UseForOthers();
  const std::vector<double>& game_ms = game_runs.first_paint_ms;
  const std::vector<double>& bare_ms = bare_runs.first_paint_ms;

  // A hung run leaves every figure of its kind without samples.
  Samples timings;
  for (int i = 0; i < kRoundsRuns; ++i) {
    const bench::ChildResult run = bench::RunChild(rounds, kRoundsDeadlineSeconds);
    if (run.timed_out) {
      timings.clear();
      break;
    }
    Collect(run.output, timings);
  }

  const std::vector<double> idle_ms = IdleMilliseconds(idle_seconds);  // CPU ms of each second
  // Milliseconds a second are tenths of a per cent of a core.
  const Figure idle_percent = Scaled(bench::TrimmedMean(idle_ms, 0.1), 0.1);
  const Figure idle_every_second = Scaled(bench::TrimmedMean(idle_ms, 0), 0.1);

  const Figure warm = bench::Median(timings["warm_press_us"]);
  const Figure cold = Scaled(bench::Median(timings["cold_press_us"]), 1e-3);
  const Figure cold_frame = Scaled(bench::Median(timings["cold_frame_us"]), 1e-3);
  const Figure warm_frame = Scaled(bench::Median(timings["warm_frame_us"]), 1e-3);
  const Figure tick = bench::Median(timings["reveal_tick_us"]);

  using bench::Bound;
  const std::vector<bench::Row> rows = {
      RatioRow("start-up to first paint, Nimbrel / bare window", game_ms, bare_ms, "ms", 1.30),
      RatioRow("peak memory after a game of all 100 faces / bare", game_runs.peak_mib,
               bare_runs.peak_mib, "MiB", 1.50),
      {"press of Start, every picture cached (handler)", warm, Text("%.1f us", warm),
       Bound::kAtMost, 50, "%.0f us"},
      {"press of Start, ten faces not yet loaded (handler)", cold, Text("%.2f ms", cold),
       Bound::kAtMost, 5, "%.0f ms"},
      {"press to the frame showing ten new faces", cold_frame, Text("%.2f ms", cold_frame),
       Bound::kAtMost, 16, "%.0f ms"},
      {"press to the frame showing ten cached faces", warm_frame, Text("%.2f ms", warm_frame),
       Bound::kAtMost, 16, "%.0f ms"},
      {"tick while the prompt is revealed (handler)", tick, Text("%.1f us", tick), Bound::kAtMost,
       20, "%.0f us"},
      {"idle CPU, one core (busiest tenth of seconds out)", idle_percent,
       Text("%.2f %%", idle_percent) + Format(" over %.0f s", double(idle_seconds)),
       Bound::kBelow, 1, "%.0f %%"},
  };
  std::printf("%s", bench::Table(rows).c_str());

  std::printf("\nSamples: start-up and memory %zu + %zu runs; presses %zu cold, %zu warm; "
              "ticks %zu revealing (%zu after a click, median %s).\n",
              game_ms.size(), bare_ms.size(), timings["cold_press_us"].size(),
              timings["warm_press_us"].size(), timings["reveal_tick_us"].size(),
              timings["idle_tick_us"].size(),
              Text("%.1f us", bench::Median(timings["idle_tick_us"])).c_str());
  std::printf("Idle CPU with every second counted: %s.\n",
              Text("%.2f %%", idle_every_second).c_str());
  std::printf("Start-up ratios of the pairs: %s.\n",
              Spread(bench::PairRatios(game_ms, bare_ms)).c_str());
  std::printf("Largest: cold press %s, cold frame %s, warm press %s, tick %s.\n",
              Text("%.2f ms", Scaled(bench::Largest(timings["cold_press_us"]), 1e-3)).c_str(),
              Text("%.2f ms", Scaled(bench::Largest(timings["cold_frame_us"]), 1e-3)).c_str(),
              Text("%.1f us", bench::Largest(timings["warm_press_us"])).c_str(),
              Text("%.1f us", bench::Largest(timings["reveal_tick_us"])).c_str());
  const int missed = bench::Missed(rows);
  std::printf(missed == 0 ? "Every goal is met.\n" : "%d goal(s) missed.\n", missed);
  return missed == 0 ? 0 : 1;
}
