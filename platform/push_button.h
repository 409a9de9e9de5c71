// PushButton: a captioned button with an Action event; the default button answers Return.
#pragma once

#include <functional>

#include "platform/control.h"

namespace platform {

class PushButton : public RectControl {
 public:
  using ActionHandler = std::function<void(PushButton& sender)>;

  explicit PushButton(Window& owner);
  ~PushButton() override;
  const char* ClassName() const override { return "PushButton"; }

  const String& Caption() const;
  void SetCaption(const String& caption);
  bool Default() const;
  bool Cancel() const;

  const String& TextFont() const;
  void SetTextFont(const String& family);
  Double TextSize() const;

  void ConnectAction(ActionHandler handler, String parameters = "( PushButton )");
  // Raises Action as a press would (reporting what escapes, as for a real press).
  void Press();

 protected:
  void ApplyProperty(const PropertyEntry& entry) override;

 private:
  ActionHandler action_;
};

}  // namespace platform
