// The real program inside a benchmark's child process, watched for its first painted frame.
#include "support/nimbrel_child.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <string_view>
#include <utility>

#include "app/startup.h"
#include "platform/picture.h"
#include "platform/runtime.h"
#include "support/child_process.h"

namespace bench {

namespace {

// Notes the first Paint event of any widget; once that paint pass has ended (the event loop's
// next turn), calls back with the time.
class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(std::function<void(long long)> then) : then_(std::move(then)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint) {
      seen_ = true;
      QTimer::singleShot(0, [this] {
        QCoreApplication::instance()->removeEventFilter(this);
        then_(MonotonicNanoseconds());
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(long long)> then_;
  bool seen_ = false;
};

}  // namespace

int RunNimbrel(int argc, char** argv,
               std::function<void(long long first_paint_ns)> after_first_paint) {
  platform::Runtime runtime(argc, argv);
  platform::SetResourceFolders({NIMBREL_RESOURCES_DIR});
  FirstPaintWatch watch(std::move(after_first_paint));
  platform::SetTraceObserver([&watch](std::string_view event) {
    if (event == "gui-initialised") QCoreApplication::instance()->installEventFilter(&watch);
  });
  runtime.RunInitialisers(nimbrel::StaticInitialisers());
  if (platform::UnhandledCount() == 0) nimbrel::Main();
  platform::SetTraceObserver(nullptr);
  runtime.RunFinalisers();
  return runtime.ExitStep();
}

void AfterPendingEvents(std::function<void()> then) {
  // A widget's repaint is a low-priority posted event, handled after any zero-time call posted
  // with it; a timer fires only once the queue of posted events has been worked through.
  QTimer::singleShot(1, Qt::PreciseTimer, std::move(then));
}

void Click(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  const QPointF global = widget->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

}  // namespace bench
