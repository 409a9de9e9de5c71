// Listbox: rows given at design time as one CR-separated text, read back by row number.
#pragma once

#include <vector>

#include "platform/control.h"

namespace platform {

class Listbox : public RectControl {
 public:
  explicit Listbox(Window& owner);
  ~Listbox() override;
  const char* ClassName() const override { return "Listbox"; }

  // Rows from InitialValue split at CR; a CR after the last row makes no empty row.
  Integer ListCount() const { return static_cast<Integer>(rows_.size()); }
  // The text of row `row`, counted from 0; OutOfBoundsException outside 0..ListCount()-1.
  const String& List(Integer row) const;

  const String& TextFont() const;
  Double TextSize() const;

 protected:
  void ApplyProperty(const PropertyEntry& entry) override;

 private:
  void SetInitialValue(const String& text);
  std::vector<String> rows_;
};

}  // namespace platform
