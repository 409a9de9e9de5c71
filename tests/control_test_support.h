// Test support: controls made in a test window from a list, as the design's making procedure does.
#pragma once

#include <memory>

#include "platform/property_list.h"
#include "platform/types.h"
#include "platform/window.h"

namespace test_support {

// A control of class T made in `w`, given `index`, registered under `name`, with `list` applied.
template <class T>
std::shared_ptr<T> Make(platform::Window& w, const platform::String& name,
                        const platform::PropertyListBuilder& list,
                        platform::Integer index = platform::kNoIndex) {
  auto control = w.NewControl<T>();
  control->SetIndex(index);
  w.RegisterControl(control, name);
  platform::ApplyPropertyList(*control, list.Bytes());
  return control;
}

// The four entries that place a control, in window coordinates.
inline platform::PropertyListBuilder Place(platform::Integer left, platform::Integer top,
                                           platform::Integer width, platform::Integer height) {
  return platform::PropertyListBuilder()
      .Int("Left", left)
      .Int("Top", top)
      .Int("Width", width)
      .Int("Height", height);
}

}  // namespace test_support
