// The exceptions that platform operations raise. Each names its class for the default report.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

// Base of every error the platform raises; ClassName() is what the default report prints.
class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::string& message) : std::runtime_error(message) {}
  virtual const char* ClassName() const { return "RuntimeException"; }
};

// A missing object: a control, window or picture that is not there.
class NilObjectException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  const char* ClassName() const override { return "NilObjectException"; }
};

// An index outside the bounds of an array, a list box or a control array.
class OutOfBoundsException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  const char* ClassName() const override { return "OutOfBoundsException"; }
};

// A type test that failed: the object is not of the class asked for.
class IllegalCastException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  const char* ClassName() const override { return "IllegalCastException"; }
};

// A design-time property list that cannot be read or applied. Offset() is the byte offset of the
// entry at fault and Property() its name (empty when the name itself could not be read).
class PropertyListException : public RuntimeException {
 public:
  PropertyListException(std::size_t offset, std::string property, const std::string& what);
  const char* ClassName() const override { return "PropertyListException"; }
  std::size_t Offset() const { return offset_; }
  const std::string& Property() const { return property_; }

 private:
  std::size_t offset_;
  std::string property_;
};

}  // namespace platform
