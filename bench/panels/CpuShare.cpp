#include "CpuShare.h"

#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "../common/Measured.h"
#include "../linkbench/TimedPort.h"
#include "app/Main.h"
#include "app/Module.h"
#include "platform/ComboBox.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTimer.h"

namespace {

// The clock of the panel routines: they neither sleep nor wait, so their time is their
// CPU time, and this clock costs no system call (a thread's CPU clock would, twice for
// every reply, in the figure being measured).
double HandlerSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The main window with the time of its routed panel replies added up.
class TTimedMainProg : public TMainProg {
 public:
  using TMainProg::TMainProg;
  double PanelSeconds = 0;
  long PanelReplies = 0;
  long Cycles = 0;  // replies of step 0, which every scan cycle reads

  void ShowMonitorStep() override {
    if (State().iScanStep == 0) ++Cycles;
    Timed([this] { TMainProg::ShowMonitorStep(); });
  }
  void ShowParamStep() override { Timed([this] { TMainProg::ShowParamStep(); }); }

 private:
  template <class F>
  void Timed(F f) {
    const double t0 = HandlerSeconds();
    f();
    PanelSeconds += HandlerSeconds() - t0;
    ++PanelReplies;
  }
};

}  // namespace

int RunCpuShare(const TCpuShareOptions& options) {
  QtSerialPort serial;
  TTimedPort port(serial);  // counts the transactions
  QtTimer timer1(500, true);
  QtTimer timer2(1000, false);
  TModule module;
  module.Ports = TPortRegistryResult::From({{1, options.Device}});
  // The main window alone: the dialogs take no part in scanning.
  TTimedMainProg main(module, port, timer1, timer2);
  if (options.ShowWindow) main.show();
  QCoreApplication::processEvents();

  // The port settings of the line the simulator paces (8N1), then Connect.
  main.ComBaudrate()->SetItemIndex(options.BaudIndex);
  main.ComDataLen()->SetItemIndex(1);
  main.ComParity()->SetItemIndex(0);
  main.ComStopBit()->SetItemIndex(0);
  main.ComProtocol()->setChecked(options.Ascii);
  main.StartBtClick(nullptr);
  if (!module.State.Connected) {
    std::fprintf(stderr, "kvx-panelbench: cannot open %s\n", options.Device.c_str());
    return 1;
  }

  if (options.WarmUpSeconds > 0) {
    // Connecting reads every parameter once and fills and repaints the whole window; the
    // measure is of the scanning that follows.
    QEventLoop warmUp;
    QTimer::singleShot(int(options.WarmUpSeconds * 1000), &warmUp, &QEventLoop::quit);
    warmUp.exec();
  }

  const double cpu0 = ProcessCpuSeconds();
  const uint64_t requests0 = port.Requests();
  const size_t roundTrips0 = port.RoundTrips().size();
  const double panels0 = main.PanelSeconds;
  const long cycles0 = main.Cycles;
  const long replies0 = main.PanelReplies;
  const auto wall0 = std::chrono::steady_clock::now();
  QTimer::singleShot(int(options.Seconds * 1000), qApp, &QCoreApplication::quit);
  QApplication::exec();
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double cpu = ProcessCpuSeconds() - cpu0;

  const uint64_t transactions = port.Requests() - requests0;
  const bool connected = module.State.Connected;
  std::printf("device          %s (%s, baud index %d)\n", options.Device.c_str(),
              options.Ascii ? "ASCII" : "RTU", options.BaudIndex);
  std::printf("window          %s\n", options.ShowWindow ? "shown (offscreen)" : "not shown");
  std::printf("wall time       %.2f s\n", wall);
  std::printf("CPU time        %.3f s (user + system)\n", cpu);
  std::printf("CPU share       %.2f %% of one core\n", 100.0 * cpu / wall);
  const double panels = main.PanelSeconds - panels0;
  const long cycles = main.Cycles - cycles0;
  const long replies = main.PanelReplies - replies0;
  std::printf("panel replies   %ld (%.0f per second), %.1f us each\n", replies, double(replies) / wall,
              replies ? 1e6 * panels / double(replies) : 0.0);
  std::printf("panels' share   %.2f %% of one core (handling, without the later repaint)\n",
              100.0 * panels / wall);
  std::printf("scan cycles     %ld (%.1f per second)\n", cycles, double(cycles) / wall);
  std::printf("still connected %s, link state %d\n", connected ? "yes" : "no",
              int(module.State.Link.LinkState));
  const std::vector<int64_t> roundTrips(port.RoundTrips().begin() + static_cast<std::ptrdiff_t>(roundTrips0),
                                        port.RoundTrips().end());
  PrintMeasured(transactions, wall, cpu, MedianNs(roundTrips));
  if (connected) main.StartBtClick(nullptr);
  return connected ? 0 : 1;
}
