// The lock-code block of the scan as the main window takes it: step 8's change-code
// state, step 10's unlock state and step 11's codes.
#include "LockCodeFixture.h"

#include <string>

namespace lockcodestest {
namespace {

// Set as iScanStep by Reading(); HandleSecretStep then chooses by it how the received values are
// taken.
constexpr int CodeStateStep = 8, UnlockStep = 10, CodesStep = 11;

// A copy of the dialog's changeable parts, taken after a reading so that it can be compared with
// what a case expects.
struct DialogRows {
  bool confirmShown;
  std::string entryCaption;
  std::string entryText;
  std::string confirmText;
};

class SecretSteps : public LockCodeTest {
 protected:
  // The dialog open with an entry typed, the confirmation row shown with a text.
  void OpenWithRows() {
    // The dialog is opened by a reading before the rows are filled, because opening it from hidden
    // clears the texts and hides the confirmation row.
    Reading(UnlockStep, {1});
    ASSERT_TRUE(Secret().isVisible());
    Secret().ChangeSecret()->setText("1111");
    Secret().CheckSecretLb()->show();
    Secret().CheckSecret()->show();
    Secret().CheckSecret()->setText("2222");
  }
  DialogRows Rows() {
    // The row counts as shown only with both its caption and its edit visible, so hiding just one
    // of them reads as false.
    return {Secret().CheckSecret()->isVisible() && Secret().CheckSecretLb()->isVisible(),
            Secret().ChangeSecretLb()->text().toStdString(),
            Secret().ChangeSecret()->text().toStdString(),
            Secret().CheckSecret()->text().toStdString()};
  }
};

// Both edits hold text beforehand, which shows what each state empties: 2 the confirmation, 4 the
// entry, 3 neither of them.
TEST_F(SecretSteps, ChangeCodeStateAtStepEight) {
  struct Case {
    const char* name;
    int reading;
    DialogRows after;
  } cases[] = {
      {"TwoAsksForTheEmptyConfirmation", 2, {true, "Change Secret", "1111", ""}},
      {"ThreeEndsTheChange", 3, {false, "Change Secret", "1111", "2222"}},
      {"FourAsksForTheEntryAgain", 4, {false, "ReChange Secret", "", "2222"}},
      {"ZeroChangesNothing", 0, {true, "Change Secret", "1111", "2222"}},
      {"OneChangesNothing", 1, {true, "Change Secret", "1111", "2222"}},
      {"FiveChangesNothing", 5, {true, "Change Secret", "1111", "2222"}},
  };
  OpenWithRows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back the texts and the confirmation row that the case before may have changed; the
    // dialog is open by now, so the reading in it resets nothing.
    OpenWithRows();
    // OpenWithRows leaves the caption alone, so the "ReChange Secret" of case four would otherwise
    // carry over into the next case.
    Secret().ChangeSecretLb()->setText("Change Secret");
    // Focus is placed on the entry first, so that state 2 showing the confirmation row could be
    // seen to take it away.
    Secret().ChangeSecret()->setFocus();
    Reading(CodeStateStep, {c.reading});
    const DialogRows r = Rows();
    EXPECT_EQ(r.confirmShown, c.after.confirmShown);
    EXPECT_EQ(r.entryCaption, c.after.entryCaption);
    EXPECT_EQ(r.entryText, c.after.entryText);
    EXPECT_EQ(r.confirmText, c.after.confirmText);
    EXPECT_EQ(Secret().focusWidget(), Secret().ChangeSecret()) << "the focus does not move";
  }
}

// Only 1 and 0 act: 1 opens the dialog, 0 closes it and puts the password entry away. A reading of
// 2 must leave both as they were, whether the dialog is open or not.
TEST_F(SecretSteps, UnlockStateAtStepTen) {
  struct Case {
    const char* name;
    bool openBefore;
    int reading;
    bool openAfter;
    bool entryPutAway;  // the button shown, the password entry hidden
  } cases[] = {
      {"OneOpens", false, 1, true, false},
      {"OneKeepsOpen", true, 1, true, false},
      {"ZeroCloses", true, 0, false, true},
      {"ZeroWhileClosed", false, 0, false, true},
      {"TwoChangesNothingOpen", true, 2, true, false},
      {"TwoChangesNothingClosed", false, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set directly and not by a reading, so that the one reading under test is the sole cause of
    // what follows.
    Secret().setVisible(c.openBefore);
    QTest::mouseClick(SetupBt(), Qt::LeftButton);  // the password entry open
    ASSERT_TRUE(LockPassword()->isVisible());
    Reading(UnlockStep, {c.reading});
    EXPECT_EQ(Secret().isVisible(), c.openAfter);
    EXPECT_EQ(SetupBt()->isVisible(), c.entryPutAway);
    EXPECT_EQ(LockPassword()->isVisible(), !c.entryPutAway);
    // Back to the button shown and the entry hidden, whatever the case left, as the next round
    // starts by clicking the button.
    SetupBt()->show();
    LockPassword()->hide();
  }
}

TEST_F(SecretSteps, OpeningResetsTheRowsButAnOpenDialogKeepsThem) {
  OpenWithRows();
  Reading(UnlockStep, {1});  // shown already: to the front, as it was
  DialogRows r = Rows();
  EXPECT_TRUE(r.confirmShown);
  EXPECT_EQ(r.entryText, "1111");
  EXPECT_EQ(r.confirmText, "2222");

  // A caption left over from a refused change, to show that the next opening puts "Change Secret"
  // back.
  Secret().ChangeSecretLb()->setText("ReChange Secret");
  QTest::mouseClick(Secret().CloseBt(), Qt::LeftButton);
  EXPECT_FALSE(Secret().isVisible());
  EXPECT_EQ(Secret().ChangeSecret()->text(), "1111") << "closing keeps the texts";
  // Now the dialog was hidden, so the same reading that kept the rows above resets them and moves
  // the focus to the entry.
  Reading(UnlockStep, {1});
  ASSERT_TRUE(Secret().isVisible());
  r = Rows();
  EXPECT_FALSE(r.confirmShown);
  EXPECT_EQ(r.entryCaption, "Change Secret");
  EXPECT_EQ(r.entryText, "");
  EXPECT_EQ(r.confirmText, "");
  EXPECT_EQ(Secret().focusWidget(), Secret().ChangeSecret());
}

// A code above 32767 shows as itself less 65536: 40000 gives -25536. The stored code stays
// unsigned; only the text is signed.
TEST_F(SecretSteps, CodesAtStepElevenShowSignedOrMasked) {
  struct Case {
    const char* name;
    int code;
    const char* text;
  } cases[] = {
      {"ZeroIsMasked", 0, "****"},       {"One", 1, "1"},
      {"Largest", 32767, "32767"},       {"FromHalfWayNegative", 0x8000, "-32768"},
      {"AllBitsMinusOne", 0xFFFF, "-1"}, {"FourDigits", 4321, "4321"},
      {"AboveHalf", 40000, "-25536"},    {"ZeroAgain", 0, "****"},
  };
  std::vector<int> codes;
  for (const Case& c : cases) codes.push_back(c.code);
  // Set by hand, so that finding it cleared below proves step 11 did it.
  State().Flags.SecretScan = true;
  Reading(CodesStep, codes);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(Module().Service.SecretCodes[i], cases[i].code);
    // The boxes count from 1, the stored codes from 0.
    EXPECT_EQ(Secret().SecretCode(int(i) + 1)->text(), cases[i].text);
  }
  EXPECT_FALSE(State().Flags.SecretScan) << "the block is read once";
  EXPECT_FALSE(Secret().isVisible()) << "the codes alone open nothing";
}

TEST_F(SecretSteps, OtherStepsOfTheBlockDoNothing) {
  OpenWithRows();
  State().Flags.SecretScan = true;
  for (int step : {7, 9}) {
    for (int v : {0, 1, 2, 3, 4}) {
      // The first value runs through the readings that steps 8 and 10 act on. The fives would turn
      // code box 2 from "0" to "5" if they were taken for codes.
      Reading(step, {v, 5, 5, 5, 5, 5, 5, 5});
      const DialogRows r = Rows();
      EXPECT_TRUE(r.confirmShown) << step << " " << v;
      EXPECT_EQ(r.entryCaption, "Change Secret");
      EXPECT_EQ(Secret().SecretCode(2)->text(), "0");
      EXPECT_TRUE(Secret().isVisible());
    }
  }
  // These steps must not end the block; the flag has to last until the codes have arrived at step
  // 11.
  EXPECT_TRUE(State().Flags.SecretScan);
}

}  // namespace
}  // namespace lockcodestest
