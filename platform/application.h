// Application: the one application object of a run, with its version data and menu bar.
#pragma once

#include <memory>

#include "platform/types.h"

namespace platform {

class MenuBar;

class Application {
 public:
  Application() = default;
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The version-data operation: stores the eight fields in this order.
  void SetVersionData(Integer major, Integer minor, Integer bug, Integer non_release,
                      Integer stage, String long_version, String short_version,
                      String package_info);
  Integer MajorVersion() const { return major_; }
  Integer MinorVersion() const { return minor_; }
  Integer BugVersion() const { return bug_; }
  Integer NonReleaseVersion() const { return non_release_; }
  Integer StageCode() const { return stage_; }
  const String& LongVersion() const { return long_version_; }
  const String& ShortVersion() const { return short_version_; }
  const String& PackageInfo() const { return package_info_; }

  std::shared_ptr<platform::MenuBar> MenuBar() const { return menu_bar_; }
  void SetMenuBar(std::shared_ptr<platform::MenuBar> bar) { menu_bar_ = std::move(bar); }

  // The shared high-resolution flag.
  static bool SupportsHiDPI();
  static void SetSupportsHiDPI(bool on);

  // Registers `app` as the application object; the platform holds it until the process ends.
  static void Register(std::shared_ptr<Application> app);
  static std::shared_ptr<Application> Current();

 private:
  Integer major_ = 0, minor_ = 0, bug_ = 0, non_release_ = 0, stage_ = 0;
  String long_version_, short_version_, package_info_;
  std::shared_ptr<platform::MenuBar> menu_bar_;
};

}  // namespace platform
