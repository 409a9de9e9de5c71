// KarutaWindow itself: the new window with its game state, the card-slot classes, and the accessor
// of the single main window.
#include "window/karuta_window.h"

#include "platform/type_test.h"

namespace nimbrel {

// Every property starts at its new-window value (0, 0.0, false, empty; arrays all 0 or empty), as
// the member initialisers give; the window's Open event sets the starting values.
KarutaWindow::KarutaWindow() = default;
KarutaWindow::~KarutaWindow() = default;

// A member of an array carries its index from its making on.
KarutaWindow::CardCanvas::CardCanvas(platform::Window& owner, Integer index) : Canvas(owner) {
  SetIndex(index);
}

KarutaWindow::FudaCanvas::FudaCanvas(platform::Window& owner, Integer index) : Canvas(owner) {
  SetIndex(index);
}

}  // namespace nimbrel

std::shared_ptr<nimbrel::KarutaWindow> KarutaWindow() {
  auto window = platform::Window::OpenWindowOfClass(nimbrel::KarutaWindow::kClassName);
  if (!window) {
    auto made = std::make_shared<nimbrel::KarutaWindow>();
    made->Construct();
    window = made;
  }
  return platform::TypeTest<nimbrel::KarutaWindow>(window);
}
