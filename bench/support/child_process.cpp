// Child processes for the benchmarks, on posix_spawn, poll, wait4 and /proc.
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

extern char** environ;

namespace bench {

namespace {

[[noreturn]] void Fail(const char* what) {
  std::perror(what);
  std::exit(1);
}

std::string CommandLine(const std::vector<std::string>& command) {
  std::string line;
  for (const auto& arg : command) line += (line.empty() ? "" : " ") + arg;
  return line;
}

// What a child wrote to its standard error (the file `err`), for a message about it.
std::string ErrorsOf(int err) {
  const std::string errors = LoggedText(err);
  return errors.empty() ? std::string() : "; its errors:\n" + errors;
}

// True once the child has ended; it is left to be reaped with its resource usage.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Appends what the non-blocking `fd` holds now; false once every writer has closed it.
bool ReadAvailable(int fd, std::string& text) {
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n > 0) {
      text.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }
}

// Reads the child's output, `out`, until the child has ended; false when it is still running at
// `deadline_ns`. The child's end, not the pipe's, stops the reading: a grandchild that inherited
// the pipe may hold it open for ever.
bool ReadUntilEnded(pid_t pid, int out, long long deadline_ns, std::string& output) {
  // A pidfd wakes the poll when the child ends (Linux 5.3 on); without one, look every 10 ms.
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  pollfd watched[2] = {{out, POLLIN, 0}, {ended, POLLIN, 0}};
  bool in_time = true;
  while (!Ended(pid)) {
    const long long left_ms = (deadline_ns - MonotonicNanoseconds() + 999999) / 1000000;
    if (left_ms <= 0) {
      in_time = false;
      break;
    }
    const long long wait_ms = std::min<long long>(left_ms, ended >= 0 ? INT_MAX : 10);
    if (poll(watched, 2, static_cast<int>(wait_ms)) < 0 && errno != EINTR) Fail("poll");
    // Once closed, the pipe would wake every poll: watch only for the child's end.
    if (watched[0].revents != 0 && !ReadAvailable(out, output)) watched[0].fd = -1;
  }
  if (in_time && watched[0].fd >= 0) ReadAvailable(out, output);  // what it wrote before its end
  if (ended >= 0) close(ended);
  return in_time;
}

std::vector<char*> Argv(const std::vector<std::string>& command) {
  std::vector<char*> args;
  for (const auto& arg : command) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  return args;
}

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

}  // namespace

std::string LoggedText(int fd) {
  std::string text;
  char chunk[4096];
  ssize_t n = 0;
  lseek(fd, 0, SEEK_SET);
  while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string SelfPath() {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) Fail("readlink /proc/self/exe");
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

const char* ChooseQtPlatform() {
  if (const char* chosen = std::getenv("QT_QPA_PLATFORM"); chosen && *chosen) return chosen;
  const char* display = std::getenv("DISPLAY");
  const char* chosen = (display && *display) ? "xcb" : "offscreen";
  setenv("QT_QPA_PLATFORM", chosen, 1);
  return chosen;
}

ChildResult RunChild(const std::vector<std::string>& command, double deadline_seconds) {
  int out[2];
  if (pipe(out) != 0) Fail("pipe");
  char err_path[] = "/tmp/nimbrel_bench.XXXXXX";
  const int err = mkstemp(err_path);
  if (err < 0) Fail("mkstemp");
  unlink(err_path);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, err);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);

  auto args = Argv(command);
  pid_t pid = 0;
  ChildResult result;
  result.started_ns = MonotonicNanoseconds();
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (error != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(error));
    std::exit(1);
  }
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  const long long deadline_ns =
      result.started_ns + static_cast<long long>(deadline_seconds * 1e9);
  const bool in_time = ReadUntilEnded(pid, out[0], deadline_ns, result.output);
  close(out[0]);
  if (!in_time) kill(pid, SIGKILL);

  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (!in_time) {
    std::fprintf(stderr, "%s passed its deadline of %g s and was killed%s\n",
                 CommandLine(command).c_str(), deadline_seconds, ErrorsOf(err).c_str());
    close(err);
    ChildResult timed_out;
    timed_out.started_ns = result.started_ns;
    timed_out.timed_out = true;
    return timed_out;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || result.output.empty()) {
    std::fprintf(stderr, "%s failed (wait status %d) and printed \"%s\"%s\n",
                 CommandLine(command).c_str(), status, result.output.c_str(),
                 ErrorsOf(err).c_str());
    std::exit(1);
  }
  close(err);
  result.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  result.cpu_seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  return result;
}

pid_t StartChild(const std::vector<std::string>& command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  auto args = Argv(command);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(error));
    std::exit(1);
  }
  return pid;
}

double CpuSecondsOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return -1;
  // The command name, field 2, may hold spaces: the state, field 3, follows its closing
  // parenthesis.
  const auto close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return -1;
  if (line[close + 2] == 'Z') return -1;  // a zombie: it has ended
  // The process's CPU-time clock counts the scheduler's nanoseconds. The times in /proc/<pid>/stat
  // come in clock ticks of 10 ms, charged whole to whichever process runs when a tick falls: an
  // idle program that wakes ten times in ten seconds read anywhere from 0 to 1.5 % there.
  clockid_t clock = 0;
  timespec used{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return -1;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

void StopChild(pid_t pid) {
  kill(pid, SIGTERM);
  for (int waited = 0; waited < 100; ++waited) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace bench
