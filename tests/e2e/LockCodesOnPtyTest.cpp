// The lock codes on a real pseudo-terminal: the operator sends the lock password under
// "Secret Setup", the lock-code dialog opens with the controller's codes, a new code is
// entered and confirmed and read back; a wrong password leaves the dialog closed. The
// simulated controller serves the pty in this process, so its record can be read.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "WindowsOnPty.h"
#include "platform/NumEdit.h"
#include "sim/SimLockCodes.h"

namespace {

constexpr int DeadlineMs = 15000;
constexpr int32_t KnownPassword = 24681357;
using L = kvxsim::TSimLockCodes;

class LockCodesOnPty : public WindowsOnPty {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowsOnPty::SetUp());
    kvxsim::TSimModel model;
    model.LockPassword = KnownPassword;
    ASSERT_NO_FATAL_FAILURE(StartServer({}, model));
    server_->Sim().Registers().Set(L::Codes + 1, 4321);
    server_->Sim().Registers().Set(L::Codes + 6, 0xFFFE);

    StartProgram(server_->SlavePath());
    QTest::mouseClick(main().StartBt(), Qt::LeftButton);
    ASSERT_TRUE(main().State().Connected) << "could not open " << server_->SlavePath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().Version()->text() == "1.40"; }, DeadlineMs));
  }
  TSECRET& secret() { return *windows_.SECRET; }
  const std::vector<kvxsim::TSimRequest>& requests() { return server_->Sim().Requests(); }

  // The operator: "Secret Setup", the password, Enter.
  void SendLockPassword(const QString& text) {
    auto* bt = main().Controls().Get<QPushButton>("SecretSetupBt");
    auto* edit = main().Controls().Get<QLineEdit>("LockPassword");
    ASSERT_TRUE(bt && edit);
    QTest::mouseClick(bt, Qt::LeftButton);
    ASSERT_TRUE(edit->isVisible());
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  void TypeAndEnter(QLineEdit* edit, const QString& text) {
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // Waits until the lock-code block has been read after the request count from and the
  // window has handled it (a further request has gone out).
  bool BlockReadAfter(size_t from) {
    return QTest::qWaitFor(
        [&] {
          const auto& r = requests();
          for (size_t i = from; i + 1 < r.size(); ++i)
            if (r[i].IsRead() && r[i].Register == L::Codes) return true;
          return false;
        },
        DeadlineMs);
  }
  std::vector<std::pair<int, int>> WritesAfter(size_t from) {
    std::vector<std::pair<int, int>> w;
    for (size_t i = from; i < requests().size(); ++i)
      if (requests()[i].IsWrite()) w.push_back({requests()[i].Register, requests()[i].Value});
    return w;
  }
};

using Pairs = std::vector<std::pair<int, int>>;

TEST_F(LockCodesOnPty, KnownPasswordOpensTheDialogAndACodeIsChangedAndReadBack) {
  size_t from = requests().size();
  SendLockPassword(QString::number(KnownPassword));
  ASSERT_TRUE(BlockReadAfter(from));
  EXPECT_EQ(WritesAfter(from), (Pairs{{0x4642, 2468}, {0x4643, 1357}}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return secret().isVisible(); }, DeadlineMs));
  EXPECT_EQ(secret().SecretCode(1)->text(), "****");
  EXPECT_EQ(secret().SecretCode(2)->text(), "4321");
  EXPECT_EQ(secret().SecretCode(7)->text(), "-2");

  from = requests().size();
  TypeAndEnter(secret().ChangeSecret(), "2580");
  ASSERT_TRUE(BlockReadAfter(from));
  EXPECT_EQ(WritesAfter(from), (Pairs{{0x4640, 0}, {0x4641, 2580}}));
  ASSERT_TRUE(secret().CheckSecret()->isVisible()) << "the controller asks for the confirmation";

  from = requests().size();
  TypeAndEnter(secret().CheckSecret(), "2580");
  ASSERT_TRUE(BlockReadAfter(from));
  EXPECT_FALSE(secret().CheckSecret()->isVisible());
  EXPECT_EQ(secret().SecretCode(1)->text(), "2580") << "stored in the first empty slot";
  EXPECT_EQ(server_->Sim().Registers().Lock().Code(0), 2580);
  EXPECT_TRUE(boxes_->Shown.empty());

  // The code box sends its slot and code back: the controller's codes stay as they are.
  from = requests().size();
  QTest::keyClick(secret().SecretCode(2), Qt::Key_Return);
  ASSERT_TRUE(BlockReadAfter(from));
  EXPECT_EQ(WritesAfter(from), (Pairs{{0x4640, 1}, {0x4641, 4321}}));
  EXPECT_EQ(secret().SecretCode(2)->text(), "4321");
  EXPECT_TRUE(secret().isVisible());
}

TEST_F(LockCodesOnPty, WrongPasswordLeavesTheDialogClosed) {
  const size_t from = requests().size();
  SendLockPassword("24681358");
  ASSERT_TRUE(BlockReadAfter(from));
  EXPECT_EQ(WritesAfter(from), (Pairs{{0x4642, 2468}, {0x4643, 1358}}));
  EXPECT_FALSE(secret().isVisible());
  EXPECT_FALSE(server_->Sim().Registers().Unlocked());
  EXPECT_TRUE(main().Controls().Get<QPushButton>("SecretSetupBt")->isVisible());
  EXPECT_TRUE(boxes_->Shown.empty());
}

}  // namespace
