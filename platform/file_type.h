// FileType: a document type and its registration with the platform.
#pragma once

#include <vector>

#include "platform/types.h"

namespace platform {

// Registered at its first conversion to text; setting a field of a registered type withdraws the
// registration, and so does destroying it.
class FileType {
 public:
  FileType() = default;
  ~FileType();
  FileType(const FileType&) = delete;
  FileType& operator=(const FileType&) = delete;

  const String& Name() const { return name_; }
  void SetName(String v);
  const String& Extensions() const { return extensions_; }
  void SetExtensions(String v);
  const String& MacType() const { return mac_type_; }
  void SetMacType(String v);
  const String& MacCreator() const { return mac_creator_; }
  void SetMacCreator(String v);
  const String& MimeType() const { return mime_type_; }
  void SetMimeType(String v);
  bool Imported() const { return imported_; }
  void SetImported(bool v);
  const String& ConformsTo() const { return conforms_to_; }
  void SetConformsTo(String v);
  const String& UTI() const { return uti_; }
  void SetUTI(String v);

  // The conversion to text: registers the type unless it is registered, and returns its Name.
  String ToText();
  bool IsRegistered() const { return registered_; }

  // The types registered now, and how many registrations were made in this process.
  static std::vector<const FileType*> RegisteredTypes();
  static Integer RegistrationCount();

 private:
  void Withdraw();
  String name_, extensions_, mac_type_, mac_creator_, mime_type_, conforms_to_, uti_;
  bool imported_ = false;
  bool registered_ = false;
};

}  // namespace platform
