// Application: version data, the high-resolution flag and the registered application object.
#include "platform/application.h"

#include <utility>

#include "platform/application_internal.h"
#include "platform/runtime.h"

namespace platform {

namespace {

bool supports_hidpi = false;

// One holder shared by Register, Current and ReleaseApplication. A function-local static is built
// on first use, so calls made during static initialisation still find it.
std::shared_ptr<Application>& Registered() {
  static std::shared_ptr<Application> app;
  return app;
}

}  // namespace

void Application::SetVersionData(Integer major, Integer minor, Integer bug, Integer non_release,
                                 Integer stage, String long_version, String short_version,
                                 String package_info) {
  major_ = major;
  minor_ = minor;
  bug_ = bug;
  non_release_ = non_release;
  stage_ = stage;
  long_version_ = std::move(long_version);
  short_version_ = std::move(short_version);
  package_info_ = std::move(package_info);
}

bool Application::SupportsHiDPI() { return supports_hidpi; }

void Application::SetSupportsHiDPI(bool on) { supports_hidpi = on; }

void Application::Register(std::shared_ptr<Application> app) {
  // A second Register replaces the first object and drops the platform's reference to it; the
  // trace event follows the replacement.
  Registered() = std::move(app);
  Trace("application-registered");
}

std::shared_ptr<Application> Application::Current() { return Registered(); }

// After this, Current returns an empty pointer until something registers again.
void ReleaseApplication() { Registered().reset(); }

}  // namespace platform
