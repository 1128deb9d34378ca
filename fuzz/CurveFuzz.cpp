// Arbitrary program sets and start points drawn on a recording canvas. The drawing must
// end, stay within its bound of operations, keep its shape (frame, start point, then
// pens and lines, hold line last), draw the same twice, and, within the ranges the
// editor keeps to, agree with a plain 32-bit walk of the chain.
//
// Input, taken from its end as FuzzedDataProvider does: the drawing area (mostly the
// editor's 560 x 95) and whether values may lie outside the ranges, the start pattern and
// step, then one value after another: a byte choosing how it is spread, and its bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rampsoak/ProgCurve.h"
#include "rampsoak/RecordingCanvas.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

struct TSpread {
  int32_t narrowLo, narrowHi;  // most values
  int32_t rangeLo, rangeHi;    // the whole range
  int32_t wideLo, wideHi;      // a little beyond it, only when hostile
};

// Mostly narrow values, often 0, sometimes anywhere in the range; when hostile, also a
// little beyond the range or any 32-bit value.
int32_t Value(FuzzedDataProvider& in, bool hostile, const TSpread& spread) {
  const uint8_t mode = in.ConsumeIntegral<uint8_t>();
  if (mode < 128) return in.ConsumeIntegralInRange<int32_t>(spread.narrowLo, spread.narrowHi);
  if (mode < 176) return 0;
  if (mode < 224 || !hostile) return in.ConsumeIntegralInRange<int32_t>(spread.rangeLo, spread.rangeHi);
  if (mode < 240) return in.ConsumeIntegralInRange<int32_t>(spread.wideLo, spread.wideHi);
  return in.ConsumeIntegral<int32_t>();
}

constexpr TSpread StepMaxSpread{0, 7, 0, 7, -1, 9};
constexpr TSpread LoopSpread{0, 3, 0, 99, -1, 101};
constexpr TSpread LinkSpread{0, 9, 0, 9, -1, 12};
constexpr TSpread SetValueSpread{-1000, 1000, -32768, 32767, -40000, 40000};
constexpr TSpread TimeSpread{0, 1000, 0, 65535, -3, 70000};

bool InRange(const TRampSoakProgram& p, int p0, int s0) {
  for (int i = 0; i < ProgPatterns; ++i) {
    if (p.ProgStepMax[i] < 0 || p.ProgStepMax[i] > 7) return false;
    if (p.ProgLoopCount[i] < 0 || p.ProgLoopCount[i] > 99) return false;
    if (p.ProgLinkPattern[i] < 0 || p.ProgLinkPattern[i] > 9) return false;
  }
  for (int k = 0; k < ProgSteps; ++k) {
    if (p.ProgSV[k] < -32768 || p.ProgSV[k] > 32767) return false;
    if (p.ProgTime[k] < 0 || p.ProgTime[k] > 65535) return false;
  }
  return p0 >= 0 && p0 <= 7 && s0 >= 0 && s0 <= 7;
}

