#include "rampsoak/ProgCurve.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

constexpr uint32_t CurveBlack = 0x000000;
constexpr uint32_t CurveWhite = 0xFFFFFF;
constexpr uint32_t CurveBlue = 0xFF0000;   // first traversal of a cycle
constexpr uint32_t CurveGreen = 0x008000;  // lead-in outside any cycle
constexpr uint32_t CurveNavy = 0x800000;   // repeated traversals
constexpr uint32_t CurveOlive = 0x008080;  // hold line after the end of the chain

constexpr int ChainEnd = ProgPatterns;  // 8: "Prog End"
constexpr int MaxLoopCount = 99;
constexpr int MaxStep = ProgStepsPerPattern - 1;

// Values from a file or the controller may lie outside the ranges the editor keeps to.
// They are brought into them here, so that both passes read only inside the arrays and
// stay bounded: 8 patterns x 100 runs x 8 steps, and 560 visits x 100 runs x 8 steps.
// Within the ranges nothing changes.
int NextPattern(const TRampSoakProgram& program, int p) {
  const int32_t link = program.ProgLinkPattern[p];
  // 9 ("Run Stop") ends the chain like 8; so does anything outside 0..9.
  return (link >= 0 && link < ProgPatterns) ? link : ChainEnd;
}

int LastStep(const TRampSoakProgram& program, int p) {
  // Negative: the runs cover no step. Above 7: the pattern's eight steps.
  return std::min<int32_t>(program.ProgStepMax[p], MaxStep);
}

int Runs(const TRampSoakProgram& program, int p) {
  // A negative loop count gives no run.
  return std::clamp<int32_t>(program.ProgLoopCount[p], -1, MaxLoopCount) + 1;
}

// One call's walk along the chain: which step each run starts at.
class TChainWalk {
 public:
  explicit TChainWalk(int startStep) : startStep_(startStep) {}

  // Calls step(k) for every covered step index k of one visit of pattern p. With
  // skipRepeats, runs after the first are left out: the caller knows they would do
  // nothing.
  template <typename F>
  void Visit(const TRampSoakProgram& program, int p, F&& step, bool skipRepeats = false) {
    visited_[p] = true;
    const int last = LastStep(program, p);
    const int runs = skipRepeats ? std::min(Runs(program, p), 1) : Runs(program, p);
    for (int run = 0; run < runs; ++run) {
      const int first = startPending_ ? startStep_ : 0;
      startPending_ = false;  // cleared as the first run begins, even if it covers no step
      for (int s = first; s <= last; ++s) step(p * ProgStepsPerPattern + s);
    }
  }
  bool Visited(int p) const { return visited_[p]; }

 private:
  int startStep_;
  bool startPending_ = true;
  std::array<bool, ProgPatterns> visited_{};
};

// Integer scales. Intermediates are 64-bit: hostile set values or times would overflow
// 32 bits, where the figures within the ranges never do.
struct TScale {
  bool multiply;
  int64_t factor;

  static TScale Of(int64_t extent, int64_t room) {
    if (extent <= room) return {true, room / extent};
    return {false, extent / room + (extent % room != 0 ? 1 : 0)};
  }
  int64_t Apply(int64_t v) const { return multiply ? v * factor : v / factor; }
};

// True when a run from step 0 covers no step with a time: it draws nothing.
bool SilentRun(const TRampSoakProgram& program, int p) {
  for (int s = 0; s <= LastStep(program, p); ++s) {
    if (program.ProgTime[p * ProgStepsPerPattern + s] != 0) return false;
  }
  return true;
}

int ToCoordinate(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

}  // namespace

bool DrawProgCurve(const TRampSoakProgram& program, int startPattern, int startStep, int width,
                   int height, ICurveCanvas& canvas) {
  // No start point selected (or one the lists do not hold): there is no curve to draw.
  if (startPattern < 0 || startPattern >= ProgPatterns || startStep < 0 || startStep > MaxStep) {
    return false;
  }
  const int usableHeight = height - 5;
  // An area too small to hold a curve (the editor not shown yet) draws nothing.
  if (width <= 0 || usableHeight <= 0) return false;

  const int p0 = startPattern;
  const int64_t startValue = program.ProgSV[p0 * ProgStepsPerPattern + startStep];

  // Extent pass: total time and set-value range of the chain up to its end or its cycle.
  int64_t hi = startValue;
  int64_t lo = startValue;
  int64_t total = 0;
  int lastP = p0;
  {
    TChainWalk walk(startStep);
    int p = p0;
    for (;;) {
      walk.Visit(program, p, [&](int k) {
        total += program.ProgTime[k];
        hi = std::max<int64_t>(hi, program.ProgSV[k]);
        lo = std::min<int64_t>(lo, program.ProgSV[k]);
      });
      p = NextPattern(program, p);
      if (p == ChainEnd || walk.Visited(p)) break;
    }
    lastP = p;
  }

  if (total == 0) return false;
  const int64_t span = hi - lo == 0 ? 1 : hi - lo;
  const TScale yScale = TScale::Of(span, usableHeight);
  const TScale xScale = TScale::Of(total, width);
  const auto Y = [&](int64_t v) { return ToCoordinate(yScale.Apply(hi - v) + 2); };
  const auto X = [&](int64_t t) { return ToCoordinate(xScale.Apply(t)); };

  // Frame: the brush is white, so the rectangle clears the area inside a black border.
  canvas.SetPenWidth(1);
  canvas.SetPenColor(CurveBlack);
  canvas.Rectangle(0, 0, width, height);
  canvas.SetPenWidth(2);
  canvas.SetBrushColor(CurveWhite);
  canvas.SetPenColor(p0 == lastP ? CurveBlue : CurveGreen);

  int x = 0;
  int y = Y(startValue);
  canvas.MoveTo(0, y);

  // Drawing pass: on along the chain, around its cycle again, until the width or the
  // number of visits is used up or the chain ends.
  std::array<bool, ProgPatterns> silent{};
  for (int i = 0; i < ProgPatterns; ++i) silent[i] = SilentRun(program, i);
  TChainWalk walk(startStep);
  int p = p0;
  int visits = 0;
  int64_t elapsed = 0;
  for (;;) {
    ++visits;
    walk.Visit(program, p, [&](int k) {
      const int32_t time = program.ProgTime[k];
      if (time == 0) return;
      elapsed += time;
      x = X(elapsed);
      y = Y(program.ProgSV[k]);
      canvas.LineTo(x, y);
    }, silent[p]);  // a cycle of zero-time steps must not cost 100 runs a visit
    p = NextPattern(program, p);
    if (p != ChainEnd) {
      if (walk.Visited(p)) {
        canvas.SetPenColor(CurveNavy);
      } else if (p == lastP) {
        canvas.SetPenColor(CurveBlue);
      }
    }
    if (x >= width || p == ChainEnd || visits >= width) break;
  }

  if (p == ChainEnd) {
    canvas.SetPenColor(CurveOlive);
    canvas.LineTo(width - 2, y);
  }
  return true;
}
