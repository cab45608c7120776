// Test entry for the widget suites: one QApplication for the whole program,
// since Qt allows only one and widgets need it before they are created.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // Headless unless the caller chose a platform (a developer may watch under X).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
