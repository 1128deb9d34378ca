// kvx-screenshot --device PATH --out FILE [--seconds N] [--rtu] [--lock-password N]
// The program's windows on the given device (a simulator's pseudo-terminal), "Connect"
// pressed, the scan left running for a while, then the main window saved as an image.
// With --lock-password the password is sent after a second, a new code is typed into the
// lock-code dialog once it opens, and the dialog is saved instead. With --tune the
// version panel is double-clicked and the open code typed after a second, and the
// calibration dialog, filled by the scan, is saved instead.
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/Program.h"
#include "platform/DesignFonts.h"
#include "platform/NumEdit.h"
#include "service/KVXSET.h"
#include "service/SECSET.h"

namespace {

constexpr char EnterKey = 13;

// As the operator does: "Secret Setup", the password, Enter; then, once the dialog is
// open, a new code and Enter, so that the controller asks for its confirmation.
void ShowLockCodeDialog(QApplication& app, TMainProg& main, TModule& module,
                        const QString& password) {
  QTimer::singleShot(1000, &app, [&main, password] {
    auto* edit = main.Controls().Require<QLineEdit>("LockPassword");
    main.SecretSetupBtClick(nullptr);
    edit->setText(password);
    char key = EnterKey;
    main.LockPasswordKeyPress(edit, key);
  });
  auto* typeCode = new QTimer(&app);
  QObject::connect(typeCode, &QTimer::timeout, &app, [&module, typeCode] {
    TSECRET* dialog = module.SECRET;
    if (!dialog || !dialog->isVisible()) return;
    typeCode->stop();
    dialog->ChangeSecret()->setText("2580");
    char key = EnterKey;
    dialog->ChangeSecretKeyPress(dialog->ChangeSecret(), key);
  });
  typeCode->start(20);
}

// As the operator does: the version panel double-clicked, the open code typed.
void ShowCalibrationDialog(QApplication& app, TMainProg& main, TModule& module) {
  QTimer::singleShot(1000, &app, [&main, &module] {
    main.VersionPLDblClick(nullptr);
    main.Controls().Require<QLineEdit>("Password")->setText(
        QString::fromStdString(module.Service.TuneOpenCode));
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("kvxsetup");
  LoadDesignFonts();
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOptions({{"device", "The serial device.", "PATH"},
                     {"out", "The image file to write.", "FILE"},
                     {"seconds", "How long the scan runs first.", "N", "4"},
                     {"rtu", "Connect in Modbus RTU."},
                     {"lock-password", "Send this lock password and save the lock-code "
                                       "dialog instead.", "N"},
                     {"tune", "Open the calibration dialog and save it instead."}});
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
  const bool lockCodes = parser.isSet("lock-password");
  if (lockCodes) ShowLockCodeDialog(app, main, module, parser.value("lock-password"));
  const bool tune = parser.isSet("tune");
  if (tune) ShowCalibrationDialog(app, main, module);
  // Saved on a lit tick of the lamp, so that it shows green.
  QTimer::singleShot(parser.value("seconds").toInt() * 1000, &app, [&] {
    if (tune) {
      TTUNE* dialog = module.TUNE;
      if (!dialog || !dialog->isVisible()) {
        std::fprintf(stderr, "kvx-screenshot: the calibration dialog did not open\n");
        rc = 1;
      } else if (!dialog->grab().save(parser.value("out"))) {
        rc = 1;
      }
      app.quit();
      return;
    }
    if (lockCodes) {
      TSECRET* dialog = module.SECRET;
      if (!dialog || !dialog->isVisible()) {
        std::fprintf(stderr, "kvx-screenshot: the lock-code dialog did not open\n");
        rc = 1;
      } else if (!dialog->grab().save(parser.value("out"))) {
        rc = 1;
      }
      app.quit();
      return;
    }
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
