// Start-up in-process: the order of its steps, the App and its menu bar, the one main window, and
// what an error in early start-up leaves behind. The event loop is never run here.
#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/file_types.h"
#include "app/menu_bar1.h"
#include "app/startup.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/menu.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "platform/window_registry.h"
#include "window/karuta_window.h"
#include "window/message_window.h"

namespace {

using nimbrel::App;

const std::string kKarutaWindowOpened =
    std::string("window-opened ") + nimbrel::KarutaWindow::kClassName;

// The closed windows go to Qt's deferred deletion, and no event loop runs here to carry it out;
// flushing DeferredDelete destroys them now, so no earlier window is still found by class when the
// next test starts.
void CloseEveryWindow() {
  platform::CloseAllWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Calls each function that StaticInitialisers returns, in order; SetUp and TearDown both do it, so
// no test sees the state a previous run of start-up left there.
void RunStaticInitialisers() {
  for (auto initialiser : nimbrel::StaticInitialisers()) initialiser();
}

// Each test starts as a fresh run would: no window open, the document types not yet built, and a
// trace of the platform's steps collected from here on.
class StartupTest : public ::testing::Test {
 protected:
  // The observer is installed last, so the windows closed and the initialisers run just before it
  // leave nothing in trace_; it appends every event first and only then calls on_trace_, so the
  // hook already sees its own event in the trace.
  void SetUp() override {
    CloseEveryWindow();
    RunStaticInitialisers();
    platform::SetTraceObserver([this](std::string_view event) {
      trace_.emplace_back(event);
      if (on_trace_) on_trace_(event);
    });
  }

  // The observer is removed before windows are closed, so no trace of the closing reaches a
  // fixture that is going away; the probe is cleared so a failure test's raiser cannot fire in a
  // later test.
  void TearDown() override {
    platform::SetTraceObserver(nullptr);
    nimbrel::gEarlyStartupProbe = nullptr;
    CloseEveryWindow();
    RunStaticInitialisers();
  }

  // Early start-up and the GUI step, as Main runs them, without the event loop. The GUI layer
  // starts once per process, so a later run gets the late step called as that start would.
  static void RunStartupWithoutEventLoop() {
    nimbrel::EarlyStartup();
    if (!platform::GUIInitialised()) {
      platform::InitGUI(&nimbrel::LateStartup);
    } else {
      nimbrel::LateStartup();
    }
  }

  // Index of the first matching event, or -1 when it never happened; for a trace {"a", "b"},
  // Position("b") is 1, and the ordering test compares such indexes.
  std::ptrdiff_t Position(std::string_view event) const {
    auto it = std::find(trace_.begin(), trace_.end(), event);
    return it == trace_.end() ? -1 : it - trace_.begin();
  }
  std::ptrdiff_t Count(std::string_view event) const {
    return std::count(trace_.begin(), trace_.end(), event);
  }
  // Counts events by prefix; with "window-opened " it counts windows of any class, which is how a
  // stray second window would show.
  std::ptrdiff_t CountStartingWith(std::string_view prefix) const {
    return std::count_if(trace_.begin(), trace_.end(),
                         [&](const std::string& e) { return e.starts_with(prefix); });
  }

  std::vector<std::string> trace_;
  // Optional per-test hook that runs at the moment of an event, so a test can look at live state
  // then rather than after start-up ends.
  std::function<void(std::string_view)> on_trace_;
};

TEST_F(StartupTest, DocumentTypeComesBeforeTheAppAndTheAppBeforeTheMainWindow) {
  // Taken before start-up runs, so the hook can tell whether any new application object had been
  // set by the time the document type was registered.
  const auto app_before = platform::Application::Current();
  bool app_unchanged_at_filetype = false;
  on_trace_ = [&](std::string_view event) {
    if (event == "filetype-registered text")
      app_unchanged_at_filetype = platform::Application::Current() == app_before;
  };

  RunStartupWithoutEventLoop();

  const auto filetype = Position("filetype-registered text");
  const auto app = Position("application-registered");
  const auto window = Position(kKarutaWindowOpened);
  ASSERT_GE(filetype, 0);
  ASSERT_GE(app, 0);
  ASSERT_GE(window, 0);
  EXPECT_LT(filetype, app);
  EXPECT_LT(app, window);
  EXPECT_TRUE(app_unchanged_at_filetype) << "an application object was registered before the "
                                            "document type";
  // "gui-initialised" is traced only on the run that really calls InitGUI, which happens once per
  // process, so the order around it is checked only when it appears.
  const auto gui = Position("gui-initialised");
  if (gui >= 0) {
    EXPECT_LT(app, gui);
    EXPECT_LT(gui, window);
  }
  EXPECT_EQ(Count("event-loop-started"), 0);
}

// What the application object held at the moment it was registered.
struct RegisteredApp {
  std::shared_ptr<platform::Application> app;
  // Defaults that no real value should have, such as -1 and "unset", so a field the hook never
  // filled fails its check instead of passing by chance; package_info must read "" and not
  // "unset".
  platform::Integer major = -1, minor = -1, bug = -1, non_release = -1, stage = -1;
  std::string long_version, short_version, package_info = "unset";
  std::shared_ptr<platform::MenuBar> menu_bar;
};

TEST_F(StartupTest, AppIsRegisteredOnlyOnceItHasItsVersionDataAndMenuBar) {
  RegisteredApp seen;
  on_trace_ = [&](std::string_view event) {
    if (event != "application-registered") return;
    seen.app = platform::Application::Current();
    // With no current application the fields keep their defaults, and the ASSERT_NE below reports
    // it.
    if (!seen.app) return;
    seen.major = seen.app->MajorVersion();
    seen.minor = seen.app->MinorVersion();
    seen.bug = seen.app->BugVersion();
    seen.non_release = seen.app->NonReleaseVersion();
    seen.stage = seen.app->StageCode();
    seen.long_version = seen.app->LongVersion();
    seen.short_version = seen.app->ShortVersion();
    seen.package_info = seen.app->PackageInfo();
    seen.menu_bar = seen.app->MenuBar();
  };

  RunStartupWithoutEventLoop();

  ASSERT_NE(seen.app, nullptr);
  EXPECT_EQ(Count("application-registered"), 1);
  EXPECT_NE(std::dynamic_pointer_cast<App>(seen.app), nullptr) << "the registered object is no App";
  EXPECT_EQ(seen.major, 1);
  EXPECT_EQ(seen.minor, 5);
  EXPECT_EQ(seen.bug, 0);
  EXPECT_EQ(seen.non_release, 0);
  EXPECT_EQ(seen.stage, 3);
  EXPECT_EQ(seen.long_version, "Nimbrel 1.0 by the Nimbrel project");
  EXPECT_EQ(seen.short_version, "1.0");
  EXPECT_EQ(seen.package_info, "");
  EXPECT_NE(seen.menu_bar, nullptr);
  // The pointers are compared, not the contents, so the App must hold the very menu bar that
  // ::MenuBar1() returns.
  EXPECT_EQ(seen.menu_bar, ::MenuBar1());
  EXPECT_EQ(platform::Application::Current(), seen.app);
  EXPECT_TRUE(platform::Application::SupportsHiDPI());
}

TEST_F(StartupTest, OneMenuBar1IsSharedByTheAppAndTheMainWindow) {
  RunStartupWithoutEventLoop();

  const auto bar = ::MenuBar1();
  const auto window = std::dynamic_pointer_cast<nimbrel::KarutaWindow>(
      platform::Window::OpenWindowOfClass(nimbrel::KarutaWindow::kClassName));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(platform::Application::Current()->MenuBar(), bar);
  EXPECT_EQ(window->MenuBar(), bar);
  EXPECT_NE(std::dynamic_pointer_cast<nimbrel::MenuBar1>(bar), nullptr);

  // A second run in the same process builds no second menu bar.
  CloseEveryWindow();
  RunStaticInitialisers();
  RunStartupWithoutEventLoop();
  EXPECT_EQ(::MenuBar1(), bar);
  EXPECT_EQ(platform::Application::Current()->MenuBar(), bar);
}

TEST_F(StartupTest, StartupOpensExactlyOneMainWindowAndNoOther) {
  RunStartupWithoutEventLoop();

  EXPECT_EQ(CountStartingWith("window-opened "), 1);
  EXPECT_EQ(Count(kKarutaWindowOpened), 1);
  const auto open = platform::Window::OpenWindowOfClass(nimbrel::KarutaWindow::kClassName);
  ASSERT_NE(open, nullptr);
  EXPECT_TRUE(open->IsOpen());
  EXPECT_EQ(platform::Window::OpenWindowOfClass(nimbrel::MessageWindow::kClassName), nullptr);

  // Asking again gives the window already open and makes none.
  EXPECT_EQ(::KarutaWindow(), open);
  EXPECT_EQ(CountStartingWith("window-opened "), 1);
}

TEST_F(StartupTest, DocumentTypeIsBuiltListedAndRegisteredOnceDuringStartup) {
  // Read before start-up, because the count is process-wide and earlier tests may already have
  // registered types.
  const auto registrations = platform::FileType::RegistrationCount();

  RunStartupWithoutEventLoop();

  ASSERT_NE(nimbrel::FileTypes::pText, nullptr);
  ASSERT_EQ(nimbrel::FileTypes::pAllFileTypes.size(), 1u);
  EXPECT_EQ(nimbrel::FileTypes::pAllFileTypes[0], nimbrel::FileTypes::pText);
  EXPECT_TRUE(nimbrel::FileTypes::pText->IsRegistered());
  EXPECT_EQ(platform::FileType::RegistrationCount(), registrations + 1);
  EXPECT_EQ(Count("filetype-registered text"), 1);
}

// An error in early start-up, of a runtime kind or any other: Main reports it once, on standard
// error, and returns; nothing after the failing step runs.
struct EarlyFailure {
  const char* name;
  void (*raise)();
  const char* report;  // the line the default report writes
};

// Lets gtest print the parameter by its name instead of dumping its raw bytes.
void PrintTo(const EarlyFailure& failure, std::ostream* out) { *out << failure.name; }

class StartupFailureTest : public StartupTest,
                           public ::testing::WithParamInterface<EarlyFailure> {};

TEST_P(StartupFailureTest, EarlyErrorGoesToTheReportWithNoWindowAndNoEventLoop) {
  int argc = 1;
  char name[] = "nimbrel";
  char* argv[] = {name, nullptr};
  platform::Runtime runtime(argc, argv);
  const auto app_before = platform::Application::Current();
  const auto reports = platform::UnhandledCount();
  // The raiser stays set only for this test; TearDown clears it.
  nimbrel::gEarlyStartupProbe = GetParam().raise;

  ::testing::internal::CaptureStderr();
  nimbrel::Main();
  const std::string err = ::testing::internal::GetCapturedStderr();

  // Exactly one more report, which means the error was reported once and not again by an outer
  // handler.
  EXPECT_EQ(platform::UnhandledCount(), reports + 1);
  EXPECT_NE(err.find(GetParam().report), std::string::npos) << err;
  EXPECT_NE(runtime.ExitStep(), 0);
  EXPECT_EQ(CountStartingWith("window-opened "), 0);
  EXPECT_EQ(platform::Window::OpenWindowOfClass(nimbrel::KarutaWindow::kClassName), nullptr);
  EXPECT_EQ(Count("event-loop-started"), 0);
  EXPECT_EQ(Count("filetype-registered text"), 0);
  EXPECT_EQ(Count("application-registered"), 0);
  EXPECT_EQ(platform::Application::Current(), app_before);
  EXPECT_TRUE(nimbrel::FileTypes::pAllFileTypes.empty());
  // The steps before early start-up did run.
  EXPECT_EQ(platform::GuardedCall(), &nimbrel::GuardedCall);
  EXPECT_EQ(platform::BuildToolsRelease(), nimbrel::BuildToolsRelease());
  EXPECT_GT(platform::BuildToolsRelease(), 0.0);
}

// Two cases: a platform runtime exception and a plain std::logic_error; the name generator gives
// each instance the param's name, such as RuntimeError.
INSTANTIATE_TEST_SUITE_P(
    Startup, StartupFailureTest,
    ::testing::Values(
        EarlyFailure{"RuntimeError",
                     [] { throw platform::NilObjectException("no such object"); },
                     "Unhandled NilObjectException: no such object"},
        EarlyFailure{"OtherError", [] { throw std::logic_error("broken step"); },
                     "Unhandled std::logic_error: broken step"}),
    [](const ::testing::TestParamInfo<EarlyFailure>& info) { return info.param.name; });

// GuardedCall passes arg to the function and returns nullptr when it returns normally; it hands
// back a platform exception as an exception_ptr; and it lets any other exception, such as
// std::logic_error, propagate to the caller.
TEST(StartupGuardedCall, ReturnsARuntimeErrorAndLetsOtherErrorsPass) {
  int seen = 0;
  EXPECT_EQ(nimbrel::GuardedCall([](void* arg) { *static_cast<int*>(arg) = 42; }, &seen),
            nullptr);
  EXPECT_EQ(seen, 42);

  const auto error = nimbrel::GuardedCall(
      [](void*) { throw platform::OutOfBoundsException("index 10"); }, nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_THROW(std::rethrow_exception(error), platform::OutOfBoundsException);

  EXPECT_THROW(nimbrel::GuardedCall([](void*) { throw std::logic_error("not ours"); }, nullptr),
               std::logic_error);
}

}  // namespace
