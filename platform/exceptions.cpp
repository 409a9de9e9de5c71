// The out-of-line parts of the platform's exceptions: the message of a property-list failure.
#include "platform/exceptions.h"

#include <utility>

namespace platform {

namespace {

std::string PropertyListMessage(std::size_t offset, const std::string& property,
                                const std::string& what) {
  std::string message = "property list: " + what + " at offset " + std::to_string(offset);
  // An entry whose name could not be read has no property to name.
  if (!property.empty()) message += " (property '" + property + "')";
  return message;
}

}  // namespace

PropertyListException::PropertyListException(std::size_t offset, std::string property,
                                             const std::string& what)
    : RuntimeException(PropertyListMessage(offset, property, what)),
      offset_(offset),
      property_(std::move(property)) {}

}  // namespace platform
