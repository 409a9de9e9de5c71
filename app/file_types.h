// FileTypes: the program's document types, one "text" type that nothing reads.
#pragma once

#include <memory>
#include <vector>

#include "platform/file_type.h"

namespace nimbrel::FileTypes {

// The text document type: null until Initialize runs, then the same object for the rest of the
// process. The module owns it; a FileType withdraws its registration when destroyed.
extern std::shared_ptr<platform::FileType>& pText;
// Every document type of the program, in the order made; pText alone after start-up.
extern std::vector<std::shared_ptr<platform::FileType>>& pAllFileTypes;

// The two static initialisers, run by the platform before Main: the list starts empty and so
// does pText.
void InitAllFileTypes();
void InitText();

// Builds pText with all its fields, lists it, and registers it with the platform through its
// conversion to text: the type is registered once, already complete. Runs once per run, from
// InitFileTypes. Platform errors pass to the caller.
void Initialize();

// pText, a reference of the caller's own.
std::shared_ptr<platform::FileType> Text();

}  // namespace nimbrel::FileTypes
