// The program's entry: the five windows over the serial port of this machine, the main
// window shown maximised, and the message loop until the main window is closed.
#include <QApplication>

#include "app/ProgramWindows.h"
#include "platform/PortRegistry.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTimer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("kvxsetup");

  QtSerialPort port;
  QtTimer timer1(500, true);
  QtTimer timer2(1000, false);
  TModule module;
  module.Ports = TPortRegistryResult::From(LoadComPorts());

  TProgramWindows windows = CreateProgramWindows(module, port, timer1, timer2);
  module.MessageBoxes = std::make_unique<TQtMessageBoxes>(windows.MainProg.get());

  // Closing the main window ends the program, whatever dialogs are open.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(windows.MainProg.get(), &TMainProg::Closed, &app, &QApplication::quit);
  windows.MainProg->showMaximized();
  return app.exec();
}
