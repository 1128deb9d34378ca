// kvx-panelbench: Google Benchmark of the main window's reply handling, or, with
// --cpu-share DEVICE, the program's CPU share while it scans the controller on DEVICE.
//   kvx-panelbench [benchmark options]
//   kvx-panelbench --cpu-share /dev/pts/N [--seconds 20] [--warm-up 0] [--rtu] [--hidden]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CpuShare.h"
#include "platform/EventDispatcher.h"

void ReleaseReplyBenchWindow();

int main(int argc, char** argv) {
  TCpuShareOptions cpu;
  bool cpuShare = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--cpu-share") == 0 && i + 1 < argc) {
      cpuShare = true;
      cpu.Device = argv[++i];
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      cpu.Seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--warm-up") == 0 && i + 1 < argc) {
      cpu.WarmUpSeconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--rtu") == 0) {
      cpu.Ascii = false;
    } else if (std::strcmp(argv[i], "--hidden") == 0) {
      cpu.ShowWindow = false;
    }
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  UseQtEventDispatcher();
  QApplication app(argc, argv);
  if (cpuShare) return RunCpuShare(cpu);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  ReleaseReplyBenchWindow();
  benchmark::Shutdown();
  return 0;
}
