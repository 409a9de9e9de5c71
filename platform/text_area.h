// TextArea: a multi-line editable text; CR (character 13) breaks lines.
#pragma once

#include "platform/control.h"

namespace platform {

class TextArea : public RectControl {
 public:
  explicit TextArea(Window& owner);
  ~TextArea() override;
  const char* ClassName() const override { return "TextArea"; }

  // What the area shows now, including what the player typed; line breaks come back as CR.
  String Text() const;
  void SetText(const String& text);

  const String& TextFont() const;
  void SetTextFont(const String& family);
  Double TextSize() const;

 protected:
  void ApplyProperty(const PropertyEntry& entry) override;
};

}  // namespace platform
