// Internal to the platform: the runtime's release of the registered application object.
#pragma once

namespace platform {

// Drops the platform's reference to the registered application object (the runtime's finalisers).
void ReleaseApplication();

}  // namespace platform
