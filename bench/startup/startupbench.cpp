// Starts the program as kvxsetup does (five windows, the port list of this machine, the
// main window shown maximised) and reports when the main window has been painted, and
// the memory the process then holds. Prints one line of figures and quits:
//   age_ms=... main_ms=... create_ms=... shown_ms=... rss_kb=... peak_kb=...
// age_ms counts from the process's start (loading the libraries included, 10 ms steps);
// the others from the entry of main.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>

#include "ProcessFigures.h"
#include "app/Program.h"
#include "platform/DesignFonts.h"

namespace {

class TFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }
  bool painted = false;
};

}  // namespace

int main(int argc, char** argv) {
  const double mainAgeMs = ProcessAgeMs();
  QElapsedTimer sinceMain;
  sinceMain.start();

  QApplication app(argc, argv);
  QApplication::setApplicationName("kvxsetup");
  LoadDesignFonts();  // as the program does
  TProgram program;
  TMainProg& main = program.Create(TPortRegistryResult::From(LoadComPorts().Ports));
  const double createMs = sinceMain.nsecsElapsed() / 1e6;

  TFirstPaint firstPaint;
  main.installEventFilter(&firstPaint);
  main.showMaximized();
  QTimer::singleShot(10000, &app, &QCoreApplication::quit);  // never hang
  app.exec();
  const double shownMs = sinceMain.nsecsElapsed() / 1e6;
  const double ageMs = ProcessAgeMs();

  std::printf("age_ms=%.0f main_ms=%.0f create_ms=%.1f shown_ms=%.1f rss_kb=%lld peak_kb=%lld%s\n",
              ageMs, mainAgeMs, createMs, shownMs, static_cast<long long>(ResidentKb()),
              static_cast<long long>(PeakResidentKb()), firstPaint.painted ? "" : " (not painted)");
  return firstPaint.painted ? 0 : 1;
}
