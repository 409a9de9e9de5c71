// Child processes for the benchmarks: run one to its end (its output, peak memory and CPU time)
// within a deadline, or start one and read its CPU time from outside while it runs.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

struct ChildResult {
  long long started_ns = 0;  // CLOCK_MONOTONIC just before it was spawned
  std::string output;        // everything it wrote to its standard output
  double peak_mib = 0;       // its peak resident set (ru_maxrss)
  double cpu_seconds = 0;    // user + system time of all its threads
  bool timed_out = false;    // it passed its deadline and was killed: no output, no figures
};

// A start-up run ends in some 0.1 s (0.3 s under the sanitizers or on a loaded machine): ten
// seconds only stop a hang.
inline constexpr double kStartupDeadlineSeconds = 10;

// Runs `command` (argv[0] a path) to its end. Its standard error is kept aside and shown only when
// it fails; a child that fails, or prints nothing, ends this program with a message. A child still
// running after `deadline_seconds` is killed and reaped, and named on standard error; its result
// has timed_out set. What it leaves running holds nothing up: once the child has ended, its
// output is what it wrote, even if a grandchild keeps the pipe open.
ChildResult RunChild(const std::vector<std::string>& command,
                     double deadline_seconds = kStartupDeadlineSeconds);

// Starts `command` with its standard output and error discarded; returns its pid.
pid_t StartChild(const std::vector<std::string>& command);
// The CPU seconds (user + system, every thread) that a running child has used so far, read from
// its process CPU-time clock (nanoseconds, not /proc clock ticks); negative when it can no longer
// be read (the child has ended).
double CpuSecondsOf(pid_t pid);
// Ends a child started with StartChild (SIGTERM, then SIGKILL after a second) and reaps it.
void StopChild(pid_t pid);

// What was written to the file `fd` from its start, without the line breaks at its end: a child's
// log, for a message about it.
std::string LoggedText(int fd);

long long MonotonicNanoseconds();
std::string SelfPath();
std::string FolderOf(const std::string& path);

// Sets QT_QPA_PLATFORM for the children unless it is set: the display in $DISPLAY when there is one
// (e.g. under xvfb-run), Qt's offscreen platform otherwise. Returns the platform chosen.
const char* ChooseQtPlatform();

}  // namespace bench
