// MessageWindow: the modeless game-over dialog, one label and an OK button.
#pragma once

#include <memory>

#include "platform/label.h"
#include "platform/push_button.h"
#include "platform/window.h"

namespace nimbrel {

class MessageWindow : public platform::Window {
 public:
  static constexpr const char* kClassName = "MessageWindow.MessageWindow";

  MessageWindow();
  ~MessageWindow() override;
  platform::String ClassName() const override { return kClassName; }

  std::shared_ptr<platform::Label> Message() const;
  std::shared_ptr<platform::PushButton> OKButton() const;
  // Closes the dialog.
  void OKButton_Action(platform::PushButton& sender);

 protected:
  void Layout() override;
  void CreateControls() override;
  void CreateControls0();
};

}  // namespace nimbrel

// The single game-over dialog: the open one, or a new one made and constructed when none is open.
std::shared_ptr<nimbrel::MessageWindow> MessageWindow();
