// App: the program's application object and the version data it carries.
#pragma once

#include "platform/application.h"
#include "platform/types.h"

namespace nimbrel {

// The one application object of a run. NewAppInstance makes it; once registered, the platform
// holds it until the process ends. It handles none of the application's events.
class App : public platform::Application {
 public:
  // Run by NewAppInstance on the new object; there is nothing to set up.
  void Constructor() {}

  // The version data given to the object at start-up. Nothing in the program reads them back.
  static constexpr platform::Integer kMajorVersion = 1;
  static constexpr platform::Integer kMinorVersion = 5;
  static constexpr platform::Integer kBugVersion = 0;
  static constexpr platform::Integer kNonReleaseVersion = 0;
  static constexpr platform::Integer kStageCode = 3;
  static constexpr const char* kLongVersion = "Nimbrel 1.0 by the Nimbrel project";
  static constexpr const char* kShortVersion = "1.0";
  static constexpr const char* kPackageInfo = "";
};

}  // namespace nimbrel
