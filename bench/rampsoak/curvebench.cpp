// Time of one curve preview drawing in its worst cases, on the recording canvas and
// painted into the editor's image with Qt:
// - ZeroTimeCycle: a timed lead-in, then a cycle of seven patterns of eight zero-time
//   steps run 100 times each: all 560 visits are made, 448,000 steps walked.
// - CreepingCycle: a lead-in of the longest times, then a pattern of one minute linked
//   to itself: 560 visits, each drawing a segment and changing the pen.
// - CreepingFullCycle: seven lead-in patterns of eight steps of the longest time run
//   100 times each, then a pattern of eight one-minute steps run 100 times and linked to
//   itself: some 7,200 operations, the lead-in's 5,600 segments and the cycle's up and
//   down in the last column, about the most a program within the ranges can give (once
//   the first traversal is drawn, the last column is less than 560 minutes away).
#include <benchmark/benchmark.h>

#include <QImage>

#include "rampsoak/ProgCurve.h"
#include "rampsoak/QtCurveCanvas.h"
#include "rampsoak/RecordingCanvas.h"

namespace {

TRampSoakProgram ZeroTimeCycle() {
  TRampSoakProgram p;
  for (int pattern = 0; pattern < 8; ++pattern) {
    p.ProgStepMax[pattern] = 7;
    p.ProgLoopCount[pattern] = 99;
    p.ProgLinkPattern[pattern] = pattern == 7 ? 1 : pattern + 1;
    for (int s = 0; s < 8; ++s) p.ProgSV[pattern * 8 + s] = (pattern * 8 + s) * 50 - 1000;
  }
  p.ProgLoopCount[0] = 0;
  p.ProgTime[0] = 100;  // the lead-in ends at column 560 div 100 x 100 = 500
  return p;
}

TRampSoakProgram CreepingCycle() {
  TRampSoakProgram p;
  p.ProgStepMax[0] = 7;
  p.ProgLoopCount[0] = 99;
  p.ProgLinkPattern[0] = 1;
  for (int s = 0; s < 8; ++s) {
    p.ProgSV[s] = s * 1000;
    p.ProgTime[s] = 65535;
  }
  p.ProgStepMax[1] = 0;
  p.ProgLinkPattern[1] = 1;
  p.ProgSV[8] = 3000;
  p.ProgTime[8] = 1;
  return p;
}

TRampSoakProgram CreepingFullCycle() {
  TRampSoakProgram p;
  for (int pattern = 0; pattern < 8; ++pattern) {
    p.ProgStepMax[pattern] = 7;
    p.ProgLoopCount[pattern] = 99;
    p.ProgLinkPattern[pattern] = pattern == 7 ? 7 : pattern + 1;
    for (int s = 0; s < 8; ++s) {
      p.ProgSV[pattern * 8 + s] = s * 1000 - pattern * 300;
      p.ProgTime[pattern * 8 + s] = pattern == 7 ? 1 : 65535;
    }
  }
  return p;
}

void Recording(benchmark::State& state, const TRampSoakProgram& program) {
  TRecordingCanvas canvas;
  for (auto _ : state) {
    canvas.Clear();
    benchmark::DoNotOptimize(DrawProgCurve(program, 0, 0, 560, 95, canvas));
  }
  state.counters["ops"] = static_cast<double>(canvas.Ops().size());
}

void Painted(benchmark::State& state, const TRampSoakProgram& program) {
  QImage image(593, 95, QImage::Format_RGB32);
  image.fill(Qt::lightGray);
  for (auto _ : state) {
    TQtCurveCanvas canvas(image);
    benchmark::DoNotOptimize(DrawProgCurve(program, 0, 0, 560, 95, canvas));
  }
}

void BM_ZeroTimeCycle_Recording(benchmark::State& s) { Recording(s, ZeroTimeCycle()); }
void BM_ZeroTimeCycle_Painted(benchmark::State& s) { Painted(s, ZeroTimeCycle()); }
void BM_CreepingCycle_Recording(benchmark::State& s) { Recording(s, CreepingCycle()); }
void BM_CreepingCycle_Painted(benchmark::State& s) { Painted(s, CreepingCycle()); }

void BM_CreepingFullCycle_Recording(benchmark::State& s) { Recording(s, CreepingFullCycle()); }
void BM_CreepingFullCycle_Painted(benchmark::State& s) { Painted(s, CreepingFullCycle()); }

BENCHMARK(BM_ZeroTimeCycle_Recording)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZeroTimeCycle_Painted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreepingCycle_Recording)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreepingCycle_Painted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreepingFullCycle_Recording)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreepingFullCycle_Painted)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
