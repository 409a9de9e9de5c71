// The platform's register of open windows, as the runtime's finalisers need it.
#pragma once

namespace platform {

// Closes every open window (finalisers, end of a run).
void CloseAllWindows();

}  // namespace platform
