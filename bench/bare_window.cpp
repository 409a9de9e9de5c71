// The baseline for startup_bench: a bare Qt window of the main window's size (570x510) holding
// one Japanese label. Prints the CLOCK_MONOTONIC time (ns) at which its first frame was painted,
// then quits. Not meant to be run by hand.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <time.h>

#include <cstdio>

namespace {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The same watch as Nimbrel's child: the first Paint event, then the end of that paint pass.
class FirstPaintWatch : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::printf("%lld\n", MonotonicNanoseconds());
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstPaintWatch watch;
  app.installEventFilter(&watch);

  QWidget window;
  window.setWindowTitle("bare");
  window.setFixedSize(570, 510);
  QLabel label(QStringLiteral("あきのたの　かりほのいほの"), &window);
  label.move(145, 4);
  window.show();
  return QApplication::exec();
}
