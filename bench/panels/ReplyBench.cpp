// CPU time of one routed reply in the main window: the monitor steps 0 to 5 and the
// parameter block 12 to 41, every channel's value changing from one reply to the next,
// with the repaint of what changed (the offscreen window's backing store).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <memory>

#include "app/Main.h"
#include "app/Module.h"
#include "platform/ManualClock.h"
#include "platform/MemorySerialPort.h"

namespace {

struct TBenchWindow {
  ManualClock Clock;
  MemorySerialPort Port{Clock};
  ManualTimer Timer1{Clock, 500, true};
  ManualTimer Timer2{Clock, 1000, false};
  TModule Module;
  std::unique_ptr<TMainProg> Main;

  TBenchWindow() {
    Module.Ports = TPortRegistryResult::From({{1, "memory"}});
    Main = std::make_unique<TMainProg>(Module, Port, Timer1, Timer2);
    // KVX_BENCH_NO_PAINT: the window stays unshown, so only the handling is measured.
    if (!std::getenv("KVX_BENCH_NO_PAINT")) Main->show();
    Main->ShowOnlineControls(true);
    QCoreApplication::processEvents();
  }
};

std::unique_ptr<TBenchWindow>& WindowSlot() {
  static std::unique_ptr<TBenchWindow> window;
  return window;
}

TBenchWindow& Window() {
  if (!WindowSlot()) WindowSlot() = std::make_unique<TBenchWindow>();
  return *WindowSlot();
}

// Register values of a step's reply, two sets that alternate so that every channel's
// control changes on every reply.
int32_t ValueOf(int step, int channel, bool odd) {
  const int k = odd ? 1 : 0;
  switch (step) {
    case 4: return odd ? 0x00F0 : 0x0040;           // lamps, auto-tuning bit too
    case 12: return k;                              // STOP / RUN
    case 13: return odd ? 3 : 0;                    // PRG / PID: the method panels
    case 14: case 15: return k + 1;                 // COOL / LIN, COOL / ALM
    case 16: case 35: return k * 5 + channel;       // combo items
    case 40: return k;                              // AT state
    case 2: case 3: return 100 * channel + k * 7;   // gauges, 0..1000
    default: return 1000 + channel * 10 + k * 7;    // texts and gauges
  }
}

void HandleReply(TBenchWindow& w, int step, bool odd) {
  TSharedState& s = w.Module.State;
  for (int n = 1; n <= 8; ++n) s.Link.RxValues[n - 1] = ValueOf(step, n, odd);
  s.iScanStep = step;
  if (step <= 6)
    w.Main->ShowMonitorStep();
  else
    w.Main->ShowParamStep();
  QCoreApplication::processEvents();  // the repaint of what changed belongs to the reply
}

void BM_MonitorReply(benchmark::State& state) {
  TBenchWindow& w = Window();
  const int step = int(state.range(0));
  bool odd = false;
  for (auto _ : state) {
    HandleReply(w, step, odd);
    odd = !odd;
  }
}
BENCHMARK(BM_MonitorReply)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_ParamReply(benchmark::State& state) {
  TBenchWindow& w = Window();
  const int step = int(state.range(0));
  bool odd = false;
  for (auto _ : state) {
    HandleReply(w, step, odd);
    odd = !odd;
  }
}
BENCHMARK(BM_ParamReply)
    ->Arg(12)->Arg(13)->Arg(14)->Arg(15)->Arg(16)->Arg(20)->Arg(29)->Arg(35)->Arg(36)
    ->Arg(40)->Arg(41)
    ->Unit(benchmark::kMicrosecond);

// Every step of a block in turn; the time per reply is the time per item.
void BlockOfReplies(benchmark::State& state, int first, int last) {
  TBenchWindow& w = Window();
  bool odd = false;
  for (auto _ : state) {
    for (int step = first; step <= last; ++step) HandleReply(w, step, odd);
    odd = !odd;
  }
  state.SetItemsProcessed(state.iterations() * (last - first + 1));
  state.counters["us_per_reply"] = benchmark::Counter(
      double(state.iterations() * (last - first + 1)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// The steady state of a scan: the same values again, which changes no control.
void BlockOfUnchangedReplies(benchmark::State& state, int first, int last) {
  TBenchWindow& w = Window();
  for (int step = first; step <= last; ++step) HandleReply(w, step, false);
  for (auto _ : state)
    for (int step = first; step <= last; ++step) HandleReply(w, step, false);
  state.counters["us_per_reply"] = benchmark::Counter(
      double(state.iterations() * (last - first + 1)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_MonitorCycleUnchanged(benchmark::State& state) { BlockOfUnchangedReplies(state, 0, 5); }
BENCHMARK(BM_MonitorCycleUnchanged)->Unit(benchmark::kMicrosecond);

void BM_ParamBlockUnchanged(benchmark::State& state) { BlockOfUnchangedReplies(state, 12, 41); }
BENCHMARK(BM_ParamBlockUnchanged)->Unit(benchmark::kMicrosecond);

void BM_MonitorCycle(benchmark::State& state) { BlockOfReplies(state, 0, 5); }
BENCHMARK(BM_MonitorCycle)->Unit(benchmark::kMicrosecond);

void BM_ParamBlock(benchmark::State& state) { BlockOfReplies(state, 12, 41); }
BENCHMARK(BM_ParamBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

// The window must go before the application object.
void ReleaseReplyBenchWindow() { WindowSlot().reset(); }
