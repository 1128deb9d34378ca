// kvx-screenshot --device PATH --out FILE [--window main|lock-codes|tune|editor]
//                [--seconds N] [--rtu] [--lock-password N]
// The program's windows on the given device (a simulator's pseudo-terminal), "Connect"
// pressed and the operator's steps for the chosen window taken, then that window saved
// as an image:
//   main        the main window after the scan has run for a while, on a lit lamp tick;
//   lock-codes  the lock password sent after a second and a new code typed into the
//               lock-code dialog, so that the controller asks for its confirmation;
//   tune        the version panel double-clicked and the open code typed after a
//               second: the calibration dialog, filled by the scan;
//   editor      a sample program written with "Write", read back with "Read Setting",
//               and the edit page opened on a set value with its curve.
// The design fonts are loaded as the program loads them.
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/Program.h"
#include "platform/DesignFonts.h"
#include "platform/NumEdit.h"
#include "service/KVXSET.h"
#include "service/SECSET.h"
#include "tools/ToolOptions.h"

namespace {

constexpr char Tool[] = "kvx-screenshot";
constexpr char EnterKey = 13;
constexpr int PollMs = 20;
constexpr int GiveUpMs = 60000;

// One of the operator's steps, taken once the condition before it holds.
struct TStep {
  std::function<bool()> Ready;
  std::function<void()> Act;
};

// What to do for a window and which widget to save at the end (nullptr: it did not open).
struct TShot {
  std::vector<TStep> Steps;
  std::function<QWidget*()> Target;
  const char* Missing = "";  // said when Target gives nullptr
};

TStep After(const QElapsedTimer& clock, int ms, std::function<void()> act = [] {}) {
  return {[&clock, ms] { return clock.elapsed() >= ms; }, std::move(act)};
}

template <class W>
QWidget* IfVisible(W* w) {
  return w && w->isVisible() ? w : nullptr;
}

// Saved on a lit tick of the lamp, so that it shows green.
TShot MainWindowShot(TProgram& program, const QElapsedTimer& clock, int ms) {
  TModule& module = program.Module;
  return {.Steps = {After(clock, ms),
                    {[&module] { return module.Connection.BlinkCount % 2 != 0; }, [] {}}},
          .Target = [&program] { return program.Windows.MainProg.get(); }};
}

// As the operator does: "Secret Setup", the password, Enter; then, once the dialog is
// open, a new code and Enter.
TShot LockCodesShot(TProgram& program, const QElapsedTimer& clock, int ms,
                    const QString& password) {
  TMainProg& main = *program.Windows.MainProg;
  TModule& module = program.Module;
  return {.Steps = {After(clock, 1000,
                          [&main, password] {
                            auto* edit = main.Controls().Require<QLineEdit>("LockPassword");
                            main.SecretSetupBtClick(nullptr);
                            edit->setText(password);
                            char key = EnterKey;
                            main.LockPasswordKeyPress(edit, key);
                          }),
                    {[&module] { return module.SECRET && module.SECRET->isVisible(); },
                     [&module] {
                       TSECRET* dialog = module.SECRET;
                       dialog->ChangeSecret()->setText("2580");
                       char key = EnterKey;
                       dialog->ChangeSecretKeyPress(dialog->ChangeSecret(), key);
                     }},
                    After(clock, ms)},
          .Target = [&module] { return IfVisible(module.SECRET); },
          .Missing = "the lock-code dialog did not open"};
}

// As the operator does: the version panel double-clicked, the open code typed.
TShot TuneShot(TProgram& program, const QElapsedTimer& clock, int ms) {
  TMainProg& main = *program.Windows.MainProg;
  TModule& module = program.Module;
  return {.Steps = {After(clock, 1000,
                          [&main, &module] {
                            main.VersionPLDblClick(nullptr);
                            main.Controls().Require<QLineEdit>("Password")->setText(
                                QString::fromStdString(module.Service.TuneOpenCode));
                          }),
                    After(clock, ms)},
          .Target = [&module] { return IfVisible(module.TUNE); },
          .Missing = "the calibration dialog did not open"};
}

// A warm-up, a soak and a cool-down, then a second pattern with its own hold.
TRampSoakProgram SampleProgram() {
  TRampSoakProgram p;
  p.ProgLinkPattern.fill(8);
  const int sv0[] = {250, 1500, 1500, 600}, t0[] = {30, 60, 45, 30};
  for (int s = 0; s < 4; ++s) {
    p.ProgSV[s] = sv0[s];
    p.ProgTime[s] = t0[s];
  }
  p.ProgStepMax[0] = 3;
  p.ProgLinkPattern[0] = 1;
  const int sv1[] = {2000, 2000, 800}, t1[] = {40, 50, 35};
  for (int s = 0; s < 3; ++s) {
    p.ProgSV[8 + s] = sv1[s];
    p.ProgTime[8 + s] = t1[s];
  }
  p.ProgStepMax[1] = 2;
  p.ProgLoopCount[1] = 1;
  return p;
}

// The first full scan, the sample written, cleared and read back, the edit page opened.
TShot EditorShot(TProgram& program) {
  TMainProg& main = *program.Windows.MainProg;
  TProg& prog = *program.Windows.Prog;
  TModule& module = program.Module;
  auto button = [&prog](const char* name) { return prog.Controls().Get<QPushButton>(name); };
  return {.Steps = {{[&module] { return !module.State.Flags.FullScan; },
                     [&main, &module, button] {
                       main.ProgramBtClick(nullptr);
                       module.Program = SampleProgram();
                       button("WrBt")->setEnabled(true);
                       button("WrBt")->click();
                     }},
                    {[&module] { return !module.State.Flags.ProgWriting; },
                     [&module, button] {
                       module.Program = {};
                       button("ReadSBt")->click();
                     }},
                    {[&module] { return !module.State.Flags.ProgReading; },
                     [&prog, button] {
                       prog.ProgTable()->setCurrentCell(6, 1);  // pattern 0, step 2's set value
                       button("EditPBt")->click();
                     }}},
          .Target = [&prog] { return &prog; }};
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
                     {"window", "The window to save: main, lock-codes, tune or editor.", "NAME",
                      "main"},
                     {"seconds", "How long the scan runs before the picture (not for editor).",
                      "N", "4"},
                     {"rtu", "Connect in Modbus RTU."},
                     {"lock-password", "The lock password that opens the lock-code dialog.", "N",
                      "1234"}});
  parser.process(app);
  if (!parser.isSet("device") || !parser.isSet("out"))
    Usage(Tool, parser, "--device and --out are needed");
  const QString window = parser.value("window");
  const int ms = IntOption(Tool, parser, "seconds", 1, 600) * 1000;

  TProgram program;
  TModule& module = program.Module;
  auto boxes = std::make_unique<TRecordingMessageBoxes>();
  TRecordingMessageBoxes* shown = boxes.get();
  module.MessageBoxes = std::move(boxes);
  TMainProg& main =
      program.Create(TPortRegistryResult::From({{1, parser.value("device").toStdString()}}));
  main.show();
  if (parser.isSet("rtu")) main.ComProtocol()->setChecked(false);

  QElapsedTimer clock;
  TShot shot;
  if (window == "main") shot = MainWindowShot(program, clock, ms);
  else if (window == "lock-codes")
    shot = LockCodesShot(program, clock, ms, parser.value("lock-password"));
  else if (window == "tune") shot = TuneShot(program, clock, ms);
  else if (window == "editor") shot = EditorShot(program);
  else Usage(Tool, parser, "--window wants main, lock-codes, tune or editor");

  main.StartBt()->click();
  if (!module.State.Connected) {
    std::fprintf(stderr, "%s: cannot open %s\n", Tool, qPrintable(parser.value("device")));
    return 1;
  }
  clock.start();

  size_t next = 0;
  int rc = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &app, [&] {
    if (next < shot.Steps.size()) {
      if (!shot.Steps[next].Ready()) return;
      shot.Steps[next++].Act();
      return;
    }
    QWidget* target = shot.Target();
    if (!target) {
      std::fprintf(stderr, "%s: %s\n", Tool, shot.Missing);
      rc = 1;
    } else if (!target->grab().save(parser.value("out"))) {
      rc = 1;
    }
    app.quit();
  });
  poll.start(PollMs);
  QTimer::singleShot(GiveUpMs, &app, [&] {
    std::fprintf(stderr, "%s: the steps for the %s window did not finish\n", Tool,
                 qPrintable(window));
    rc = 1;
    app.quit();
  });
  app.exec();
  for (const auto& box : shown->Shown)
    std::fprintf(stderr, "%s: message box: %s\n", Tool, qPrintable(box.Text));
  return rc;
}
