// Tests of the runtime (default report, handlers, GUI start, event loop, initialisers and
// finalisers) and of the application object it holds.
#include <QtTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/runtime.h"

namespace nimbrel_test_errors {
// An error class of the program's own, outside the platform's hierarchy.
struct DiskFull : std::exception {
  // The fixed message the report prints after the class name.
  const char* what() const noexcept override { return "no room left"; }
};
}  // namespace nimbrel_test_errors

namespace {

using platform::Integer;

// Records the trace and the reports; puts every observer back afterwards.
class PlatformRuntime : public ::testing::Test {
 protected:
  // One call of the unhandled observer, compared field by field.
  struct Report {
    std::string class_name, message;
    bool operator==(const Report&) const = default;
  };
  // Routes the trace and each unhandled report into the fixture's vectors for the length of the
  // test.
  void SetUp() override {
    platform::SetTraceObserver([this](std::string_view event) { trace_.emplace_back(event); });
    platform::SetUnhandledObserver([this](std::string_view class_name, std::string_view message) {
      reports_.push_back({std::string(class_name), std::string(message)});
    });
  }
  void TearDown() override {
    platform::SetTraceObserver({});
    platform::SetUnhandledObserver({});
  }
  std::vector<std::string> trace_;
  std::vector<Report> reports_;
};

// One thrown value together with the class name, message and standard-error line the report must
// give for it.
struct ReportCase {
  std::function<void()> raise;
  std::string class_name;
  std::string message;
  std::string line;
};

TEST_F(PlatformRuntime, ReportNamesTheClassAndMessageOnStandardError) {
  // Covers platform exceptions, a standard one, a foreign class, which is named with its
  // namespace, and an int, which gives "unknown exception" with an empty message and no colon in
  // the line.
  const std::vector<ReportCase> cases = {
      {[] { throw platform::NilObjectException("no control OdaiField"); }, "NilObjectException",
       "no control OdaiField", "Unhandled NilObjectException: no control OdaiField\n"},
      {[] { throw platform::OutOfBoundsException("index 10 outside 0..9"); },
       "OutOfBoundsException", "index 10 outside 0..9",
       "Unhandled OutOfBoundsException: index 10 outside 0..9\n"},
      {[] { throw std::runtime_error("broken"); }, "std::runtime_error", "broken",
       "Unhandled std::runtime_error: broken\n"},
      {[] { throw nimbrel_test_errors::DiskFull(); }, "nimbrel_test_errors::DiskFull",
       "no room left", "Unhandled nimbrel_test_errors::DiskFull: no room left\n"},
      {[] { throw 42; }, "unknown exception", "", "Unhandled unknown exception\n"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the comparisons see only that case's events.
    trace_.clear();
    reports_.clear();
    const Integer count = platform::UnhandledCount();
    testing::internal::CaptureStderr();
    try {
      c.raise();
    } catch (...) {
      // The report takes the exception pointer, prints one line, raises the count by one, calls
      // the observer and traces "report " with the class name.
      platform::ReportUnhandled(std::current_exception());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    EXPECT_EQ(platform::UnhandledCount(), count + 1) << c.class_name;
    EXPECT_EQ(reports_, (std::vector<Report>{{c.class_name, c.message}}));
    EXPECT_EQ(trace_, std::vector<std::string>{"report " + c.class_name});
  }
}

TEST_F(PlatformRuntime, RunHandlerHandsAnEscapingErrorToTheReportAndReturns) {
  const Integer count = platform::UnhandledCount();
  bool finished = false;
  // A handler that returns normally leaves the count unchanged.
  platform::RunHandler([&] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_EQ(platform::UnhandledCount(), count);

  testing::internal::CaptureStderr();
  // RunHandler catches the error, hands it to the report and returns without rethrowing.
  EXPECT_NO_THROW(platform::RunHandler([] { throw platform::IllegalCastException("not a Canvas"); }));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Unhandled IllegalCastException: not a Canvas\n");
  EXPECT_EQ(platform::UnhandledCount(), count + 1);
  EXPECT_EQ(reports_, (std::vector<Report>{{"IllegalCastException", "not a Canvas"}}));
}

// Not even a failing observer of the report may unwind into the toolkit's dispatch.
TEST_F(PlatformRuntime, RunHandlerContainsAnObserverThatFails) {
  // An observer that throws inside the report. The report line is still printed, the count still
  // rises, and nothing escapes RunHandler.
  platform::SetUnhandledObserver([](std::string_view, std::string_view) {
    throw std::logic_error("observer failed");
  });
  const Integer count = platform::UnhandledCount();
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(platform::RunHandler([] { throw platform::RuntimeException("first"); }));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unhandled RuntimeException: first\n");
  EXPECT_EQ(platform::UnhandledCount(), count + 1);
}

TEST_F(PlatformRuntime, EventLoopReturnsZeroAfterAQueuedQuit) {
  platform::Quit();  // with no loop running this only leaves a record; it ends no later loop
  bool ran = false, running_inside = false;
  // Runs inside the loop, where EventLoopRunning is true, and that Quit ends the loop.
  QTimer::singleShot(0, [&] {
    ran = true;
    running_inside = platform::EventLoopRunning();
    platform::Quit();
  });
  // Cleared after the earlier Quit, so the trace shows only the one Quit made inside the loop.
  trace_.clear();
  EXPECT_EQ(platform::RunEventLoop(), 0);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(running_inside);
  EXPECT_FALSE(platform::EventLoopRunning());
  const std::vector<std::string> want = {"event-loop-started", "quit", "event-loop-ended"};
  EXPECT_EQ(trace_, want);
}

TEST_F(PlatformRuntime, EventLoopEndsWithStatusOneWhenAHandlerErrorIsReported) {
  // An error reported from a handler inside the loop must end the loop with status 1.
  QTimer::singleShot(0, [] {
    platform::RunHandler([] { throw platform::NilObjectException("no window"); });
  });
  // A safety net, cancelled when the test ends: without the report's exit the loop ends here.
  bool safety_fired = false;
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [&] {
    safety_fired = true;
    platform::Quit();
  });
  safety.start(5000);
  testing::internal::CaptureStderr();
  const int status = platform::RunEventLoop();
  // Captured only to keep the report line off the test output; it is not checked.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(safety_fired);

  // The next loop starts afresh: a clean quit gives 0 again.
  QTimer::singleShot(0, [] { platform::Quit(); });
  EXPECT_EQ(platform::RunEventLoop(), 0);
}

TEST_F(PlatformRuntime, InitGUICallsTheLateStepOnceAndLeavesQuittingToThePlatform) {
  // Static, so the capture-free lambdas can reach it; it is reset because a static keeps its value
  // across runs.
  static int late_calls = 0;
  late_calls = 0;
  // Records whether the GUI was started before this test, which sets how many late steps and
  // traces to expect.
  const bool already = platform::GUIInitialised();
  platform::InitGUI([] { ++late_calls; });
  platform::InitGUI([] { ++late_calls; });
  EXPECT_TRUE(platform::GUIInitialised());
  // Closing the last window does not quit the program; quitting is left to the platform.
  EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
  // Another test may have started the GUI first; then neither call runs a late step.
  EXPECT_EQ(late_calls, already ? 0 : 1);
  const auto traced = std::count(trace_.begin(), trace_.end(), "gui-initialised");
  EXPECT_EQ(traced, already ? 0 : 1);
}

// Global, so the plain initialiser functions can record their calls.
std::vector<std::string> initialised;
void First() { initialised.push_back("first"); }
void Second() { initialised.push_back("second"); }
void Failing() { throw platform::NilObjectException("initialiser failed"); }
void Third() { initialised.push_back("third"); }

TEST_F(PlatformRuntime, RuntimeRunsInitialisersInOrderAndStopsAtTheFirstError) {
  int argc = 1;
  char name[] = "nimbrel_tests";
  char* argv[] = {name, nullptr};
  platform::Runtime runtime(argc, argv);
  // A second Runtime while one exists throws.
  EXPECT_THROW((platform::Runtime{argc, argv}), platform::RuntimeException);  // only one

  initialised.clear();
  runtime.RunInitialisers({First, Second});
  EXPECT_EQ(initialised, (std::vector<std::string>{"first", "second"}));

  initialised.clear();
  testing::internal::CaptureStderr();
  // The failing initialiser is reported instead of thrown, and Third never runs.
  EXPECT_NO_THROW(runtime.RunInitialisers({First, Failing, Third}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Unhandled NilObjectException: initialiser failed\n");
  EXPECT_EQ(initialised, std::vector<std::string>{"first"});
  // Once an error has reached the default report, the exit step gives status 1.
  EXPECT_EQ(runtime.ExitStep(), 1);  // an error reached the default report
}

// The platform holds the registered application for the run; the finalisers let it go.
TEST_F(PlatformRuntime, RegisteredApplicationIsHeldUntilTheFinalisers) {
  int argc = 1;
  char name[] = "nimbrel_tests";
  char* argv[] = {name, nullptr};
  platform::Runtime runtime(argc, argv);
  auto app = std::make_shared<platform::Application>();
  const platform::Application* address = app.get();
  // Watches the application's lifetime without keeping it alive. After the move, the platform
  // holds the only owning reference.
  std::weak_ptr<platform::Application> watch = app;
  platform::Application::Register(std::move(app));
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(platform::Application::Current().get(), address);
  EXPECT_EQ(trace_, std::vector<std::string>{"application-registered"});

  // The finalisers drop the platform's reference, which destroys the application and leaves
  // Current empty.
  runtime.RunFinalisers();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(platform::Application::Current(), nullptr);
}

TEST(PlatformApplication, VersionDataKeepsTheEightFieldsInTheirOrder) {
  platform::Application app;
  // Arguments in order: major, minor, bug, non-release, stage code, long version, short version,
  // package info.
  app.SetVersionData(1, 5, 2, 7, 3, "long", "1.0", "package");
  EXPECT_EQ(app.MajorVersion(), 1);
  EXPECT_EQ(app.MinorVersion(), 5);
  EXPECT_EQ(app.BugVersion(), 2);
  EXPECT_EQ(app.NonReleaseVersion(), 7);
  EXPECT_EQ(app.StageCode(), 3);
  EXPECT_EQ(app.LongVersion(), "long");
  EXPECT_EQ(app.ShortVersion(), "1.0");
  EXPECT_EQ(app.PackageInfo(), "package");
}

}  // namespace
