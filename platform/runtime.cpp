// The runtime on Qt: set-up, initialisers and finalisers, the QApplication, the event loop, the
// default report of an unhandled exception, and the start-up trace.
#include "platform/runtime.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "platform/application_internal.h"
#include "platform/exceptions.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

struct RuntimeState {
  bool runtime_exists = false;
  int* argc = nullptr;
  char** argv = nullptr;
  // The QApplication that InitGUI made while the Runtime existed; the Runtime deletes it.
  QApplication* own_application = nullptr;

  bool gui_initialised = false;
  int loop_depth = 0;
  bool reported_in_loop = false;
  int exit_status = 0;
  Integer unhandled_count = 0;

  GuardedCallRoutine guarded_call = nullptr;
  Double build_tools_release = 0;
  std::function<void(std::string_view, std::string_view)> unhandled_observer;
  std::function<void(std::string_view)> trace_observer;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

std::string Demangled(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace

Runtime::Runtime(int& argc, char** argv) {
  auto& state = State();
  if (state.runtime_exists) throw RuntimeException("a Runtime already exists in this process");
  state.runtime_exists = true;
  state.argc = &argc;
  state.argv = argv;
}

Runtime::~Runtime() {
  auto& state = State();
  delete state.own_application;
  state.own_application = nullptr;
  state.runtime_exists = false;
  state.argc = nullptr;
  state.argv = nullptr;
}

void Runtime::RunInitialisers(const std::vector<void (*)()>& initialisers) {
  // An initialiser's error must not escape main: it goes to the default report, and the ones
  // after it do not run, since they may rely on it.
  try {
    for (auto initialiser : initialisers) initialiser();
  } catch (...) {
    ReportUnhandled(std::current_exception());
  }
}

void Runtime::RunFinalisers() {
  // Each step runs even when the one before it failed; a failure goes to the default report.
  RunHandler(CloseAllWindows);
  RunHandler([] {
    // The loop has returned, so windows released with deleteLater would otherwise never go.
    if (QCoreApplication::instance())
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
  ReleaseApplication();
}

int Runtime::ExitStep() const { return State().exit_status; }

void SetGuardedCall(GuardedCallRoutine routine) { State().guarded_call = routine; }

GuardedCallRoutine GuardedCall() { return State().guarded_call; }

void SetBuildToolsRelease(Double release) { State().build_tools_release = release; }

Double BuildToolsRelease() { return State().build_tools_release; }

void InitGUI(void (*late_startup)()) {
  auto& state = State();
  if (state.gui_initialised) return;
  QCoreApplication* existing = QCoreApplication::instance();
  if (!existing) {
    static int fallback_argc = 1;
    static char fallback_name[] = "nimbrel";
    static char* fallback_argv[] = {fallback_name, nullptr};
    // QApplication keeps argc by reference for its whole life: give it storage that outlives it.
    auto* app = state.runtime_exists ? new QApplication(*state.argc, state.argv)
                                     : new QApplication(fallback_argc, fallback_argv);
    if (state.runtime_exists) state.own_application = app;
  } else if (!qobject_cast<QApplication*>(existing)) {
    throw RuntimeException("the GUI layer needs a QApplication, but a " +
                           std::string(existing->metaObject()->className()) + " exists");
  }
  // Closing the last window does not end the run by itself; the platform decides when to quit.
  QApplication::setQuitOnLastWindowClosed(false);
  state.gui_initialised = true;
  Trace("gui-initialised");
  if (late_startup) late_startup();
}

bool GUIInitialised() { return State().gui_initialised; }

int RunEventLoop() {
  auto& state = State();
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw RuntimeException("the event loop needs the GUI layer: call InitGUI first");
  Trace("event-loop-started");
  const bool outer_reported = state.reported_in_loop;
  state.reported_in_loop = false;
  ++state.loop_depth;
  int status = QApplication::exec();
  --state.loop_depth;
  if (status == 0 && state.reported_in_loop) status = 1;
  state.reported_in_loop = outer_reported || state.reported_in_loop;
  if (status != 0) state.exit_status = status;
  Trace("event-loop-ended");
  return status;
}

bool EventLoopRunning() { return State().loop_depth > 0; }

void Quit() {
  Trace("quit");
  if (EventLoopRunning()) QCoreApplication::exit(0);
}

void ReportUnhandled(std::exception_ptr error) {
  if (!error) return;
  std::string class_name;
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const RuntimeException& e) {
    class_name = e.ClassName();
    message = e.what();
  } catch (const std::exception& e) {
    class_name = Demangled(typeid(e).name());
    message = e.what();
  } catch (...) {
    class_name = "unknown exception";
  }

  std::string line = "Unhandled " + class_name;
  if (!message.empty()) line += ": " + message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);

  // The run's outcome is settled before any observer runs, so an observer that fails loses nothing.
  auto& state = State();
  ++state.unhandled_count;
  state.exit_status = 1;
  if (state.loop_depth > 0) {
    state.reported_in_loop = true;
    QCoreApplication::exit(1);
  }
  Trace("report " + class_name);
  if (state.unhandled_observer) {
    const auto observer = state.unhandled_observer;
    observer(class_name, message);
  }
}

Integer UnhandledCount() { return State().unhandled_count; }

void SetUnhandledObserver(
    std::function<void(std::string_view class_name, std::string_view message)> observer) {
  State().unhandled_observer = std::move(observer);
}

void RunHandler(const std::function<void()>& handler) {
  if (!handler) return;
  try {
    handler();
  } catch (...) {
    try {
      ReportUnhandled(std::current_exception());
    } catch (...) {
      // Only an observer of the report can fail here; the report itself is done, and nothing may
      // unwind through the toolkit's event dispatch.
    }
  }
}

void SetTraceObserver(std::function<void(std::string_view event)> observer) {
  State().trace_observer = std::move(observer);
}

void Trace(std::string_view event) {
  if (const auto observer = State().trace_observer) observer(event);
}

}  // namespace platform
