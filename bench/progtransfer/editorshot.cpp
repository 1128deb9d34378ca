// kvx-editorshot --device PATH --out FILE [--rtu]
// The program's windows on the given device (a simulator's pseudo-terminal): "Connect",
// a sample program written with "Write", read back with "Read Setting", the edit page
// opened on a set value with its curve, and the editor saved as an image.
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/Program.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("kvxsetup");
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOptions({{"device", "The serial device.", "PATH"},
                     {"out", "The image file to write.", "FILE"},
                     {"rtu", "Connect in Modbus RTU."}});
  parser.process(app);
  if (!parser.isSet("device") || !parser.isSet("out")) {
    std::fprintf(stderr, "kvx-editorshot: --device and --out are needed\n");
    return 2;
  }

  TProgram program;
  TModule& module = program.Module;
  auto boxes = std::make_unique<TRecordingMessageBoxes>();
  TRecordingMessageBoxes* shown = boxes.get();
  module.MessageBoxes = std::move(boxes);
  TMainProg& main =
      program.Create(TPortRegistryResult::From({{1, parser.value("device").toStdString()}}));
  TProg& prog = *program.Windows.Prog;
  main.show();
  if (parser.isSet("rtu")) main.ComProtocol()->setChecked(false);
  main.StartBt()->click();
  if (!module.State.Connected) {
    std::fprintf(stderr, "kvx-editorshot: cannot open %s\n", qPrintable(parser.value("device")));
    return 1;
  }

  // Steps run one after the other, each when the condition before it holds.
  struct TStep {
    std::function<bool()> Ready;
    std::function<void()> Act;
  };
  auto button = [&](const char* name) { return prog.Controls().Get<QPushButton>(name); };
  std::vector<TStep> steps = {
      {[&] { return !module.State.Flags.FullScan; },
       [&] {
         main.ProgramBtClick(nullptr);
         module.Program = SampleProgram();
         button("WrBt")->setEnabled(true);
         button("WrBt")->click();
       }},
      {[&] { return !module.State.Flags.ProgWriting; },
       [&] {
         module.Program = {};
         button("ReadSBt")->click();
       }},
      {[&] { return !module.State.Flags.ProgReading; },
       [&] {
         prog.ProgTable()->setCurrentCell(6, 1);  // pattern 0, step 2's set value
         button("EditPBt")->click();
       }},
      {[] { return true; }, [] {}},
  };
  size_t next = 0;
  int rc = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &app, [&] {
    if (next < steps.size()) {
      if (!steps[next].Ready()) return;
      steps[next++].Act();
      return;
    }
    if (!prog.grab().save(parser.value("out"))) rc = 1;
    app.quit();
  });
  poll.start(50);
  QTimer::singleShot(60000, &app, [&] {
    std::fprintf(stderr, "kvx-editorshot: the transfers did not finish\n");
    rc = 1;
    app.quit();
  });
  app.exec();
  for (const auto& box : shown->Shown)
    std::fprintf(stderr, "kvx-editorshot: message box: %s\n", qPrintable(box.Text));
  return rc;
}
