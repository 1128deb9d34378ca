// Shared entry of every test program. Listing the tests (gtest_discover_tests) runs the
// binary without the test environment, so no application object is built for that.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

#if __has_include(<QApplication>)
#include <QApplication>

#include "platform/DesignFonts.h"
#define KVX_HAS_WIDGETS 1
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return RUN_ALL_TESTS();
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
#ifdef KVX_HAS_WIDGETS
  QApplication app(argc, argv);
  // The windows are tested in the fonts the program loads, where they are installed.
  LoadDesignFonts();
#else
  QCoreApplication app(argc, argv);
#endif
  return RUN_ALL_TESTS();
}
