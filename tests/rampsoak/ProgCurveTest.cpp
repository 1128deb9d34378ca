// The curve preview's operations, compared one by one on a recording canvas.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "rampsoak/ProgCurve.h"
#include "rampsoak/RecordingCanvas.h"

namespace {

using Op = TCanvasOp;
using Ops = std::vector<TCanvasOp>;

constexpr uint32_t Black = 0x000000, White = 0xFFFFFF, Blue = 0xFF0000, Green = 0x008000,
                   Navy = 0x800000, Olive = 0x008080;
constexpr int W = 560, H = 95;

struct Step {
  int32_t sv;
  int32_t time;
};

// Pattern p gets the steps given (step max = their number - 1), its loop count and link.
struct Pattern {
  int p;
  std::vector<Step> steps;
  int32_t link = 8;
  int32_t loops = 0;
};

TRampSoakProgram Program(const std::vector<Pattern>& patterns) {
  TRampSoakProgram program;
  for (const Pattern& pattern : patterns) {
    program.ProgStepMax[pattern.p] = static_cast<int32_t>(pattern.steps.size()) - 1;
    program.ProgLoopCount[pattern.p] = pattern.loops;
    program.ProgLinkPattern[pattern.p] = pattern.link;
    for (size_t s = 0; s < pattern.steps.size(); ++s) {
      program.ProgSV[pattern.p * 8 + s] = pattern.steps[s].sv;
      program.ProgTime[pattern.p * 8 + s] = pattern.steps[s].time;
    }
  }
  return program;
}

// The frame, then the pen of the first segment.
Ops Frame(uint32_t firstPen) {
  return {Op::PenWidth(1), Op::PenColor(Black), Op::Rectangle(0, 0, W, H),
          Op::PenWidth(2), Op::BrushColor(White), Op::PenColor(firstPen)};
}

Ops Join(Ops a, const Ops& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Drawn {
  bool result;
  Ops ops;
};

Drawn Draw(const TRampSoakProgram& program, int p0, int s0) {
  TRecordingCanvas canvas;
  const bool result = DrawProgCurve(program, p0, s0, W, H, canvas);
  return {result, canvas.Ops()};
}

void ExpectOps(const Drawn& drawn, const Ops& expected) {
  EXPECT_TRUE(drawn.result);
  EXPECT_EQ(drawn.ops, expected) << "drawn:\n" << ToString(drawn.ops) << "expected:\n"
                                 << ToString(expected);
}

// Pattern 0: 250 for 30 min, then 1000 for 60 min, end of chain.
const TRampSoakProgram kRampAndEnd = Program({{0, {{250, 30}, {1000, 60}}}});
const Ops kRampAndEndOps = Join(Frame(Green), {Op::MoveTo(0, 85), Op::LineTo(180, 85),
                                               Op::LineTo(540, 2), Op::PenColor(Olive),
                                               Op::LineTo(558, 2)});

struct CurveCase {
  const char* name;
  TRampSoakProgram program;
  int p0;
  int s0;
  Ops expected;
};

class CurveOps : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveOps, AreDrawnInOrder) {
  const CurveCase& c = GetParam();
  ExpectOps(Draw(c.program, c.p0, c.s0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveOps,
    ::testing::Values(
        CurveCase{"RampThenEnd", kRampAndEnd, 0, 0, kRampAndEndOps},
        // Two patterns linked to each other: the cycle from the start in blue, again in navy.
        CurveCase{"CycleOfTwo", Program({{0, {{300, 100}}, 1}, {1, {{500, 50}}, 0}}), 0, 0,
                  Join(Frame(Blue), {Op::MoveTo(0, 68), Op::LineTo(300, 68), Op::LineTo(450, 2),
                                     Op::PenColor(Navy), Op::LineTo(750, 68), Op::PenColor(Navy)})},
        CurveCase{"OneStepFlatAtTop", Program({{0, {{123, 100}}}}), 0, 0,
                  Join(Frame(Green), {Op::MoveTo(0, 2), Op::LineTo(500, 2), Op::PenColor(Olive),
                                      Op::LineTo(558, 2)})},
        // span 90: multiplied by 1; the chain also ends exactly at column 560, so the
        // hold line runs back to 558.
        CurveCase{"Span90", Program({{0, {{0, 10}, {90, 10}}}}), 0, 0,
                  Join(Frame(Green), {Op::MoveTo(0, 92), Op::LineTo(280, 92), Op::LineTo(560, 2),
                                      Op::PenColor(Olive), Op::LineTo(558, 2)})},
        CurveCase{"Span91DividedBy2", Program({{0, {{0, 10}, {91, 10}}}}), 0, 0,
                  Join(Frame(Green), {Op::MoveTo(0, 47), Op::LineTo(280, 47), Op::LineTo(560, 2),
                                      Op::PenColor(Olive), Op::LineTo(558, 2)})},
        CurveCase{"Total560EndsAtTheEdge", Program({{0, {{7, 560}}}}), 0, 0,
                  Join(Frame(Green), {Op::MoveTo(0, 2), Op::LineTo(560, 2), Op::PenColor(Olive),
                                      Op::LineTo(558, 2)})},
        // total 561: divided by 2, the first traversal ends at 280, the cycle goes on in navy.
        CurveCase{"Total561DividedBy2", Program({{0, {{100, 300}}, 1}, {1, {{200, 261}}, 0}}), 0, 0,
                  Join(Frame(Blue), {Op::MoveTo(0, 52), Op::LineTo(150, 52), Op::LineTo(280, 2),
                                     Op::PenColor(Navy), Op::LineTo(430, 52), Op::PenColor(Navy),
                                     Op::LineTo(561, 2), Op::PenColor(Navy)})},
        // Start step 3 beyond step max 1: the first run covers nothing, but the start point
        // and the range use step 3's set value; the second run starts at step 0.
        CurveCase{"StartStepBeyondStepMax",
                  [] {
                    TRampSoakProgram p = Program({{0, {{100, 10}, {200, 10}}, 8, 1}});
                    p.ProgSV[3] = 500;
                    p.ProgTime[3] = 77;
                    return p;
                  }(),
                  0, 3,
                  Join(Frame(Green), {Op::MoveTo(0, 2), Op::LineTo(280, 82), Op::LineTo(560, 62),
                                      Op::PenColor(Olive), Op::LineTo(558, 62)})},
        // Loop count 2, start step 3: steps 3 and 4, then twice steps 0 to 4.
        CurveCase{"ThreeRunsFromStep3",
                  Program({{0, {{0, 10}, {10, 10}, {20, 10}, {30, 10}, {40, 10}}, 8, 2}}), 0, 3,
                  Join(Frame(Green),
                       {Op::MoveTo(0, 22), Op::LineTo(40, 22), Op::LineTo(80, 2), Op::LineTo(120, 82),
                        Op::LineTo(160, 62), Op::LineTo(200, 42), Op::LineTo(240, 22),
                        Op::LineTo(280, 2), Op::LineTo(320, 82), Op::LineTo(360, 62),
                        Op::LineTo(400, 42), Op::LineTo(440, 22), Op::LineTo(480, 2),
                        Op::PenColor(Olive), Op::LineTo(558, 2)})},
        // Zero-time steps draw nothing, yet their set values set the scale.
        CurveCase{"ZeroTimeStepsScaleOnly", Program({{0, {{100, 0}, {300, 50}, {900, 0}}}}), 0, 0,
                  Join(Frame(Green), {Op::MoveTo(0, 90), Op::LineTo(550, 68), Op::PenColor(Olive),
                                      Op::LineTo(558, 68)})},
        // A pattern linked to itself after a lead-in: green, its runs blue, then navy.
        CurveCase{"SelfLinkedAfterLeadIn", Program({{0, {{0, 100}}, 1}, {1, {{90, 100}}, 1, 1}}), 0, 0,
                  Join(Frame(Green),
                       {Op::MoveTo(0, 92), Op::LineTo(100, 92), Op::PenColor(Blue), Op::LineTo(200, 2),
                        Op::LineTo(300, 2), Op::PenColor(Navy), Op::LineTo(400, 2),
                        Op::LineTo(500, 2), Op::PenColor(Navy), Op::LineTo(600, 2),
                        Op::LineTo(700, 2), Op::PenColor(Navy)})},
        // A negative loop count: the pattern is visited without a run and the chain moves on.
        CurveCase{"NegativeLoopCountSkipsThePattern",
                  Program({{0, {{0, 999}}, 1, -1}, {1, {{100, 50}}, 0}}), 0, 0,
                  Join(Frame(Blue), {Op::MoveTo(0, 52), Op::LineTo(550, 2), Op::PenColor(Navy),
                                     Op::PenColor(Navy), Op::LineTo(1100, 2), Op::PenColor(Navy)})},
        // The start step belongs to the first run made, here the next pattern's: the start
        // pattern's negative loop count gives it none.
        CurveCase{"StartStepGoesToTheFirstRunMade",
                  Program({{0, {{0, 999}, {0, 999}}, 1, -1}, {1, {{100, 50}, {200, 50}}}}), 0, 1,
                  Join(Frame(Green), {Op::MoveTo(0, 68), Op::LineTo(550, 2), Op::PenColor(Olive),
                                      Op::LineTo(558, 2)})},
        // Hostile extremes: 32-bit arithmetic would overflow; 64-bit gives the true scale.
        CurveCase{"ExtremeValues", Program({{0, {{INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}}}}), 0, 0,
                  Join(Frame(Green), {Op::MoveTo(0, 91), Op::LineTo(279, 91), Op::LineTo(559, 2),
                                      Op::PenColor(Olive), Op::LineTo(558, 2)})}),
    [](const auto& info) { return std::string(info.param.name); });

// Programs that are drawn exactly like another one.
struct SameAsCase {
  const char* name;
  TRampSoakProgram program;
  TRampSoakProgram reference;
  int s0 = 0;
};

TRampSoakProgram With(TRampSoakProgram program, const std::function<void(TRampSoakProgram&)>& change) {
  change(program);
  return program;
}

// Eight timed steps with different set values in pattern 0, linked to itself.
const TRampSoakProgram kFullPattern = [] {
  std::vector<Step> steps;
  for (int s = 0; s < 8; ++s) steps.push_back({s * 37 - 100, 3 + s});
  return Program({{0, steps, 0, 2}});
}();

class CurveSameAs : public ::testing::TestWithParam<SameAsCase> {};

TEST_P(CurveSameAs, Reference) {
  const SameAsCase& c = GetParam();
  const Drawn reference = Draw(c.reference, 0, c.s0);
  ASSERT_TRUE(reference.result);
  ExpectOps(Draw(c.program, 0, c.s0), reference.ops);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveSameAs,
    ::testing::Values(
        // "Run Stop" ends the chain like "Prog End", and so does a link outside 0..9.
        SameAsCase{"Link9", With(kRampAndEnd, [](auto& p) { p.ProgLinkPattern[0] = 9; }), kRampAndEnd},
        SameAsCase{"Link12", With(kRampAndEnd, [](auto& p) { p.ProgLinkPattern[0] = 12; }), kRampAndEnd},
        SameAsCase{"LinkNegative", With(kRampAndEnd, [](auto& p) { p.ProgLinkPattern[0] = -1; }),
                   kRampAndEnd},
        SameAsCase{"LinkHuge", With(kRampAndEnd, [](auto& p) { p.ProgLinkPattern[0] = INT_MAX; }),
                   kRampAndEnd},
        // A step max above 7 covers the pattern's eight steps, never the next pattern's.
        SameAsCase{"StepMax8",
                   With(kFullPattern, [](auto& p) { p.ProgStepMax[0] = 8; p.ProgTime[8] = 500; }),
                   With(kFullPattern, [](auto& p) { p.ProgTime[8] = 500; })},
        SameAsCase{"StepMaxHuge",
                   With(kFullPattern, [](auto& p) { p.ProgStepMax[0] = INT_MAX; p.ProgSV[9] = 9999; }),
                   With(kFullPattern, [](auto& p) { p.ProgSV[9] = 9999; })},
        // A loop count above 99 runs the pattern 100 times.
        SameAsCase{"LoopCountHuge",
                   With(kFullPattern, [](auto& p) { p.ProgLoopCount[0] = INT_MAX; p.ProgLinkPattern[0] = 8; }),
                   With(kFullPattern, [](auto& p) { p.ProgLoopCount[0] = 99; p.ProgLinkPattern[0] = 8; })},
        SameAsCase{"LoopCount100",
                   With(kFullPattern, [](auto& p) { p.ProgLoopCount[0] = 100; p.ProgLinkPattern[0] = 8; }),
                   With(kFullPattern, [](auto& p) { p.ProgLoopCount[0] = 99; p.ProgLinkPattern[0] = 8; }),
                   4}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing to draw: false, and not a single operation on the canvas.
struct NothingCase {
  const char* name;
  TRampSoakProgram program;
  int p0;
  int s0;
  int width = W;
  int height = H;
};

class CurveNothing : public ::testing::TestWithParam<NothingCase> {};

TEST_P(CurveNothing, LeavesTheCanvasUntouched) {
  const NothingCase& c = GetParam();
  TRecordingCanvas canvas;
  EXPECT_FALSE(DrawProgCurve(c.program, c.p0, c.s0, c.width, c.height, canvas));
  EXPECT_EQ(canvas.Ops(), Ops{}) << ToString(canvas.Ops());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveNothing,
    ::testing::Values(
        NothingCase{"EmptyProgram", TRampSoakProgram{}, 0, 0},
        NothingCase{"AllTimesZero", Program({{0, {{100, 0}, {900, 0}}, 1}, {1, {{5, 0}}, 0}}), 0, 0},
        // Time only outside the chain from the start.
        NothingCase{"TimeOutsideTheChain", Program({{0, {{100, 0}}}, {3, {{5, 60}}}}), 0, 0},
        // Time only before the start step, in a pattern run once.
        NothingCase{"TimeBeforeStartStep", Program({{0, {{100, 60}, {5, 0}}}}), 0, 1},
        NothingCase{"NegativeStepMax",
                    With(kRampAndEnd, [](auto& p) { p.ProgStepMax[0] = -1; }), 0, 0},
        NothingCase{"TimesCancelOut", Program({{0, {{100, 60}, {5, -60}}}}), 0, 0},
        // No start selected, or a start the lists do not hold.
        NothingCase{"NoStartPattern", kRampAndEnd, -1, 0},
        NothingCase{"StartPattern8", kRampAndEnd, 8, 0},
        NothingCase{"NoStartStep", kRampAndEnd, 0, -1},
        NothingCase{"StartStep8", kRampAndEnd, 0, 8},
        NothingCase{"StartHuge", kRampAndEnd, INT_MAX, INT_MIN},
        // Before the editor is first shown its drawing area is 0 x 0.
        NothingCase{"NoArea", kRampAndEnd, 0, 0, 0, 0},
        NothingCase{"NoUsableHeight", kRampAndEnd, 0, 0, W, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A cycle of zero-time steps after a timed lead-in short of the edge: the drawing
// stops after 560 visits.
TEST(CurveVisits, ZeroTimeCycleStopsAfter560Visits) {
  const TRampSoakProgram program = Program({{0, {{0, 100}}, 1}, {1, {{50, 0}}, 1, 99}});
  Ops expected = Join(Frame(Green), {Op::MoveTo(0, 52), Op::LineTo(500, 52), Op::PenColor(Blue)});
  // Visits 2 to 560 each end on the visited pattern 1.
  for (int visit = 2; visit <= 560; ++visit) expected.push_back(Op::PenColor(Navy));
  ExpectOps(Draw(program, 0, 0), expected);
}

// A lead-in, then a cycle of two patterns: blue from where the cycle starts, navy when
// it comes round again.
TEST(CurveVisits, LeadInThenCycleChangesColourWhereTheCycleStarts) {
  const TRampSoakProgram program =
      Program({{0, {{0, 200}}, 1}, {1, {{90, 100}}, 2}, {2, {{0, 100}}, 1}});
  ExpectOps(Draw(program, 0, 0),
            Join(Frame(Green), {Op::MoveTo(0, 92), Op::LineTo(200, 92), Op::PenColor(Blue),
                                Op::LineTo(300, 2), Op::LineTo(400, 92), Op::PenColor(Navy),
                                Op::LineTo(500, 2), Op::PenColor(Navy), Op::LineTo(600, 92),
                                Op::PenColor(Navy)}));
}

// The drawing keeps no state between calls: the same call draws the same again.
TEST(CurveVisits, SecondCallDrawsTheSame) {
  TRecordingCanvas canvas;
  ASSERT_TRUE(DrawProgCurve(kRampAndEnd, 0, 0, W, H, canvas));
  ASSERT_TRUE(DrawProgCurve(kRampAndEnd, 0, 0, W, H, canvas));
  EXPECT_EQ(canvas.Ops(), Join(kRampAndEndOps, kRampAndEndOps));
}

TEST(RecordingCanvas, PrintsOperationsReadably) {
  EXPECT_EQ(ToString(kRampAndEndOps),
            "PenWidth(1)\nPenColor(0x000000)\nRectangle(0, 0, 560, 95)\nPenWidth(2)\n"
            "BrushColor(0xFFFFFF)\nPenColor(0x008000)\nMoveTo(0, 85)\nLineTo(180, 85)\n"
            "LineTo(540, 2)\nPenColor(0x008080)\nLineTo(558, 2)\n");
}

}  // namespace
