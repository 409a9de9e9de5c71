// The real program inside a benchmark's child process: Nimbrel's own start-up and event loop, with
// a watch that calls back once the main window's first frame has been painted.
#pragma once

#include <functional>

class QWidget;

namespace bench {

// Runs the program as its main does (runtime, initialisers, Main, finalisers), with its pictures
// from the build's resource folder. Once the first paint pass has ended, calls `after_first_paint`
// with the CLOCK_MONOTONIC time of that moment, in the event loop; it must end the run in time
// (platform::Quit). Returns the program's exit status.
int RunNimbrel(int argc, char** argv,
               std::function<void(long long first_paint_ns)> after_first_paint);

// Calls `then` on the event loop's next turn, after the events already posted (paints included)
// have been handled.
void AfterPendingEvents(std::function<void()> then);

// A left click in the middle of `widget`, delivered as the player's would be: a press, then a
// release, each through the application's event dispatch.
void Click(QWidget* widget);

}  // namespace bench
