// The hidden access: the version panel swapped for the masked password box, and the two
// access codes opening and closing the calibration dialog.
#include "tests/service/TuneFixture.h"

namespace tunetest {
namespace {

// Both codes are read from the module's settings at each call, so the tests follow whatever codes
// are set. The letter-case rows need a capital in the open code after its first character, or the
// typed text would be the code itself.
class TuneAccess : public TuneTest {
 protected:
  QString OpenCode() { return QString::fromStdString(Module().Service.TuneOpenCode); }
  QString CloseCode() { return QString::fromStdString(Module().Service.TuneCloseCode); }
};

TEST_F(TuneAccess, DoubleClickOnAnyPartOfTheVersionPanelShowsTheMaskedBox) {
  for (const char* control : {"VersionPL", "VersionLB", "Version"}) {
    SCOPED_TRACE(control);
    // The previous pass left the panel hidden and the box shown, so both are put back; otherwise
    // the later controls would pass without swapping anything.
    Get<QWidget>("PasswordPL")->hide();
    Get<QWidget>("VersionPL")->show();
    Password()->setText("x1");
    DoubleClick(control);
    EXPECT_TRUE(Shown("PasswordPL"));
    EXPECT_FALSE(Shown("VersionPL"));
    EXPECT_EQ(Main().focusWidget(), Password());
    EXPECT_EQ(Password()->text(), "x1");  // not cleared
    EXPECT_EQ(Password()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Password()->displayText(), "##");
  }
}

TEST_F(TuneAccess, OpensTheMomentTheLastCharacterOfTheOpenCodeIsTyped) {
  Tune();
  Connect();
  const QString code = OpenCode();
  DoubleClick("VersionPL");
  // All but the last character must change nothing, so that the opening can be pinned on the one
  // key typed next.
  QTest::keyClicks(Password(), code.left(code.size() - 1));
  EXPECT_FALSE(Tune().isVisible());
  EXPECT_TRUE(Shown("PasswordPL"));
  QTest::keyClicks(Password(), code.right(1));
  EXPECT_TRUE(Tune().isVisible());
  EXPECT_TRUE(State().TuneShown);
  EXPECT_FALSE(Shown("PasswordPL"));
  EXPECT_TRUE(Shown("VersionPL"));
  EXPECT_EQ(Password()->text(), "");
  EXPECT_TRUE(Boxes().Shown.empty());
}

TEST_F(TuneAccess, OpenCodeWhileNotConnectedOnlyClosesAndClearsTheBox) {
  // TypeCode creates the dialog itself, so it stays hidden here for want of a connection, not of a
  // dialog.
  TypeCode(OpenCode());
  EXPECT_FALSE(Tune().isVisible());
  EXPECT_FALSE(State().TuneShown);
  EXPECT_FALSE(Shown("PasswordPL"));
  EXPECT_TRUE(Shown("VersionPL"));
  EXPECT_EQ(Password()->text(), "");
}

TEST_F(TuneAccess, OtherLetterCaseOrBlanksDoNothing) {
  Tune();
  Connect();
  const QString open = OpenCode(), close = CloseCode();
  Tune().show();
  // dialogOpen is both the start and the expected end: open-code rows start hidden so that an
  // opening would show, close-code rows start visible so that a closing would.
  const struct {
    const char* name;
    QString typed;
    bool dialogOpen;  // before typing
  } rows[] = {
      {"open code lower case", open.toLower(), false},
      {"open code first letter only", open.left(1) + open.mid(1).toLower(), false},
      {"open code after a blank", " " + open, false},
      {"open code with a blank inside", open.left(1) + " " + open.mid(1), false},
      {"close code after a blank", " " + close, true},
      {"close code with a blank inside", close.left(2) + " " + close.mid(2), true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Tune().setVisible(r.dialogOpen);
    Get<QWidget>("PasswordPL")->hide();
    Get<QWidget>("VersionPL")->show();
    // Opening the box does not clear it, so the last row's text would otherwise stand before this
    // one.
    Password()->clear();
    TypeCode(r.typed);
    EXPECT_EQ(Tune().isVisible(), r.dialogOpen);
    EXPECT_TRUE(Shown("PasswordPL"));
    EXPECT_EQ(Password()->text(), r.typed);
  }
}

TEST_F(TuneAccess, CloseCodeClosesAndLeavesItsMaskedCharactersInTheBox) {
  ConnectAndOpen();
  TypeCode(CloseCode());
  EXPECT_FALSE(Tune().isVisible());
  EXPECT_FALSE(Shown("PasswordPL"));
  EXPECT_TRUE(Shown("VersionPL"));

  DoubleClick("VersionPL");
  EXPECT_EQ(Password()->text(), CloseCode());
  EXPECT_EQ(Password()->displayText(), QString(CloseCode().size(), '#'));
  // Further characters match nothing until they are deleted again.
  QTest::keyClicks(Password(), OpenCode());
  // The box holds the close code followed by the open code, which shows that the whole text is
  // compared and not just its end.
  EXPECT_FALSE(Tune().isVisible());
  EXPECT_TRUE(Shown("PasswordPL"));
}

TEST_F(TuneAccess, CloseCodeClearsARunningCommandEvenWhileTheDialogIsHidden) {
  ConnectAndOpen();
  QTest::mouseClick(TuneButton("Button1"), Qt::LeftButton);
  ASSERT_TRUE(Module().Service.TuneCommandActive);
  Tune().hide();  // hidden without closing: the command still counts as running
  ASSERT_TRUE(Module().Service.TuneCommandActive);
  TypeCode(CloseCode());
  EXPECT_FALSE(Module().Service.TuneCommandActive);
  EXPECT_FALSE(Tune().isVisible());
  // Only the close code is left, because the open code typed in ConnectAndOpen was cleared from
  // the box when it matched.
  EXPECT_EQ(Password()->text(), CloseCode());
}

}  // namespace
}  // namespace tunetest
