#include "CpuShare.h"

#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/ProgramWindows.h"
#include "platform/ComboBox.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTimer.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int RunCpuShare(const TCpuShareOptions& options) {
  QtSerialPort port;
  QtTimer timer1(500, true);
  QtTimer timer2(1000, false);
  TModule module;
  module.Ports = TPortRegistryResult::From({{1, options.Device}});
  TProgramWindows windows = CreateProgramWindows(module, port, timer1, timer2);
  TMainProg& main = *windows.MainProg;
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

  // Scan cycles, counted by the scan step going back to the start (a cheap poll).
  long cycles = 0;
  int lastStep = module.State.iScanStep;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const int step = module.State.iScanStep;
    if (step < lastStep) ++cycles;
    lastStep = step;
  });
  poll.start(20);

  const double cpu0 = CpuSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  QTimer::singleShot(int(options.Seconds * 1000), qApp, &QCoreApplication::quit);
  QApplication::exec();
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double cpu = CpuSeconds() - cpu0;

  const bool connected = module.State.Connected;
  std::printf("device          %s (%s, baud index %d)\n", options.Device.c_str(),
              options.Ascii ? "ASCII" : "RTU", options.BaudIndex);
  std::printf("window          %s\n", options.ShowWindow ? "shown (offscreen)" : "not shown");
  std::printf("wall time       %.2f s\n", wall);
  std::printf("CPU time        %.3f s (user + system)\n", cpu);
  std::printf("CPU share       %.2f %% of one core\n", 100.0 * cpu / wall);
  std::printf("scan cycles     ~%ld (%.1f per second)\n", cycles, double(cycles) / wall);
  std::printf("still connected %s, link state %d\n", connected ? "yes" : "no",
              int(module.State.Link.LinkState));
  if (connected) main.StartBtClick(nullptr);
  return connected ? 0 : 1;
}
