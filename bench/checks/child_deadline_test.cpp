// A benchmark child that passes its deadline is killed and reaped, named on standard error, and
// gives no output; a grandchild that keeps its pipe open holds nothing up. Each call runs on a
// thread and is given up on after a bound far past its deadline, so that a missing deadline fails
// the check instead of hanging it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace {

constexpr auto kBound = std::chrono::seconds(30);

// Kills every child of this process, whichever of its threads started it.
void KillChildren() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    for (pid_t pid = 0; children >> pid;) kill(pid, SIGKILL);
  }
}

// True when this process has no child left, running or unreaped. Otherwise ends them, so that a
// failed check leaves nothing behind either.
bool NoChildLeft() {
  if (waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD) return true;
  KillChildren();
  while (waitpid(-1, nullptr, 0) > 0) {
  }
  return false;
}

struct BoundedRun {
  bench::ChildResult result;
  std::string errors;  // what RunChild wrote to standard error
};

// RunChild, its standard error captured. Past the bound the check fails, and the children are
// killed so that a RunChild waiting on them returns.
BoundedRun RunBounded(const std::vector<std::string>& command, double deadline_seconds) {
  std::fflush(stderr);
  FILE* captured = std::tmpfile();
  // Close-on-exec, or a grandchild left running would hold this process's standard error open.
  const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  dup2(fileno(captured), STDERR_FILENO);
  auto running =
      std::async(std::launch::async, [&] { return bench::RunChild(command, deadline_seconds); });
  if (running.wait_for(kBound) != std::future_status::ready) {
    ADD_FAILURE() << "RunChild did not return within 30 s";
    KillChildren();
  }
  BoundedRun run{running.get(), {}};
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::rewind(captured);
  for (int c = 0; (c = std::fgetc(captured)) != EOF;) run.errors += static_cast<char>(c);
  std::fclose(captured);
  return run;
}

TEST(ChildDeadlineTest, AChildPastItsDeadlineIsKilledReapedAndNamed) {
  struct Case {
    std::vector<std::string> command;
    std::string message;
  };
  const Case cases[] = {
      {{"/bin/sleep", "1000"}, "/bin/sleep 1000 passed its deadline of 1 s and was killed"},
      // A figure printed, then a hang with the output still open: no figure of half a run.
      {{"/bin/sh", "-c", "echo first_paint_ns 1; exec /bin/sleep 1000"},
       "/bin/sh -c echo first_paint_ns 1; exec /bin/sleep 1000 passed its deadline of 1 s and "
       "was killed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const BoundedRun run = RunBounded(c.command, 1);
    EXPECT_TRUE(run.result.timed_out);
    EXPECT_EQ(run.result.output, "");
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_TRUE(NoChildLeft());
  }
}

TEST(ChildDeadlineTest, AGrandchildHoldingThePipeOpenHoldsNothingUp) {
  char pid_file[] = "/tmp/nimbrel_grandchild.XXXXXX";
  const int fd = mkstemp(pid_file);
  ASSERT_GE(fd, 0);
  close(fd);
  // The child prints the pid of a grandchild that has inherited the pipe, and ends. The pid is
  // also written to a file, so that the grandchild is ended whatever RunChild returns.
  const std::string script = "/bin/sleep 1000 & echo $! > " + std::string(pid_file) + "; echo $!";
  const BoundedRun run = RunBounded({"/bin/sh", "-c", script}, 10);
  pid_t grandchild = 0;
  std::ifstream(pid_file) >> grandchild;
  if (grandchild > 1) kill(grandchild, SIGKILL);
  unlink(pid_file);
  EXPECT_FALSE(run.result.timed_out) << run.errors;
  EXPECT_EQ(run.result.output, std::to_string(grandchild) + "\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
