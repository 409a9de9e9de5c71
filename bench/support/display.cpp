// The children's displays. The private X server is started by fork and exec: the child asks the
// kernel for a signal when its parent ends, so that no server outlives a benchmark stopped by
// Ctrl-C or ended by a failing child.
#include "support/display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/child_process.h"

namespace bench {

namespace {

constexpr int kReadyFd = 3;  // where Xvfb writes its display number once it accepts clients
constexpr int kStartMilliseconds = 10000;

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The last line that Xvfb wrote to its log, for a failure's message.
std::string LastLine(int fd) {
  const std::string text = LoggedText(fd);
  const auto newline = text.rfind('\n');
  return newline == std::string::npos ? text : text.substr(newline + 1);
}

[[noreturn]] void ExecXvfb(pid_t parent, int ready, int log) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(1);  // the parent ended before the request took effect
  const int null = open("/dev/null", O_RDWR);
  if (null < 0 || dup2(null, STDIN_FILENO) < 0 || dup2(null, STDOUT_FILENO) < 0 ||
      dup2(log, STDERR_FILENO) < 0)
    _exit(126);
  if (null > STDERR_FILENO) close(null);
  if (ready == kReadyFd ? fcntl(ready, F_SETFD, 0) < 0 : dup2(ready, kReadyFd) < 0) _exit(126);
  // No reset when the last client leaves: each child would otherwise wait for the server to
  // regenerate (some 15 ms on both sides of a ratio, here), which a player's display, never
  // without clients, does not do.
  execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
         "-noreset", static_cast<char*>(nullptr));
  _exit(127);
}

}  // namespace

PrivateXServer::PrivateXServer() {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) {
    failure_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  char log_path[] = "/tmp/nimbrel_bench_xvfb.XXXXXX";
  const int log = mkostemp(log_path, O_CLOEXEC);
  if (log < 0) {
    failure_ = std::string("mkostemp: ") + std::strerror(errno);
    close(ready[0]);
    close(ready[1]);
    return;
  }
  unlink(log_path);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) ExecXvfb(parent, ready[1], log);
  close(ready[1]);
  if (pid < 0) {
    failure_ = std::string("fork: ") + std::strerror(errno);
    close(ready[0]);
    close(log);
    return;
  }

  std::string number;
  const long long deadline = MonotonicNanoseconds() + kStartMilliseconds * 1000000LL;
  bool ended = false;
  while (number.find('\n') == std::string::npos) {
    const long long left_ms = (deadline - MonotonicNanoseconds()) / 1000000;
    pollfd wait_for{ready[0], POLLIN, 0};
    const int polled = left_ms > 0 ? poll(&wait_for, 1, static_cast<int>(left_ms)) : 0;
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    char chunk[64];
    const ssize_t n = read(ready[0], chunk, sizeof chunk);
    if (n <= 0) {
      ended = true;
      break;
    }
    number.append(chunk, static_cast<std::size_t>(n));
  }
  close(ready[0]);

  if (const auto end = number.find('\n'); end != std::string::npos) {
    pid_ = pid;
    display_ = number.substr(0, end);
    display_.insert(display_.begin(), ':');
  } else {
    int status = 0;
    if (!ended) kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
      failure_ = "no Xvfb on the PATH";
    else if (!ended)
      failure_ = "Xvfb gave no display number in 10 s";
    else
      failure_ = "Xvfb did not start: " + LastLine(log);
  }
  close(log);
}

PrivateXServer::~PrivateXServer() {
  if (running()) StopChild(pid_);
}

ChildDisplays::ChildDisplays() {
  const bool given = IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY");
  platform_ = ChooseQtPlatform();
  others_ = platform_;
  if (others_ == "xcb" && IsSet("DISPLAY")) others_ += std::string(" on ") + std::getenv("DISPLAY");
  if (given) return;
  server_ = std::make_unique<PrivateXServer>();
  if (server_->running()) {
    server_display_ = server_->display();
  } else {
    no_server_ = server_->failure();
    server_.reset();
  }
}

ChildDisplays::~ChildDisplays() = default;

void ChildDisplays::UseForStartup() {
  if (!server_) return;
  setenv("DISPLAY", server_->display().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
}

void ChildDisplays::UseForOthers() {
  if (!server_) return;
  unsetenv("DISPLAY");
  setenv("QT_QPA_PLATFORM", platform_.c_str(), 1);
  server_.reset();
}

std::string ChildDisplays::StartupPlatform() const {
  if (!server_display_.empty()) return "xcb on a private Xvfb (" + server_display_ + ")";
  if (!no_server_.empty()) return others_ + " (no X display: " + no_server_ + ")";
  return others_;
}

std::string ChildDisplays::Summary() const {
  if (server_display_.empty()) return "Qt platform: " + StartupPlatform();
  return "Qt platform: " + StartupPlatform() + " for start-up and memory, " + others_ +
         " for the rest";
}

}  // namespace bench
