// The start-up routines: from the static initialisers to the opening of the main window.
#include "app/startup.h"

#include <memory>

#include "app/app.h"
#include "app/file_types.h"
#include "app/menu_bar1.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/runtime.h"
#include "window/karuta_window.h"

namespace nimbrel {

void (*gEarlyStartupProbe)() = nullptr;

namespace {

// The variable that holds the single MenuBar1 lives beside the menu bar and starts empty by its
// own definition; its step here is kept so that the table reads as the run does.
void InitMenuBar1Instance() {}

}  // namespace

const std::vector<void (*)()>& StaticInitialisers() {
  static const std::vector<void (*)()> initialisers = {
      &FileTypes::InitAllFileTypes,
      &FileTypes::InitText,
      &InitMenuBar1Instance,
  };
  return initialisers;
}

std::exception_ptr GuardedCall(void (*fn)(void*), void* arg) {
  try {
    fn(arg);
  } catch (const platform::RuntimeException&) {
    return std::current_exception();
  }
  return nullptr;
}

platform::Double BuildToolsRelease() {
#if defined(__clang__)
  return __clang_major__ + __clang_minor__ / 10.0;
#elif defined(__GNUC__)
  return __GNUC__ + __GNUC_MINOR__ / 10.0;
#else
  return 0.0;
#endif
}

void Main() {
  try {
    platform::SetGuardedCall(&GuardedCall);
    platform::SetBuildToolsRelease(BuildToolsRelease());
    EarlyStartup();
    platform::InitGUI(&LateStartup);
    platform::RunEventLoop();
  } catch (...) {
    // Every error ends here, whatever its kind: one that left main would end the process in
    // std::terminate, without the report and without the finalisers.
    platform::ReportUnhandled(std::current_exception());
  }
}

void EarlyStartup() {
  platform::Application::SetSupportsHiDPI(true);
  if (gEarlyStartupProbe != nullptr) gEarlyStartupProbe();
  InitFileTypes();
  NewAppInstance();
  ApplicationAddMenuHandlers();
}

void InitFileTypes() { FileTypes::Initialize(); }

void NewAppInstance() {
  auto app = std::make_shared<App>();
  app->Constructor();
  app->SetVersionData(App::kMajorVersion, App::kMinorVersion, App::kBugVersion,
                      App::kNonReleaseVersion, App::kStageCode, App::kLongVersion,
                      App::kShortVersion, App::kPackageInfo);
  app->SetMenuBar(::MenuBar1());
  // Registered only now, complete with its version data and menu bar.
  platform::Application::Register(std::move(app));
}

void ApplicationAddMenuHandlers() {}

void LateStartup() { MakeDefaultView(); }

void MakeDefaultView() {
  // The platform holds the window from here on; the reference returned is not needed.
  static_cast<void>(::KarutaWindow());
}

}  // namespace nimbrel
