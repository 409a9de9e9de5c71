// The report's rounds child: presses of Start and timer ticks on the real main window, timed.
//
// A press is a click on the Start button. Its handler is timed from the button's `released`
// signal, which comes just before `clicked`, to a slot on `clicked` connected after the
// program's own; the frame from just before the click to the end of the paint pass in which all
// ten cards have been painted (a watch on their Paint events, then the event loop's next turn).
// Ticks are the timer's Action fired by hand on a fake clock, one second apart, with the window
// repainted between them.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/date.h"
#include "platform/picture.h"
#include "platform/qt_access.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "report/children.h"
#include "support/child_process.h"
#include "support/nimbrel_child.h"
#include "window/karuta_window.h"

namespace report {

namespace {

using platform::Integer;
using Clock = std::chrono::steady_clock;

constexpr int kWarmPresses = 300;
constexpr int kRevealedRounds = 12;
constexpr int kTicksPerRound = 40;  // longer than any prompt: the last ticks show it whole

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void Print(const char* name, const std::vector<double>& samples) {
  std::printf("%s", name);
  for (double sample : samples) std::printf(" %.3f", sample);
  std::printf("\n");
}

// Calls back at the end of the first paint pass in which every watched widget has been painted.
class FramePaintWatch : public QObject {
 public:
  void Watch(QWidget* widget) {
    widget->installEventFilter(this);
    watched_.push_back(widget);
  }
  void Arm(std::function<void()> then) {
    painted_.assign(watched_.size(), false);
    then_ = std::move(then);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && then_) {
      bool all = true;
      for (std::size_t i = 0; i < watched_.size(); ++i) {
        if (watched_[i] == object) painted_[i] = true;
        all = all && painted_[i];
      }
      if (all) QTimer::singleShot(0, std::exchange(then_, nullptr));
    }
    return QObject::eventFilter(object, event);
  }

 private:
  std::vector<QWidget*> watched_;
  std::vector<bool> painted_;
  std::function<void()> then_;
};

class Rounds {
 public:
  Rounds() : w_(::KarutaWindow()) {
    // Ticks are fired by hand below; the real timer would add stray ticks to the figures.
    w_->MyTimer()->SetEnabled(false);
    platform::SetClockSource([this] { return now_; });
    platform::SetPictureLoadObserver([this](const platform::String&) { ++loads_; });
    start_ = static_cast<QPushButton*>(platform::qt::WidgetOf(*w_->StartButton()));
    QObject::connect(start_, &QPushButton::released, [this] { released_ = Clock::now(); });
    QObject::connect(start_, &QPushButton::clicked,
                     [this] { handler_us_ = MicrosecondsSince(released_); });
    for (Integer slot = 0; slot <= 9; ++slot)
      frame_.Watch(platform::qt::WidgetOf(*w_->FudaCanvas(slot)));
  }

  // Ten presses, each dealing ten faces never loaded before; then the presses of a warm cache,
  // then the ticks; then the figures, and the end of the run.
  void Run() {
    platform::SetDrawSource([](Integer min, Integer) { return min; });
    ColdPress(0);
  }

 private:
  // Round `row` + 1 deals row `row` of the refilled matrix (every draw at its lower bound).
  void ColdPress(Integer row) {
    if (row > 9) {
      platform::SetDrawSource({});
      return WarmPress(0);
    }
    w_->Kaisu = row;
    const int before = loads_;
    TimedPress([this, row, before] {
      if (loads_ - before != 10) {
        std::fprintf(stderr, "cold press %lld loaded %d faces, not 10\n",
                     static_cast<long long>(row), loads_ - before);
        std::exit(1);
      }
      cold_handler_.push_back(handler_us_);
      cold_frame_.push_back(frame_us_);
      ColdPress(row + 1);
    });
  }

  // With the real generator; Kaisu is set back so that no press ends a game.
  void WarmPress(int run) {
    if (run == kWarmPresses) return RevealRounds();
    w_->Kaisu = run % 10;
    TimedPress([this, run] {
      warm_handler_.push_back(handler_us_);
      warm_frame_.push_back(frame_us_);
      WarmPress(run + 1);
    });
  }

  void TimedPress(std::function<void()> then) {
    handler_us_ = -1;
    frame_.Arm([this, then = std::move(then)] {
      frame_us_ = MicrosecondsSince(clicked_);
      if (handler_us_ < 0) {
        std::fprintf(stderr, "the click did not reach the Start button's handler\n");
        std::exit(1);
      }
      then();
    });
    clicked_ = Clock::now();
    bench::Click(start_);
  }

  // Rounds of a press, then ticks one second apart on the fake clock while the prompt is
  // revealed, then a click on a card and ticks that only refresh the status fields. The window
  // is repainted after each, as the event loop would; the driver does it at once rather than
  // waiting for the loop, since a processor left idle even a millisecond between two ticks
  // comes back with cold caches, which would measure this machine's idling rather than the tick.
  void RevealRounds() {
    for (int round = 0; round < kRevealedRounds; ++round) {
      w_->Kaisu = round % 10;
      now_ += 100.0;
      w_->StartButton()->Press();
      QCoreApplication::processEvents();
      for (int tick = 0; tick < 2 * kTicksPerRound; ++tick) {
        if (tick == kTicksPerRound) w_->FudaCanvas_MouseDown(*w_->FudaCanvas(0), 1, 1);
        const bool revealing = tick < kTicksPerRound;
        // Half a second past each whole second: the tick that shows one more character.
        now_ = w_->StartTime + (revealing ? tick : tick - kTicksPerRound) + 0.5;
        const auto start = Clock::now();
        w_->MyTimer()->Fire();
        (revealing ? reveal_tick_ : idle_tick_).push_back(MicrosecondsSince(start));
        QCoreApplication::processEvents();
      }
    }
    Finish();
  }

  void Finish() {
    Print("cold_press_us", cold_handler_);
    Print("cold_frame_us", cold_frame_);
    Print("warm_press_us", warm_handler_);
    Print("warm_frame_us", warm_frame_);
    Print("reveal_tick_us", reveal_tick_);
    Print("idle_tick_us", idle_tick_);
    std::fflush(stdout);
    platform::SetPictureLoadObserver({});
    platform::SetClockSource({});
    platform::Quit();
    w_.reset();
  }

  std::shared_ptr<nimbrel::KarutaWindow> w_;
  QPushButton* start_ = nullptr;
  FramePaintWatch frame_;
  double now_ = 1000.0;
  int loads_ = 0;
  Clock::time_point clicked_, released_;
  double handler_us_ = -1, frame_us_ = -1;
  std::vector<double> cold_handler_, cold_frame_, warm_handler_, warm_frame_, reveal_tick_,
      idle_tick_;
};

}  // namespace

int RunRoundsChild(int argc, char** argv) {
  std::unique_ptr<Rounds> rounds;
  const int status = bench::RunNimbrel(argc, argv, [&rounds](long long) {
    rounds = std::make_unique<Rounds>();
    rounds->Run();
  });
  return status;
}

}  // namespace report
