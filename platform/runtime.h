// The runtime: set-up, initialisers, GUI start, the event loop, the default report, the exit step.
#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform {

// Calls fn(arg) inside an exception frame; returns the runtime error it raised (a null pointer
// when none), letting any other kind of exception pass on.
using GuardedCallRoutine = std::exception_ptr (*)(void (*fn)(void*), void* arg);

// One per process, made first in main. Keeps argc/argv for the GUI layer.
class Runtime {
 public:
  // Throws RuntimeException when another Runtime exists.
  Runtime(int& argc, char** argv);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Runs the static initialisers in the order given. An initialiser's error goes to the default
  // report and the initialisers after it do not run.
  void RunInitialisers(const std::vector<void (*)()>& initialisers);
  // Runs the finalisers (releases what the platform holds: windows, the application object).
  void RunFinalisers();
  // The exit step: the process's exit status, 0 unless an error reached the default report.
  int ExitStep() const;
};

void SetGuardedCall(GuardedCallRoutine routine);
GuardedCallRoutine GuardedCall();
void SetBuildToolsRelease(Double release);
Double BuildToolsRelease();

// Initialises the GUI layer (once) and then calls late_startup, once, before returning.
// Throws RuntimeException when an application object without widgets exists already.
void InitGUI(void (*late_startup)());
bool GUIInitialised();

// Runs the event loop until the application quits; returns the exit status. Throws
// RuntimeException when the GUI layer has no application object yet.
int RunEventLoop();
bool EventLoopRunning();
// Makes the event loop return (a no-op but for the record when no loop runs).
void Quit();

// The default report of an exception that nothing handled: "Unhandled <class>: <message>" on
// standard error; the run then ends with a non-zero status (the event loop, if running, returns).
void ReportUnhandled(std::exception_ptr error);
Integer UnhandledCount();
// Calls `observer` after each report (tests: an exception must never escape to the report).
void SetUnhandledObserver(std::function<void(std::string_view class_name,
                                             std::string_view message)> observer);

// Runs `handler` for an event coming out of the GUI toolkit: an exception never unwinds through
// the toolkit's event dispatch; it goes to the default report instead.
void RunHandler(const std::function<void()>& handler);

// A trace of the platform's start-up and shutdown steps, for tests: "filetype-registered text",
// "application-registered", "gui-initialised", "window-opened KarutaWindow.KarutaWindow",
// "event-loop-started", "event-loop-ended", "report <class>".
void SetTraceObserver(std::function<void(std::string_view event)> observer);
void Trace(std::string_view event);

}  // namespace platform
