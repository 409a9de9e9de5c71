// FileType: its fields, and the process-wide list of registered document types.
#include "platform/file_type.h"

#include <algorithm>
#include <utility>

#include "platform/runtime.h"

namespace platform {

namespace {

struct Registry {
  std::vector<const FileType*> types;
  Integer registrations = 0;
};

// Never destroyed: a FileType held in a static may be destroyed after any other static, and its
// destructor still withdraws from this list.
Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

}  // namespace

FileType::~FileType() { Withdraw(); }

void FileType::Withdraw() {
  if (!registered_) return;
  auto& types = TheRegistry().types;
  types.erase(std::remove(types.begin(), types.end(), this), types.end());
  registered_ = false;
}

void FileType::SetName(String v) {
  Withdraw();
  name_ = std::move(v);
}

void FileType::SetExtensions(String v) {
  Withdraw();
  extensions_ = std::move(v);
}

void FileType::SetMacType(String v) {
  Withdraw();
  mac_type_ = std::move(v);
}

void FileType::SetMacCreator(String v) {
  Withdraw();
  mac_creator_ = std::move(v);
}

void FileType::SetMimeType(String v) {
  Withdraw();
  mime_type_ = std::move(v);
}

void FileType::SetImported(bool v) {
  Withdraw();
  imported_ = v;
}

void FileType::SetConformsTo(String v) {
  Withdraw();
  conforms_to_ = std::move(v);
}

void FileType::SetUTI(String v) {
  Withdraw();
  uti_ = std::move(v);
}

String FileType::ToText() {
  if (!registered_) {
    auto& registry = TheRegistry();
    registry.types.push_back(this);
    ++registry.registrations;
    registered_ = true;
    Trace("filetype-registered " + name_);
  }
  return name_;
}

std::vector<const FileType*> FileType::RegisteredTypes() { return TheRegistry().types; }

Integer FileType::RegistrationCount() { return TheRegistry().registrations; }

}  // namespace platform
