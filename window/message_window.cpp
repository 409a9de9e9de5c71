// MessageWindow: the game-over dialog's construction, accessors and OK handler, and the accessor
// of the single dialog.
#include "window/message_window.h"

#include "platform/property_list.h"
#include "platform/type_test.h"
#include "window/control_making.h"
#include "window/message_window_design.h"

namespace nimbrel {

MessageWindow::MessageWindow() = default;
MessageWindow::~MessageWindow() = default;

// Unlike the main window's, this Layout gives the dialog no menu bar.
void MessageWindow::Layout() { platform::ApplyPropertyList(*this, design::MessageWindowList()); }

void MessageWindow::CreateControls() { CreateControls0(); }

void MessageWindow::CreateControls0() {
  MakeControl<platform::Label, platform::Label>(*this, "Message", platform::kNoIndex,
                                                design::MessageLabelList());
  MakeControl<platform::PushButton, platform::PushButton>(*this, "OKButton", platform::kNoIndex,
                                                          design::OKButtonList());
  ControlOf<platform::PushButton>(*this, "OKButton")
      ->ConnectAction(BindHandler(*this, &MessageWindow::OKButton_Action), "( PushButton )");
}

std::shared_ptr<platform::Label> MessageWindow::Message() const {
  return ControlOf<platform::Label>(*this, "Message");
}

std::shared_ptr<platform::PushButton> MessageWindow::OKButton() const {
  return ControlOf<platform::PushButton>(*this, "OKButton");
}

// Closes the dialog found through ::MessageWindow(), not the one that received the press: with
// a single dialog they are the same.
void MessageWindow::OKButton_Action(platform::PushButton& /*sender*/) {
  ::MessageWindow()->Close();
}

}  // namespace nimbrel

std::shared_ptr<nimbrel::MessageWindow> MessageWindow() {
  auto window = platform::Window::OpenWindowOfClass(nimbrel::MessageWindow::kClassName);
  if (!window) {
    auto made = std::make_shared<nimbrel::MessageWindow>();
    made->Construct();
    window = made;
  }
  return platform::TypeTest<nimbrel::MessageWindow>(window);
}
