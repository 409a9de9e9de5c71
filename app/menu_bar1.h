// MenuBar1: the program's one menu bar, File (Quit) and Edit (Undo, Cut, Copy, Paste, Clear).
#pragma once

#include <memory>

#include "platform/menu.h"

namespace nimbrel {

class MenuBar1 : public platform::MenuBar {
 public:
  MenuBar1();  // runs the four builders, in order

 private:
  void Untitled0();
  void Untitled1();
  void Untitled2();
  void Untitled3();
};

}  // namespace nimbrel

// The single menu bar, built by the first call; every call returns the same object.
std::shared_ptr<nimbrel::MenuBar1> MenuBar1();
