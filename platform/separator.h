// Separator: a horizontal line, placed only by its design.
#pragma once

#include "platform/control.h"

namespace platform {

class Separator : public RectControl {
 public:
  explicit Separator(Window& owner);
  ~Separator() override;
  const char* ClassName() const override { return "Separator"; }
};

}  // namespace platform
