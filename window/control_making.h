// Making one control of a window from its design, and binding a window's handler to its events.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "platform/exceptions.h"
#include "platform/property_list.h"
#include "platform/types.h"
#include "platform/window.h"
#include "window/control_lookup.h"

namespace nimbrel {

// The control `name` (member `index` of that array, or kNoIndex for none), fetched back from the
// window's register as an `As`.
template <class As>
std::shared_ptr<As> FetchControl(const platform::Window& window, std::string_view name,
                                 platform::Integer index) {
  return index == platform::kNoIndex ? ControlOf<As>(window, name)
                                     : ControlOf<As>(window, name, index);
}

// Makes a `Made` through the window's factory with `args` (an array member takes its index),
// registers it under `name`, and applies `list` to it as fetched back from the register as an
// `As`: the window owns the control from registration on, and this keeps no reference to it.
// Whatever a step raises stops the making there and reaches the caller; nothing is undone.
template <class Made, class As, class... Args>
void MakeControl(platform::Window& window, std::string_view name, platform::Integer index,
                 std::string_view list, Args&&... args) {
  window.RegisterControl(window.NewControl<Made>(std::forward<Args>(args)...),
                         platform::String(name));
  platform::ApplyPropertyList(*FetchControl<As>(window, name, index), list);
}

// `handler` of window class W as an event handler that the control can hold: it refers to the
// window weakly (the window owns the control) and raises NilObjectException once the window has
// gone. The window is kept alive while the handler runs.
template <class W, class R, class Sender, class... Args>
auto BindHandler(W& window, R (W::*handler)(Sender&, Args...)) {
  std::weak_ptr<platform::Window> weak = window.weak_from_this();
  return [weak, handler](Sender& sender, Args... args) -> R {
    const auto self = weak.lock();
    if (!self) throw platform::NilObjectException("the window of this control has gone");
    return (static_cast<W&>(*self).*handler)(sender, std::forward<Args>(args)...);
  };
}

}  // namespace nimbrel
