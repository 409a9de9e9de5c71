// Label: a caption or a line of text the program sets; CR (character 13) breaks lines.
#pragma once

#include "platform/control.h"

namespace platform {

class Label : public RectControl {
 public:
  explicit Label(Window& owner);
  ~Label() override;
  const char* ClassName() const override { return "Label"; }

  const String& Text() const { return text_; }
  void SetText(const String& text);

  // The font family asked for by name ("平成明朝", "MS 明朝", "System", ...); the size stays.
  const String& TextFont() const;
  void SetTextFont(const String& family);
  Double TextSize() const;  // points; 0 means the platform's default size
  bool Bold() const;

 protected:
  void ApplyProperty(const PropertyEntry& entry) override;

 private:
  String text_;
};

}  // namespace platform
