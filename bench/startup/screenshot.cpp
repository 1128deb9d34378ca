// kvx-screenshot --device PATH --out FILE [--seconds N] [--rtu]
// The program's windows on the given device (a simulator's pseudo-terminal), "Connect"
// pressed, the scan left running for a while, then the main window saved as an image.
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/Program.h"
#include "platform/DesignFonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("kvxsetup");
  LoadDesignFonts();
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOptions({{"device", "The serial device.", "PATH"},
                     {"out", "The image file to write.", "FILE"},
                     {"seconds", "How long the scan runs first.", "N", "4"},
                     {"rtu", "Connect in Modbus RTU."}});
  parser.process(app);
  if (!parser.isSet("device") || !parser.isSet("out")) {
    std::fprintf(stderr, "kvx-screenshot: --device and --out are needed\n");
    return 2;
  }

  TProgram program;
  TModule& module = program.Module;
  auto boxes = std::make_unique<TRecordingMessageBoxes>();
  TRecordingMessageBoxes* shown = boxes.get();
  module.MessageBoxes = std::move(boxes);
  TMainProg& main =
      program.Create(TPortRegistryResult::From({{1, parser.value("device").toStdString()}}));
  main.show();
  if (parser.isSet("rtu")) main.ComProtocol()->setChecked(false);
  main.StartBt()->click();
  if (!module.State.Connected) {
    std::fprintf(stderr, "kvx-screenshot: cannot open %s\n", qPrintable(parser.value("device")));
    return 1;
  }

  int rc = 0;
  // Saved on a lit tick of the lamp, so that it shows green.
  QTimer::singleShot(parser.value("seconds").toInt() * 1000, &app, [&] {
    QTimer* waitLit = new QTimer(&app);
    QObject::connect(waitLit, &QTimer::timeout, &app, [&] {
      if (module.Connection.BlinkCount % 2 == 0) return;
      if (!main.grab().save(parser.value("out"))) rc = 1;
      app.quit();
    });
    waitLit->start(20);
  });
  app.exec();
  for (const auto& box : shown->Shown)
    std::fprintf(stderr, "kvx-screenshot: message box: %s\n", qPrintable(box.Text));
  return rc;
}
