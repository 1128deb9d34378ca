// Lock levels: the panel set each level offers, the run-state row at level 2, and what
// the level does to the scan cycle.
#include "PanelFixture.h"
#include "link/ScanTable.h"
#include "panels/PanelsPart.h"

namespace panelstest {
namespace {

struct TLevelCase {
  int Level;
  const char* Caption;
  bool FullGroups;
  bool LevelBox;
  bool LevelButtons;  // LevelProgPL<n>, LevelAT<n> and LevelRUNLb
  bool CommSetup;
  std::vector<int> StepsAfterStep6;  // of the first cycle after connecting
};

// Both ends are included, so Range(12, 53) gives 42 steps; a last below first gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> steps;
  for (int s = first; s <= last; ++s) steps.push_back(s);
  return steps;
}

class LockLevelSet : public PanelTest, public ::testing::WithParamInterface<TLevelCase> {};

TEST_P(LockLevelSet, PanelsAndScan) {
  const TLevelCase& c = GetParam();
  Regs().SetLockLevel(c.Level);
  Main();
  // The button is clicked directly because Connect would run on until the full scan ends, while
  // this test needs the request log to stop after one cycle.
  QTest::mouseClick(Main().StartBt(), Qt::LeftButton);
  // The first cycle: up to the second read of the present values.
  ASSERT_TRUE(RunUntil([this] {
    int pv = 0;
    for (const auto& r : Requests()) pv += r.IsRead() && r.Register == reg::PresentValue;
    return pv >= 2;
  }));
  std::vector<int> after6;
  bool seen6 = false;
  // Collects the registers read between the lock level and the next present values. The order of
  // the checks matters: seen6 is raised after the push, so the lock-level read itself stays out,
  // and the present-value read that opens the cycle does not end the loop. At level 3 one register
  // remains, that of step 41.
  for (const auto& r : Requests()) {
    if (!r.IsRead()) continue;
    if (r.Register == reg::PresentValue && seen6) break;
    if (seen6) after6.push_back(r.Register);
    seen6 = seen6 || r.Register == reg::LockLevel;
  }
  std::vector<int> expected;
  for (int step : c.StepsAfterStep6) expected.push_back(ScanTableEntry(step, State()).Register);
  EXPECT_EQ(after6, expected);

  EXPECT_EQ(State().LockLevel, c.Level);
  EXPECT_EQ(Text("LevelBt"), c.Caption);
  for (const char* box : {"ALMBox", "CtrlBox", "InputBox", "OPBox"})
    EXPECT_EQ(OwnVisible(box), c.FullGroups) << box;
  EXPECT_EQ(OwnVisible("LevelBox"), c.LevelBox);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(OwnVisible("LevelProgPL" + QString::number(n)), c.LevelButtons) << n;
    EXPECT_EQ(OwnVisible("LevelAT" + QString::number(n)), c.LevelButtons) << n;
  }
  EXPECT_EQ(OwnVisible("LevelRUNLb"), c.LevelButtons);
  EXPECT_EQ(OwnVisible("CommSetupBt"), c.CommSetup);
  EXPECT_TRUE(OwnVisible("STATUSBox"));
  for (int n = 1; n <= 8; ++n) {
    // Group 1 is the run state and button 2 is RUN. At level 2 the view must hand out the Level
    // copy, so that scan replies light the row the operator sees.
    QWidget* runState = Main().PanelsPart()->View.ButtonPanel(1, n, 2);
    EXPECT_EQ(runState->objectName(), (c.Level == 2 ? "LevelRUN" : "RUN") + QString::number(n));
  }
}

// An empty step list means that the present values follow the lock level directly. Test names come
// from the number, since levels 0 and 9 share a caption.
INSTANTIATE_TEST_SUITE_P(
    Levels, LockLevelSet,
    ::testing::Values(TLevelCase{0, "Level_0", true, false, true, true, Range(12, 53)},
                      TLevelCase{1, "Level_1", true, false, true, false, Range(12, 53)},
                      TLevelCase{2, "Level_2", false, true, true, false, {12, 40, 41}},
                      TLevelCase{3, "Level_3", false, true, false, false, {41}},
                      TLevelCase{4, "Level_4", false, false, true, false, {}},
                      // Beyond 4: the level-0 set, but the scan treats it as a high level.
                      TLevelCase{9, "Level_0", true, false, true, true, Range(12, 41)}),
    [](const auto& info) { return "Level" + std::to_string(info.param.Level); });