// The chain walked as plainly as it reads, in 32-bit arithmetic, for programs within
// the ranges (where nothing overflows).
std::vector<TCanvasOp> Plain(const TRampSoakProgram& pr, int p0, int s0, int W, int H) {
  std::vector<TCanvasOp> ops;
  auto next = [&](int p) { return pr.ProgLinkPattern[p] == 9 ? 8 : pr.ProgLinkPattern[p]; };
  bool visited[8] = {};
  bool pending = true;
  int32_t total = 0, hi = pr.ProgSV[p0 * 8 + s0], lo = hi;
  int p = p0;
  for (;;) {
    visited[p] = true;
    for (int run = 0; run <= pr.ProgLoopCount[p]; ++run) {
      const int first = pending ? s0 : 0;
      pending = false;
      for (int s = first; s <= pr.ProgStepMax[p]; ++s) {
        total += pr.ProgTime[p * 8 + s];
        if (pr.ProgSV[p * 8 + s] > hi) hi = pr.ProgSV[p * 8 + s];
        if (pr.ProgSV[p * 8 + s] < lo) lo = pr.ProgSV[p * 8 + s];
      }
    }
    p = next(p);
    if (p == 8 || visited[p]) break;
  }
  const int lastP = p;
  if (total == 0) return ops;
  const int32_t span = hi - lo == 0 ? 1 : hi - lo;
  const int32_t room = H - 5;
  const bool yMul = span <= room;
  const int32_t yF = yMul ? room / span : span / room + (span % room != 0);
  const bool xMul = total <= W;
  const int32_t xF = xMul ? W / total : total / W + (total % W != 0);
  auto Y = [&](int32_t v) { return (yMul ? (hi - v) * yF : (hi - v) / yF) + 2; };
  auto X = [&](int32_t t) { return xMul ? t * xF : t / xF; };
  ops = {TCanvasOp::PenWidth(1), TCanvasOp::PenColor(0), TCanvasOp::Rectangle(0, 0, W, H),
         TCanvasOp::PenWidth(2), TCanvasOp::BrushColor(0xFFFFFF),
         TCanvasOp::PenColor(p0 == lastP ? 0xFF0000 : 0x008000)};
  int x = 0, y = Y(pr.ProgSV[p0 * 8 + s0]);
  ops.push_back(TCanvasOp::MoveTo(0, y));
  for (bool& v : visited) v = false;
  pending = true;
  total = 0;
  int visits = 0;
  p = p0;
  for (;;) {
    ++visits;
    visited[p] = true;
    for (int run = 0; run <= pr.ProgLoopCount[p]; ++run) {
      const int first = pending ? s0 : 0;
      pending = false;
      for (int s = first; s <= pr.ProgStepMax[p]; ++s) {
        if (pr.ProgTime[p * 8 + s] == 0) continue;
        total += pr.ProgTime[p * 8 + s];
        x = X(total);
        y = Y(pr.ProgSV[p * 8 + s]);
        ops.push_back(TCanvasOp::LineTo(x, y));
      }
    }
    p = next(p);
    if (p != 8) {
      if (visited[p]) {
        ops.push_back(TCanvasOp::PenColor(0x800000));
      } else if (p == lastP) {
        ops.push_back(TCanvasOp::PenColor(0xFF0000));
      }
    }
    if (x >= W || p == 8 || visits >= W) break;
  }
  if (p == 8) {
    ops.push_back(TCanvasOp::PenColor(0x008080));
    ops.push_back(TCanvasOp::LineTo(W - 2, y));
  }
  return ops;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const uint8_t area = in.ConsumeIntegral<uint8_t>();
  const bool hostile = (area & 1) != 0;  // else every value within the ranges
  int width = 560, height = 95;
  if (area >= 240) {
    width = in.ConsumeIntegralInRange<int>(-2, 1200);
    height = in.ConsumeIntegralInRange<int>(-2, 300);
  }
  const int p0 = in.ConsumeIntegralInRange<int>(-1, 8);
  const int s0 = in.ConsumeIntegralInRange<int>(-1, 8);

  TRampSoakProgram program;
  for (int p = 0; p < ProgPatterns; ++p) {
    program.ProgStepMax[p] = Value(in, hostile, StepMaxSpread);
    program.ProgLoopCount[p] = Value(in, hostile, LoopSpread);
    program.ProgLinkPattern[p] = Value(in, hostile, LinkSpread);
  }
  for (int k = 0; k < ProgSteps; ++k) {
    program.ProgSV[k] = Value(in, hostile, SetValueSpread);
    program.ProgTime[k] = Value(in, hostile, TimeSpread);
  }

  TRecordingCanvas canvas;
  const bool drawn = DrawProgCurve(program, p0, s0, width, height, canvas);
  const std::vector<TCanvasOp> ops = canvas.Ops();
  Require(drawn == !ops.empty());
  if (!drawn) return 0;

  // At most 560 visits of at most 100 runs of 8 steps, a pen each, frame and hold line.
  const size_t bound = 9 + static_cast<size_t>(width) * (100 * 8 + 1);
  Require(ops.size() <= bound);
  Require(ops.size() >= 7);
  Require(ops[2] == TCanvasOp::Rectangle(0, 0, width, height));
  Require(ops[6].Kind == TCanvasOp::TKind::MoveTo && ops[6].A == 0);
  for (size_t i = 7; i < ops.size(); ++i) {
    Require(ops[i].Kind == TCanvasOp::TKind::LineTo || ops[i].Kind == TCanvasOp::TKind::PenColor);
  }
  // The olive pen comes only for the hold line, the last line drawn.
  for (size_t i = 0; i < ops.size(); ++i) {
    if (ops[i] == TCanvasOp::PenColor(0x008080)) {
      Require(i + 2 == ops.size());
      Require(ops.back().Kind == TCanvasOp::TKind::LineTo && ops.back().A == width - 2);
    }
  }

  TRecordingCanvas again;
  Require(DrawProgCurve(program, p0, s0, width, height, again));
  Require(again.Ops() == ops);

  if (width == 560 && height == 95 && InRange(program, p0, s0)) {
    Require(Plain(program, p0, s0, width, height) == ops);
  }
  return 0;
}
