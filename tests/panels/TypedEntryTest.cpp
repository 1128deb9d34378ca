// The operator typing in a parameter edit while the parameter block is read again: the
// reply leaves the entry alone until Enter or leaving the box hands it over, and the next
// reply after that shows the controller's value.
#include "PanelFixture.h"

namespace panelstest {
namespace {

class TypedEntry : public PanelTest {
 protected:
  void SetUp() override {
    Regs().Set(reg::SetValue + 1, 550);
    Regs().Set(reg::Pb + 3, 123);
    Connect();
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  }

  // Keys typed into the edit as the operator does, with nothing after them.
  void Type(const QString& edit, const QString& text) {
    TNumEdit* e = Edit(edit);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    ASSERT_TRUE(e->hasFocus());
    e->selectAll();
    QTest::keyClicks(e, text);
  }
  // The controller flags a change on its front panel, and the parameter block is read
  // once more.
  void ParameterBlockReadAgain() {
    Regs().FlagParameterChange();
    ASSERT_TRUE(RunUntil([this] { return State().Flags.FullScan; }));
    ASSERT_TRUE(RunUntil([this] { return !State().Flags.FullScan; }));
  }
  // Waits until this write has been acknowledged and the block read again after it.
  bool WrittenAndReadAgain(int reg, int value) {
    return Handled([&](const auto& r) { return IsWrite(r, reg, value); }) &&
           RunUntil([this] { return !State().Flags.FullScan; });
  }
};

// Values entered channel after channel: the re-read after the first one runs while the
// operator types the second, and the second goes out as typed.
TEST_F(TypedEntry, TheReReadLeavesTheNextEntryAndEnterWritesItAsTyped) {
  TypeAndEnter("InputSV1", "22.2");
  Type("InputSV2", "33.3");
  ASSERT_TRUE(WrittenAndReadAgain(0x1008, 222));
  EXPECT_EQ(Text("InputSV1"), "22.2");
  EXPECT_EQ(Text("InputSV2"), "33.3") << "the reply left the entry being typed";
  EXPECT_EQ(Text("LevelInputSV2"), "55.0") << "the twin edit, not typed in, shows the reply";

  const size_t mark = Mark();
  QTest::keyClick(Edit("InputSV2"), Qt::Key_Return);
  ASSERT_TRUE(WrittenAndReadAgain(0x1009, 333));
  ASSERT_EQ(Writes(mark).size(), 1u);
  EXPECT_TRUE(IsWrite(Writes(mark)[0], 0x1009, 333));
  EXPECT_EQ(Text("LevelInputSV2"), "33.3");
}

struct THandOver {
  const char* Name;
  Qt::Key Key;
  bool FocusStays;
  bool ComesBack;  // the operator clicks into the box again and types nothing
};

class TypedEntryHandedOver : public TypedEntry, public ::testing::WithParamInterface<THandOver> {};

// Text that is no number posts nothing on Enter; with Tab it is abandoned. Either way the
// entry is over, and the next reply of its block brings the controller's value back.
TEST_P(TypedEntryHandedOver, TheNextReplyShowsTheControllersValue) {
  Type("PB4", "4x");
  ParameterBlockReadAgain();
  EXPECT_EQ(Text("PB4"), "4x") << "left alone while typed";

  QTest::keyClick(Edit("PB4"), GetParam().Key);
  EXPECT_EQ(Edit("PB4")->hasFocus(), GetParam().FocusStays);
  if (GetParam().ComesBack) {
    QTest::mouseClick(Edit("PB4"), Qt::LeftButton);
    ASSERT_TRUE(Edit("PB4")->hasFocus());
  }
  EXPECT_EQ(Text("PB4"), "4x") << "shown until the next reply";
  ParameterBlockReadAgain();
  EXPECT_EQ(Text("PB4"), "12.3");
  EXPECT_TRUE(Writes().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedEntryHandedOver,
                         ::testing::Values(THandOver{"Enter", Qt::Key_Return, true, false},
                                           THandOver{"LeavingTheBox", Qt::Key_Tab, false, false},
                                           THandOver{"LeavingAndComingBack", Qt::Key_Tab,
                                                     false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Typed back to what the reply showed, the box is no entry any more.
TEST_F(TypedEntry, TextTypedBackToTheShownValueTakesTheNextReply) {
  Type("PB4", "9");
  QTest::keyClick(Edit("PB4"), Qt::Key_Backspace);
  QTest::keyClicks(Edit("PB4"), "12.3");
  Regs().Set(reg::Pb + 3, 456);
  ParameterBlockReadAgain();
  EXPECT_EQ(Text("PB4"), "45.6");
}

}  // namespace
}  // namespace panelstest
