// The type test: an object of the named class, or of a class derived from it, passes unchanged.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/exceptions.h"

namespace platform {

// Nothing raises NilObjectException; an object of another class raises IllegalCastException.
template <class To, class From>
std::shared_ptr<To> TypeTest(const std::shared_ptr<From>& object) {
  if (!object) throw NilObjectException(std::string("expected a ") + typeid(To).name() +
                                        ", found nothing");
  auto result = std::dynamic_pointer_cast<To>(object);
  if (!result) throw IllegalCastException(std::string("object is not a ") + typeid(To).name());
  return result;
}

}  // namespace platform
