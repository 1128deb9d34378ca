// The lock-code dialog against the simulated controller: opened by the controller's
// unlock state, the codes shown, a code changed with its confirmation, the code boxes'
// Enter; and its layout.
#include <QFontInfo>

#include "LockCodeFixture.h"

namespace lockcodestest {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

class SecretDialog : public LockCodeTest {};

TEST_F(SecretDialog, ThePasswordOpensItWithTheCodes) {
  const int codes[] = {0, 4321, 0x8000, 0xFFFF, 1, 0, 32767, 9999};
  for (int i = 0; i < 8; ++i) Regs().Set(L::Codes + i, uint16_t(codes[i]));
  Regs().SetLockPassword(12345678);
  Connect();
  EnterLockPassword("12345678");
  ASSERT_TRUE(BlockRead());
  ASSERT_TRUE(Secret().isVisible());
  const char* texts[] = {"****", "4321", "-32768", "-1", "1", "****", "32767", "9999"};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(Secret().SecretCode(n)->text(), texts[n - 1]) << n;
  EXPECT_FALSE(Secret().CheckSecret()->isVisible());
  EXPECT_EQ(Secret().focusWidget(), Secret().ChangeSecret());
  EXPECT_FALSE(State().Flags.SecretScan);
}

TEST_F(SecretDialog, AWrongPasswordLeavesItClosedAndClosesItWhenOpen) {
  Connect();
  EnterLockPassword("4321");
  ASSERT_TRUE(BlockRead());
  EXPECT_FALSE(Secret().isVisible());
  EXPECT_TRUE(SetupBt()->isVisible());
  EXPECT_TRUE(Boxes().Shown.empty()) << "no message";

  EnterLockPassword("1234");
  ASSERT_TRUE(BlockRead());
  ASSERT_TRUE(Secret().isVisible());
  EnterLockPassword("1235");
  ASSERT_TRUE(BlockRead());
  EXPECT_FALSE(Secret().isVisible());
}

TEST_F(SecretDialog, ACodeChangedWithItsConfirmationIsReadBack) {
  Unlock();
  size_t mark = Mark();
  TypeInDialog(Secret().ChangeSecret(), "54321");
  EXPECT_EQ(Secret().ChangeSecret()->text(), "54321") << "the text stays";
  ASSERT_TRUE(BlockRead());
  EXPECT_EQ(LockWrites(mark), (Pairs{{0x4640, 5}, {0x4641, 4321}}));
  ASSERT_TRUE(Secret().CheckSecret()->isVisible()) << "asks for the confirmation";
  EXPECT_EQ(Secret().CheckSecret()->text(), "");

  mark = Mark();
  TypeInDialog(Secret().CheckSecret(), "54321");
  ASSERT_TRUE(BlockRead());
  EXPECT_EQ(LockWrites(mark), (Pairs{{0x4640, 5}, {0x4641, 4321}}));
  EXPECT_FALSE(Secret().CheckSecret()->isVisible());
  EXPECT_EQ(Secret().ChangeSecretLb()->text(), "Change Secret");
  EXPECT_EQ(Regs().Peek(L::Codes), 54321);
  EXPECT_EQ(Secret().SecretCode(1)->text(), "-11215") << "54321 read back as its register";
  EXPECT_TRUE(Secret().isVisible());
}

TEST_F(SecretDialog, ADifferentConfirmationAsksForTheEntryAgain) {
  Unlock();
  TypeInDialog(Secret().ChangeSecret(), "1111");
  ASSERT_TRUE(BlockRead());
  ASSERT_TRUE(Secret().CheckSecret()->isVisible());
  TypeInDialog(Secret().CheckSecret(), "2222");
  ASSERT_TRUE(BlockRead());
  EXPECT_FALSE(Secret().CheckSecret()->isVisible());
  EXPECT_EQ(Secret().ChangeSecretLb()->text(), "ReChange Secret");
  EXPECT_EQ(Secret().ChangeSecret()->text(), "");
  EXPECT_EQ(Secret().SecretCode(1)->text(), "****") << "nothing stored";
}

TEST_F(SecretDialog, ReadingTheBlockAgainDoesNotResetAnOpenDialog) {
  Unlock();
  TypeInDialog(Secret().ChangeSecret(), "1111");
  ASSERT_TRUE(BlockRead());
  ASSERT_TRUE(Secret().CheckSecret()->isVisible());
  Secret().CheckSecret()->setText("11");
  EnterLockPassword(QString::number(Regs().LockPassword()));
  ASSERT_TRUE(BlockRead());
  EXPECT_TRUE(Secret().isVisible());
  EXPECT_TRUE(Secret().CheckSecret()->isVisible()) << "the confirmation row stays";
  EXPECT_EQ(Secret().ChangeSecret()->text(), "1111");
}

TEST_F(SecretDialog, EnterInACodeBoxSendsItsSlotAndTheCodeItShows) {
  Regs().Set(L::Codes + 2, 0x8005);
  Regs().Set(L::Codes + 4, 17);
  Unlock();
  ASSERT_EQ(Secret().SecretCode(3)->text(), "-32763");
  size_t mark = Mark();
  QTest::keyClick(Secret().SecretCode(3), Qt::Key_Return);
  ASSERT_TRUE(BlockRead());
  EXPECT_EQ(LockWrites(mark), (Pairs{{0x4640, 2}, {0x4641, 0x8005}}));
  EXPECT_EQ(Secret().SecretCode(3)->text(), "-32763") << "read-only: the same code";

  // Other keys do not edit the box and post nothing.
  mark = Mark();
  QTest::keyClicks(Secret().SecretCode(5), "9");
  EXPECT_EQ(Secret().SecretCode(5)->text(), "17");
  // A box that shows "****" sends nothing.
  ASSERT_EQ(Secret().SecretCode(1)->text(), "****");
  QTest::keyClick(Secret().SecretCode(1), Qt::Key_Return);
  EXPECT_FALSE(State().Board.WritePending);
  RunFor(1000);
  EXPECT_TRUE(LockWrites(mark).empty());
}

TEST_F(SecretDialog, EntryTextThatIsNoNumberOrCannotBeConverted) {
  Unlock();
  const size_t mark = Mark();
  TypeInDialog(Secret().ChangeSecret(), "12x");
  EXPECT_FALSE(State().Board.WritePending);
  EXPECT_TRUE(Boxes().Shown.empty());
  EXPECT_EQ(Secret().ChangeSecret()->text(), "12x");

  TypeInDialog(Secret().ChangeSecret(), ".");
  ASSERT_EQ(Boxes().Shown.size(), 1u);
  EXPECT_EQ(Boxes().Shown[0].Text, "'' is not a valid integer value");
  EXPECT_FALSE(State().ParseUnsigned);
  EXPECT_FALSE(State().Board.WritePending);
  EXPECT_EQ(Secret().ChangeSecret()->text(), ".");
  RunFor(1000);
  EXPECT_TRUE(LockWrites(mark).empty());
  EXPECT_EQ(Main().ParseValue("-5.0", 1), 65486);
}

TEST_F(SecretDialog, AfterDisconnectEnterPostsButNothingGoesOut) {
  Unlock();
  QTest::mouseClick(Main().StartBt(), Qt::LeftButton);
  ASSERT_FALSE(State().Connected);
  const size_t mark = Mark();
  TypeInDialog(Secret().ChangeSecret(), "777");
  EXPECT_TRUE(State().Board.WritePending);
  RunFor(2000);
  EXPECT_TRUE(Writes(mark).empty());
  Connect();  // the post is dropped as the connection starts
  RunFor(2000);
  EXPECT_TRUE(LockWrites(mark).empty());
}

TEST_F(SecretDialog, Layout) {
  TSECRET& d = Secret();
  EXPECT_EQ(d.windowTitle(), "SECRET SETUP");
  EXPECT_EQ(d.size(), QSize(354, 357));
  EXPECT_EQ(d.pos(), QPoint(0, 0));
  EXPECT_TRUE(d.isWindow());
  EXPECT_FALSE(d.isVisible()) << "hidden from start-up";
  EXPECT_EQ(d.font().pointSize(), 8);
  struct Row {
    std::string name;
    QRect at;
    std::string text;
    int tag = -1;  // -1: none
    bool bold = false, shown = true, readOnly = false, masked = false;
  };
  std::vector<Row> rows;
  for (int n = 1; n <= 8; ++n) {
    const int top = 24 + 40 * (n - 1);
    const std::string k = std::to_string(n);
    rows.push_back({.name = "Secret" + k + "Lb", .at = {3, top + 3, 55, 13},
                    .text = "Secret_" + k, .bold = true});
    rows.push_back({.name = "Secret_Code" + k, .at = {60, top, 81, 21}, .text = "0",
                    .tag = n - 1, .readOnly = true});
  }
  rows.push_back({.name = "ChangeSecretLb", .at = {160, 27, 94, 13}, .text = "Change Secret",
                  .bold = true});
  rows.push_back(
      {.name = "ChangeSecret", .at = {256, 24, 90, 21}, .text = "", .tag = 0, .masked = true});
  rows.push_back({.name = "CheckSecretLb", .at = {168, 67, 86, 13}, .text = "Check Secret",
                  .bold = true, .shown = false});
  rows.push_back(
      {.name = "CheckSecret", .at = {256, 64, 90, 21}, .text = "", .tag = 0, .shown = false,
       .masked = true});
  rows.push_back({.name = "CloseBt", .at = {248, 302, 75, 25}, .text = "Close"});
  EXPECT_EQ(d.Controls().Count(), int(rows.size()));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QWidget* w = d.Controls().Find(QString::fromStdString(r.name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), &d);
    EXPECT_EQ(w->geometry(), r.at);
    EXPECT_EQ(w->font().bold(), r.bold);
    EXPECT_EQ(w->isVisibleTo(&d), r.shown);
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      text = e->text();
      EXPECT_EQ(e->isReadOnly(), r.readOnly);
      EXPECT_EQ(e->echoMode() == QLineEdit::Password, r.masked);
      EXPECT_EQ(e->styleSheet().contains("lineedit-password-character: 35"), r.masked);
      EXPECT_TRUE(qobject_cast<TNumEdit*>(w)) << "key presses reach the handler";
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) text = b->text();
    EXPECT_EQ(text.toStdString(), r.text);
    if (r.tag >= 0) {
      EXPECT_EQ(TagOf(w), r.tag);
    }
  }
}

}  // namespace
}  // namespace lockcodestest
