// TextField: a one-line editable field with an Open event.
#pragma once

#include <functional>

#include "platform/control.h"

namespace platform {

class TextField : public RectControl {
 public:
  using OpenHandler = std::function<void(TextField& sender)>;

  explicit TextField(Window& owner);
  ~TextField() override;
  const char* ClassName() const override { return "TextField"; }

  // What the field shows now, including what the player typed.
  String Text() const;
  void SetText(const String& text);

  const String& TextFont() const;
  void SetTextFont(const String& family);
  Double TextSize() const;

  void ConnectOpen(OpenHandler handler, String parameters = "( TextField )");
  void RaiseOpen();

 protected:
  void ApplyProperty(const PropertyEntry& entry) override;

 private:
  OpenHandler open_;
};

}  // namespace platform
