// round_bench: the cost of a press of Start (cold and warm picture cache) and of a timer tick, on
// the real main window under the offscreen platform. Prints medians in microseconds.
#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/date.h"
#include "platform/picture.h"
#include "platform/random.h"
#include "platform/types.h"
#include "window/karuta_window.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::Integer;

double MicrosecondsOf(const std::function<void()>& step) {
  const auto start = Clock::now();
  step();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const std::size_t mid = samples.size() / 2;
  return samples.size() % 2 ? samples[mid] : (samples[mid - 1] + samples[mid]) / 2.0;
}

void Report(const char* what, const std::vector<double>& samples) {
  std::printf("%-58s median %9.1f us  (min %8.1f, max %9.1f, n=%zu)\n", what, Median(samples),
              *std::min_element(samples.begin(), samples.end()),
              *std::max_element(samples.begin(), samples.end()), samples.size());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  platform::SetResourceFolders({NIMBREL_RESOURCES_DIR});

  int loads = 0;
  platform::SetPictureLoadObserver([&loads](const platform::String&) { ++loads; });
  double fake_now = 1000.0;
  platform::SetClockSource([&fake_now] { return fake_now; });

  auto w = ::KarutaWindow();
  // Ticks are fired by hand below; the real timer would add stray ticks to the figures.
  w->MyTimer()->SetEnabled(false);
  auto press = [&w] { w->StartButton()->Press(); };

  std::printf("round_bench: one press of Start and one tick on the real main window, offscreen.\n");
  std::printf("Pictures from %s.\n\n", NIMBREL_RESOURCES_DIR);

  // Cold: the cache lives for the run, so each face is cold only once. With every draw at its
  // lower bound, the press of round k deals row k-1 of the refilled matrix: ten presses deal the
  // hundred faces once each, every press loading ten faces it has never loaded before.
  platform::SetDrawSource([](Integer min, Integer) { return min; });
  std::vector<double> cold;
  for (Integer row = 0; row <= 9; ++row) {
    w->Kaisu = row;
    const int before = loads;
    cold.push_back(MicrosecondsOf(press));
    if (loads - before != 10)
      std::printf("note: cold press %lld loaded %d faces, not 10\n", static_cast<long long>(row),
                  loads - before);
  }
  Report("press, cold cache (10 new faces loaded; the 10 such presses)", cold);

  // Warm: every face is cached now; the same lowest-draw press, then the real generator.
  std::vector<double> warm;
  for (int run = 0; run < 2000; ++run) {
    w->Kaisu = run % 10;
    warm.push_back(MicrosecondsOf(press));
  }
  Report("press, warm cache, lowest draws (137 draws)", warm);

  platform::SetDrawSource([](Integer, Integer max) { return max; });
  std::vector<double> warm_max;
  for (int run = 0; run < 2000; ++run) {
    w->Kaisu = run % 10;
    warm_max.push_back(MicrosecondsOf(press));
  }
  Report("press, warm cache, highest draws (335 draws)", warm_max);

  platform::SetDrawSource({});
  std::vector<double> warm_real;
  for (int run = 0; run < 2000; ++run) {
    w->Kaisu = run % 10;
    warm_real.push_back(MicrosecondsOf(press));
  }
  Report("press, warm cache, real generator", warm_real);

  // The repaint that follows a deal, done by the platform once the press has returned.
  std::vector<double> repaint;
  for (int run = 0; run < 200; ++run) {
    w->Kaisu = run % 10;
    press();
    repaint.push_back(MicrosecondsOf([] { QCoreApplication::processEvents(); }));
  }
  Report("repaint of the window after a deal (processEvents)", repaint);

  // Ticks: revealing (the prompt grows by a character a second) and idle (after a click).
  w->Kaisu = 0;
  press();
  const double start = fake_now;
  std::vector<double> reveal;
  for (int run = 0; run < 5000; ++run) {
    fake_now = start + (run % 40) + 0.5;
    reveal.push_back(MicrosecondsOf([&w] { w->MyTimer()->Fire(); }));
  }
  Report("tick while revealing", reveal);

  w->FudaCanvas_MouseDown(*w->FudaCanvas(0), 1, 1);
  std::vector<double> idle;
  for (int run = 0; run < 5000; ++run)
    idle.push_back(MicrosecondsOf([&w] { w->MyTimer()->Fire(); }));
  Report("tick after a click (status fields only)", idle);

  std::printf("\nCold figures include each face's decode; a cold run in a fresh process would also\n"
              "pay Qt's first-use costs, which the mat's load at the window's opening has taken.\n");

  platform::SetPictureLoadObserver({});
  platform::SetClockSource({});
  w->Close();
  return 0;
}
