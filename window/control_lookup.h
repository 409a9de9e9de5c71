// The lookups behind every accessor of a window's controls and menu items: by name (and index),
// then the type test of the class promised.
//
// They cache and change nothing. What the window's register, the menu bar or the type test raises
// (NilObjectException, OutOfBoundsException, IllegalCastException) reaches the caller unchanged.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/menu.h"
#include "platform/type_test.h"
#include "platform/types.h"
#include "platform/window.h"

namespace nimbrel {

// The control registered under `name`, as a T.
template <class T>
std::shared_ptr<T> ControlOf(const platform::Window& window, std::string_view name) {
  return platform::TypeTest<T>(window.ControlNamed(name));
}

// Member `index` of the control array `name`, as a T. The index goes to the window unchecked.
template <class T>
std::shared_ptr<T> ControlOf(const platform::Window& window, std::string_view name,
                             platform::Integer index) {
  return platform::TypeTest<T>(window.ControlNamed(name, index));
}

// The item of `name` at any depth of the window's menu bar, as a T. NilObjectException when the
// window has no menu bar or the bar no such item.
template <class T>
std::shared_ptr<T> MenuItemOf(const platform::Window& window, std::string_view name) {
  const auto bar = window.MenuBar();
  if (!bar) throw platform::NilObjectException("the window has no menu bar");
  return platform::TypeTest<T>(bar->Child(name));
}

}  // namespace nimbrel
