// The program's entry: the five windows over the serial port of this machine, the main
// window shown maximised, and the message loop until the main window is closed.
#include <QApplication>

#include "app/PortMapStart.h"
#include "app/Program.h"
#include "platform/DesignFonts.h"
#include "service/ServiceSettingsStart.h"
#include "platform/EventDispatcher.h"

int main(int argc, char** argv) {
  UseQtEventDispatcher();
  QApplication app(argc, argv);
  QApplication::setApplicationName("kvxsetup");
  LoadDesignFonts();  // before the first window: the forms pick their fonts by name

  TProgram program;
  const TComPortsLoad ports = LoadComPorts();
  TMainProg& main = program.Create(TPortRegistryResult::From(ports.Ports));

  // Closing the main window ends the program, whatever dialogs are open.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(&main, &TMainProg::Closed, &app, &QApplication::quit);
  main.showMaximized();
  // After the window is up, so that a box about a faulty file stands over it.
  ReportPortMapFaults(program.Module, ports);
  LoadServiceSettings(program.Module, ConfigFolder());
  return app.exec();
}
