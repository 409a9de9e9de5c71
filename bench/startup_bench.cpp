// Start-up benchmark: time from process start to the main window's first painted frame, and peak
// memory, for Nimbrel and for a bare Qt window (bare_window), side by side with their ratios.
//
// Usage: startup_bench [RUNS]   (default 10 runs of each, alternating; medians are printed)
// The children run on the display in $DISPLAY when there is one (e.g. under xvfb-run), otherwise
// on Qt's offscreen platform; QT_QPA_PLATFORM, when set, wins. The line printed says which.
//
// Each child is started by this program and prints the CLOCK_MONOTONIC time at which its first
// frame was painted; the parent subtracts the time at which it spawned the child, and reads the
// child's peak resident set from wait4. Run as `startup_bench --first-paint`, this program is the
// Nimbrel child: the real start-up (nimbrel::Main) with a watch for the first paint.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "platform/picture.h"
#include "platform/runtime.h"

extern char** environ;

namespace {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Notes the first Paint event of any widget; once that paint pass has finished (the next turn of
// the event loop), prints the time and ends the run through the platform's Quit.
class FirstPaintWatch : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::printf("%lld\n", MonotonicNanoseconds());
        std::fflush(stdout);
        platform::Quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

// The Nimbrel child: main's own steps, with the watch installed once the GUI layer exists.
int RunNimbrelChild(int argc, char** argv) {
  platform::Runtime runtime(argc, argv);
  platform::SetResourceFolders({NIMBREL_RESOURCES_DIR});
  FirstPaintWatch watch;
  platform::SetTraceObserver([&watch](std::string_view event) {
    if (event == "gui-initialised") QCoreApplication::instance()->installEventFilter(&watch);
  });
  runtime.RunInitialisers(nimbrel::StaticInitialisers());
  if (platform::UnhandledCount() == 0) nimbrel::Main();
  platform::SetTraceObserver(nullptr);
  runtime.RunFinalisers();
  return runtime.ExitStep();
}

struct Sample {
  double first_paint_ms = 0;
  double peak_mib = 0;
};

std::string Folder(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string SelfPath() {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) {
    std::perror("readlink /proc/self/exe");
    std::exit(1);
  }
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::string ReadAll(int fd) {
  std::string text;
  char chunk[4096];
  ssize_t n = 0;
  while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
  return text;
}

// Runs one child to its end; its standard output must be the first-paint time. Its standard
// error (Qt's chatter) is kept aside and shown only when the child fails.
Sample RunChild(const std::vector<std::string>& command) {
  int out[2];
  if (pipe(out) != 0) {
    std::perror("pipe");
    std::exit(1);
  }
  char err_path[] = "/tmp/startup_bench.XXXXXX";
  const int err = mkstemp(err_path);
  if (err < 0) {
    std::perror("mkstemp");
    std::exit(1);
  }
  unlink(err_path);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, err);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);

  std::vector<char*> args;
  for (const auto& arg : command) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  const long long spawned = MonotonicNanoseconds();
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (error != 0) {
    std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(error));
    std::exit(1);
  }

  const std::string printed = ReadAll(out[0]);
  close(out[0]);

  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || printed.empty()) {
    lseek(err, 0, SEEK_SET);
    std::fprintf(stderr, "%s failed (wait status %d) and printed \"%s\"; its errors:\n%s",
                 args[0], status, printed.c_str(), ReadAll(err).c_str());
    std::exit(1);
  }
  close(err);
  Sample sample;
  sample.first_paint_ms = static_cast<double>(std::atoll(printed.c_str()) - spawned) / 1e6;
  sample.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  return sample;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

const char* ChoosePlatform() {
  if (const char* chosen = std::getenv("QT_QPA_PLATFORM"); chosen && *chosen) return chosen;
  const char* display = std::getenv("DISPLAY");
  const char* chosen = (display && *display) ? "xcb" : "offscreen";
  setenv("QT_QPA_PLATFORM", chosen, 1);
  return chosen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--first-paint") == 0) return RunNimbrelChild(argc, argv);

  const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 10;
  const char* qpa = ChoosePlatform();
  const std::string self = SelfPath();
  const std::vector<std::string> nimbrel = {self, "--first-paint"};
  const std::vector<std::string> bare = {Folder(self) + "/bare_window"};

  std::vector<double> nimbrel_ms, nimbrel_mib, bare_ms, bare_mib;
  RunChild(nimbrel);  // warm the file cache for both before measuring
  RunChild(bare);
  for (int i = 0; i < runs; ++i) {
    // Alternate which goes first, so that neither always follows the other.
    for (int k = 0; k < 2; ++k) {
      const bool nimbrel_turn = (i + k) % 2 == 0;
      const Sample s = RunChild(nimbrel_turn ? nimbrel : bare);
      (nimbrel_turn ? nimbrel_ms : bare_ms).push_back(s.first_paint_ms);
      (nimbrel_turn ? nimbrel_mib : bare_mib).push_back(s.peak_mib);
    }
  }

  const double nm = Median(nimbrel_ms), nr = Median(nimbrel_mib);
  const double bm = Median(bare_ms), br = Median(bare_mib);
  std::printf("start-up to first painted frame and peak memory, %d runs each, medians "
              "(Qt platform: %s)\n", runs, qpa);
  std::printf("%-22s %18s %16s\n", "", "first paint (ms)", "peak RSS (MiB)");
  std::printf("%-22s %18.1f %16.1f\n", "Nimbrel", nm, nr);
  std::printf("%-22s %18.1f %16.1f\n", "bare Qt window", bm, br);
  std::printf("%-22s %18.2f %16.2f\n", "ratio Nimbrel / bare", nm / bm, nr / br);
  return 0;
}
