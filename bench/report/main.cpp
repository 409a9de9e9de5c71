// report: every speed and memory goal, measured in one run and printed next to its goal.
//
// Usage: report [RUNS] [IDLE_SECONDS]   (defaults 20 and 10)
//   - start-up to the first painted frame, and peak memory after a whole game that deals all 100
//     faces, against a bare Qt window of the same size with one Japanese label (bare_window):
//     RUNS runs of each, alternating, medians, ratios;
//   - a press of Start (handler: every picture cached; ten faces not yet loaded) and the time
//     from the click to the end of the frame that shows the ten faces; a timer tick's handler:
//     medians over three runs of the rounds child;
//   - the real program left idle: its CPU time over IDLE_SECONDS, from /proc/<pid>/stat, after
//     two seconds for its start-up to settle.
// The children run on the display in $DISPLAY when there is one (e.g. under xvfb-run), otherwise
// on Qt's offscreen platform; QT_QPA_PLATFORM, when set, wins. The first line says which.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "report/children.h"
#include "support/child_process.h"
#include "support/stats.h"

namespace {

using Samples = std::map<std::string, std::vector<double>>;

constexpr int kRoundsRuns = 3;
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

struct Row {
  std::string figure;
  std::string measured;
  std::string goal;
  bool met;
};

std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

void PrintRows(const std::vector<Row>& rows) {
  std::printf("%-52s %-28s %-10s %s\n", "figure", "measured", "goal", "");
  for (const Row& row : rows)
    std::printf("%-52s %-28s %-10s %s\n", row.figure.c_str(), row.measured.c_str(),
                row.goal.c_str(), row.met ? "PASS" : "MISS");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    if (std::strcmp(argv[2], "game") == 0) return report::RunGameChild(argc, argv);
    if (std::strcmp(argv[2], "rounds") == 0) return report::RunRoundsChild(argc, argv);
    std::fprintf(stderr, "report: no child \"%s\"\n", argv[2]);
    return 2;
  }
  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 20;
  const double idle_seconds = argc >= 3 ? std::max(1.0, std::atof(argv[2])) : 10.0;

  const char* qpa = bench::ChooseQtPlatform();
  const std::string self = bench::SelfPath();
  const std::vector<std::string> game = {self, "--child", "game"};
  const std::vector<std::string> rounds = {self, "--child", "rounds"};
  const std::vector<std::string> bare = {bench::FolderOf(self) + "/bare_window"};
  std::printf("Nimbrel speed and memory report (Qt platform: %s; %d alternating runs of start-up; "
              "medians)\n\n", qpa, runs);
  std::fflush(stdout);

  // Start-up and memory, side by side: the first run of each only warms the file cache.
  std::vector<double> game_ms, game_mib, bare_ms, bare_mib;
  bench::RunChild(game);
  bench::RunChild(bare);
  for (int i = 0; i < runs; ++i) {
    for (int k = 0; k < 2; ++k) {
      if ((i + k) % 2 == 0) {
        const auto r = bench::RunChild(game);
        game_ms.push_back((FirstValue(r.output, "first_paint_ns") - r.started_ns) / 1e6);
        game_mib.push_back(r.peak_mib);
        if (FirstValue(r.output, "pictures") != 101) {
          std::fprintf(stderr, "the game loaded %s pictures, not 101\n", r.output.c_str());
          return 1;
        }
      } else {
        const auto r = bench::RunChild(bare);
        bare_ms.push_back((std::atof(r.output.c_str()) - r.started_ns) / 1e6);
        bare_mib.push_back(r.peak_mib);
      }
    }
  }

  Samples timings;
  for (int i = 0; i < kRoundsRuns; ++i) Collect(bench::RunChild(rounds).output, timings);

  // Idle: the real program, left alone once its start-up has settled.
  const pid_t idle = bench::StartChild({NIMBREL_PROGRAM});
  usleep(static_cast<useconds_t>(kSettleSeconds * 1e6));
  const double cpu_before = bench::CpuSecondsOf(idle);
  usleep(static_cast<useconds_t>(idle_seconds * 1e6));
  const double cpu_after = bench::CpuSecondsOf(idle);
  bench::StopChild(idle);
  if (cpu_before < 0 || cpu_after < 0) {
    std::fprintf(stderr, "the program ended before its idle time was read\n");
    return 1;
  }
  const double idle_percent = (cpu_after - cpu_before) / idle_seconds * 100.0;

  const double nm = bench::Median(game_ms), bm = bench::Median(bare_ms);
  const double nr = bench::Median(game_mib), br = bench::Median(bare_mib);
  const double warm = bench::Median(timings["warm_press_us"]);
  const double cold = bench::Median(timings["cold_press_us"]) / 1000.0;
  const double cold_frame = bench::Median(timings["cold_frame_us"]) / 1000.0;
  const double warm_frame = bench::Median(timings["warm_frame_us"]) / 1000.0;
  const double tick = bench::Median(timings["reveal_tick_us"]);

  const std::vector<Row> rows = {
      {"start-up to first paint, Nimbrel / bare window",
       Format("x%.2f (%.1f / %.1f ms)", nm / bm, nm, bm), "<= x1.30", nm / bm <= 1.30},
      {"peak memory after a game of all 100 faces / bare",
       Format("x%.2f (%.1f / %.1f MiB)", nr / br, nr, br), "<= x1.50", nr / br <= 1.50},
      {"press of Start, every picture cached (handler)", Format("%.1f us", warm), "<= 50 us",
       warm <= 50},
      {"press of Start, ten faces not yet loaded (handler)", Format("%.2f ms", cold), "<= 5 ms",
       cold <= 5},
      {"press to the frame showing ten new faces", Format("%.2f ms", cold_frame), "<= 16 ms",
       cold_frame <= 16},
      {"press to the frame showing ten cached faces", Format("%.2f ms", warm_frame), "<= 16 ms",
       warm_frame <= 16},
      {"tick while the prompt is revealed (handler)", Format("%.1f us", tick), "<= 20 us",
       tick <= 20},
      {"idle CPU, one core", Format("%.2f %% over %.0f s", idle_percent, idle_seconds), "< 1 %",
       idle_percent < 1.0},
  };
  PrintRows(rows);

  std::printf("\nSamples: start-up and memory %d + %d runs; presses %zu cold, %zu warm; ticks %zu "
              "revealing (%zu after a click, median %.1f us).\n",
              runs, runs, timings["cold_press_us"].size(), timings["warm_press_us"].size(),
              timings["reveal_tick_us"].size(), timings["idle_tick_us"].size(),
              bench::Median(timings["idle_tick_us"]));
  std::printf("Largest: cold press %.2f ms, cold frame %.2f ms, warm press %.1f us, "
              "tick %.1f us.\n",
              bench::Largest(timings["cold_press_us"]) / 1000.0,
              bench::Largest(timings["cold_frame_us"]) / 1000.0,
              bench::Largest(timings["warm_press_us"]), bench::Largest(timings["reveal_tick_us"]));
  int missed = 0;
  for (const Row& row : rows) missed += row.met ? 0 : 1;
  std::printf(missed == 0 ? "Every goal is met.\n" : "%d goal(s) missed.\n", missed);
  return 0;
}
