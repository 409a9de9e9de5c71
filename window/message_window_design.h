// The game-over dialog's three design-time property lists (internal to window/ and its tests).
#pragma once

#include <string>

namespace nimbrel::design {

const std::string& MessageWindowList();  // the dialog: 22 entries, 367 bytes
const std::string& MessageLabelList();   // the label Message: 32 entries, 422 bytes
const std::string& OKButtonList();       // the button OKButton: 29 entries, 378 bytes

}  // namespace nimbrel::design