using LockLevels = PanelTest;

TEST_F(LockLevels, LevelTwoLightsTheCopiesAndLevelThreeMovesTheRowBack) {
  Regs().SetLockLevel(2);
  Connect();
  EXPECT_TRUE(LitAs(Panel("LevelRUN1"), clMaroon));

  // HOLD is set together with level 3, whose cycle leaves out step 12, the run-state read. It
  // therefore reaches the panels only with the full scan at level 0, when the row is back on the
  // main buttons.
  Regs().Set(reg::RunState + 0, 3);  // HOLD
  Regs().SetLockLevel(3);
  ASSERT_TRUE(RunUntil([this] { return State().LockLevel == 3; }));
  EXPECT_EQ(Main().PanelsPart()->View.ButtonPanel(1, 1, 4), Panel("HOLD1"));
  EXPECT_FALSE(OwnVisible("LevelProgPL1"));
  EXPECT_FALSE(OwnVisible("LevelAT1"));
  EXPECT_FALSE(OwnVisible("LevelRUNLb"));
  EXPECT_TRUE(Shown("LevelInputSV1")) << "level 3 keeps the set values";

  Regs().SetLockLevel(0);
  ASSERT_TRUE(RunUntil([this] { return State().LockLevel == 0; }));
  // Waiting for the level comes first: FullScan may still be down from before the change, and this
  // wait alone could then end too early.
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.FullScan; }));
  EXPECT_TRUE(LitAs(Panel("HOLD1"), clNavy)) << "the operation panel follows the controller";
  EXPECT_TRUE(LitAs(Panel("LevelRUN1"), clMaroon)) << "the copies keep their last look";
  EXPECT_TRUE(Unlit(Panel("LevelHOLD1")));
  EXPECT_TRUE(OwnVisible("OPBox"));
  EXPECT_FALSE(OwnVisible("LevelBox"));
}

TEST_F(LockLevels, LevelTwoToOneShowsTheFullGroupsAndAsksForBothScans) {
  Regs().SetLockLevel(2);
  Connect();
  // Connect has already waited for FullScan to fall, so with TuneScan cleared here both flags
  // start down and their rise shows the effect of the level change.
  State().Flags.TuneScan = false;
  Regs().SetLockLevel(1);
  ASSERT_TRUE(ReadHandled(reg::LockLevel));
  EXPECT_TRUE(State().Flags.FullScan);
  EXPECT_TRUE(State().Flags.TuneScan);
  EXPECT_EQ(Text("LevelBt"), "Level_1");
  EXPECT_TRUE(OwnVisible("CtrlBox"));
  EXPECT_FALSE(OwnVisible("LevelBox"));
  EXPECT_FALSE(OwnVisible("CommSetupBt"));
}

TEST_F(LockLevels, SameLevelChangesNothingButLevelFourStillEndsTheCycle) {
  Regs().SetLockLevel(4);
  Connect();
  // At level 4 Connect does not wait for FullScan to fall, so it is cleared by hand; otherwise a
  // flag left from connecting would look like a new request.
  State().Flags.FullScan = false;
  const int updates = Panel("RUN1")->UpdateCount();
  ASSERT_TRUE(ReadHandled(reg::LockLevel));
  EXPECT_FALSE(State().Flags.FullScan) << "an unchanged level asks for no scan";
  // ReadHandled returns only after a further request has gone out, so there is a following
  // register to look up.
  EXPECT_EQ(RegisterAfterLastRead(reg::LockLevel), reg::PresentValue) << "the cycle goes back to step 0";
  EXPECT_EQ(Panel("RUN1")->UpdateCount(), updates);
}

TEST_F(LockLevels, LevelFourWithTheLockCodeScanGoesOn) {
  Regs().SetLockLevel(4);
  Connect();
  // Set after Connect, so the next lock-level reply finds it. With the same level and no flag the
  // cycle would return to the present values; here it must go on to the code registers.
  State().Flags.SecretScan = true;  // the controller has just accepted the lock password
  ASSERT_TRUE(ReadHandled(reg::LockLevel));
  EXPECT_EQ(RegisterAfterLastRead(reg::LockLevel), reg::CodeHigh);
}

}  // namespace
}  // namespace panelstest
