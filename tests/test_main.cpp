// Test entry: one QApplication under the offscreen platform for every in-process test.
#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/picture.h"

int main(int argc, char** argv) {
  // Tests run headless unless the caller asks for another platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::SetResourceFolders({NIMBREL_RESOURCES_DIR});
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
