// Pictures loaded by resource name from the program's own resources, shared by whoever shows them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

// An immutable decoded image. Width and Height are in pixels.
class Picture {
 public:
  struct Impl;
  explicit Picture(std::unique_ptr<Impl> impl);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  Integer Width() const;
  Integer Height() const;

  // Loads "<name>.png" from the first resource folder that has it. Gives nothing (nullptr) when no
  // folder has the file or it cannot be decoded; that is not an error, and nothing is cached here.
  static PicturePtr FromResource(const String& name);

  Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// The folders searched for resources, in order. By default: "resources" beside the executable,
// then "../share/nimbrel/resources" relative to it (the installed layout). Tests set their own.
void SetResourceFolders(std::vector<std::string> folders);
std::vector<std::string> ResourceFolders();

// Called with the name of every load that FromResource attempts (for tests and benchmarks).
void SetPictureLoadObserver(std::function<void(const String& name)> observer);

}  // namespace platform
