// The start-up routines, in the order they run: static initialisers, Main, EarlyStartup and its
// steps, and the late start-up that opens the main window.
//
// Every routine stops at the first error raised in one of its steps and passes it to its caller;
// Main hands whatever reaches it to the platform's default report. Main thread only.
#pragma once

#include <exception>
#include <vector>

#include "platform/types.h"

namespace nimbrel {

// The program's static initialisers, for platform::Runtime::RunInitialisers, in their order.
const std::vector<void (*)()>& StaticInitialisers();

// The main routine: the guarded-call routine and the build tools' release go to the platform,
// then EarlyStartup, the GUI start with LateStartup, and the event loop until the application
// quits. An error from any step, of whatever kind, goes to platform::ReportUnhandled, and Main
// returns: after an error in early start-up no window opens and the event loop never runs. Only
// an error raised by the report itself leaves Main.
void Main();

// The high-resolution flag, then InitFileTypes, NewAppInstance and ApplicationAddMenuHandlers.
void EarlyStartup();
// Builds and registers the program's document type (FileTypes::Initialize).
void InitFileTypes();
// Makes the App, gives it its version data and MenuBar1, and registers it with the platform.
void NewAppInstance();
// The program adds no menu handlers of its own: nothing to do.
void ApplicationAddMenuHandlers();
// Called back once by the platform when its GUI layer is ready: MakeDefaultView.
void LateStartup();
// Opens the default window, the single main window (::KarutaWindow()).
void MakeDefaultView();

// The guarded-call routine given to the platform: calls fn(arg) and returns the
// platform::RuntimeException it raised, or null; any other exception passes on.
std::exception_ptr GuardedCall(void (*fn)(void*), void* arg);

// The release number of the build tools handed to the platform: the compiler's major.minor.
platform::Double BuildToolsRelease();

// Test seam: when set, EarlyStartup calls it before InitFileTypes, so a test can make early
// start-up fail. Null in the program.
extern void (*gEarlyStartupProbe)();

}  // namespace nimbrel
