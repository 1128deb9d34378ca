// Writes on a slow line, end to end: the program on a real pseudo-terminal against the
// kvx-sim tool pacing the line at 600 bit/s, its request record read back. A pair posted
// while another write is on its way reaches the controller whole (each calibration write
// and service command directly behind the unlock word, the lock password's two halves in
// order), and a serial-settings write left from a connection never goes out on the next.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "SimProcess.h"
#include "SimRecord.h"
#include "WindowsOnPty.h"
#include "link/GuardWords.h"
#include "platform/NumEdit.h"

namespace {

// Also bounds the waits for a request to reach the tool's record, which the tests poll by reading
// the file again.
constexpr int DeadlineMs = 30000;
constexpr int UnlockRegister = 0x47F1;
constexpr int SetValue1Register = 0x1008;
using TWrites = std::vector<std::pair<int, int>>;

class SlowLineOnPty : public WindowsOnPty {
 protected:
  void StartAndConnect() {
    ASSERT_TRUE(config_.isValid());
    record_ = cwd_.filePath("requests.txt");
    std::string device;
    ASSERT_TRUE(sim_.Start({"--pace", "600", "--record", record_}, &device, config_.path()))
        << "kvx-sim did not start";
    StartProgram(device);
    Connect();
    // The form starts with "0.40" in this field, so "1.40" shows that the version reply has been
    // received and displayed.
    ASSERT_EQ(main().Version()->text(), "1.40");
  }
  // "Connect", and the version read and the first step answered.
  void Connect() {
    // The record keeps growing over connections, so the wait is for two requests beyond those
    // already there. This lets the same helper serve a second connection.
    const size_t before = Requests().size();
    QTest::mouseClick(main().StartBt(), Qt::LeftButton);
    ASSERT_TRUE(main().State().Connected);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requests().size() >= before + 2; }, DeadlineMs));
  }
  // The double click on the version panel brings up the password field. No Return is sent: the
  // dialog is expected to be open once the last character of the code is typed.
  void OpenTuneDialog() {
    QWidget* version = main().Controls().Find("VersionPL");
    auto* password = main().Controls().Get<QLineEdit>("Password");
    ASSERT_TRUE(version && password);
    QTest::mouseDClick(version, Qt::LeftButton);
    QTest::keyClicks(password, QString::fromStdString(module_.Service.TuneOpenCode));
    ASSERT_TRUE(windows_.TUNE->isVisible());
  }
  void Enter(TNumEdit* e, const QString& text) {
    ASSERT_NE(e, nullptr);
    // The typed text replaces the selected old one; without the selection it would be added to it.
    // Return then commits the entry.
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }
  void EnterInTune(const char* edit, const QString& text) {
    Enter(windows_.TUNE->Controls().Get<TNumEdit>(edit), text);
  }
  void SendLockPassword(const QString& text) {
    auto* bt = main().Controls().Get<QPushButton>("SecretSetupBt");
    auto* edit = main().Controls().Get<QLineEdit>("LockPassword");
    ASSERT_TRUE(bt && edit);
    QTest::mouseClick(bt, Qt::LeftButton);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // The program has sent the write of reg and awaits its echo.
  ::testing::AssertionResult WriteOnItsWay(int reg) {
    // Start of the ASCII frame for address 1, function 6: register 0x4811 gives ":01064811", nine
    // characters and the terminator.
    char head[16];
    std::snprintf(head, sizeof head, ":0106%04X", reg);
    const bool onItsWay = QTest::qWaitFor(
        [&] {
          const TLinkVars& link = main().State().Link;
          // TxFrame tells which write was sent, AwaitingReply that its answer is still due. rfind
          // with position 0 tests the start of the frame alone. At ten bits a character, a
          // 17-character write takes about 0.28 s at 600 bit/s, which leaves time to see this
          // state and post the next entry within it.
          return link.AwaitingReply && link.TxFrame.rfind(head, 0) == 0;
        },
        DeadlineMs);
    if (onItsWay) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the write of " << reg << " never went out";
  }
  std::vector<TRecordedRequest> Requests() { return ReadSimRecord(record_); }
  // Searches the whole record, so a matching write made before the call counts too.
  bool Recorded(int reg, int value) {
    return QTest::qWaitFor(
        [&] {
          for (const TRecordedRequest& r : Requests())
            if (r.IsWriteOf(reg) && r.Value == value) return true;
          return false;
        },
        DeadlineMs);
  }
  // Drops the reads, so the result proves the order of the writes but not that two of them were
  // adjacent; the pair test checks that separately.
  TWrites WritesFrom(size_t from) {
    TWrites w;
    const auto requests = Requests();
    for (size_t i = from; i < requests.size(); ++i)
      if (requests[i].IsWrite()) w.push_back({requests[i].Register, requests[i].Value});
    return w;
  }

  QTemporaryDir config_;  // no service settings of the user's: the delivered words
  SimProcess sim_;
  QString record_;
};

enum class TRace { TwoCalibrationEntries, ServiceButtonAfterAPanelWrite, LockPasswordAfterACalibrationWrite };

// Writes lists every write expected after the dialog is open, in order. It must not be empty, as
// the test waits for its last entry.
struct TRaceCase {
  const char* Name;
  TRace Race;
  TWrites Writes;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of TRaceCase.
// Failures then print the name instead of raw bytes.
void PrintTo(const TRaceCase& c, std::ostream* os) { *os << c.Name; }

class PairOnSlowLine : public SlowLineOnPty, public ::testing::WithParamInterface<TRaceCase> {};

TEST_P(PairOnSlowLine, GoesOutWholeBehindTheWriteOnItsWay) {
  const TRaceCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  ASSERT_NO_FATAL_FAILURE(OpenTuneDialog());
  // Taken after the connection and the dialog, so that their requests stay out of the comparison.
  const size_t from = Requests().size();
  switch (c.Race) {
    case TRace::TwoCalibrationEntries:
      EnterInTune("TCAOffset", "7");
      // Waits for the calibration write, not for its unlock word: the first pair is then half
      // done, the moment at which a second pair could mix with it.
      ASSERT_TRUE(WriteOnItsWay(0x4811));
      EnterInTune("TCAGain", "5.5");
      break;
    case TRace::ServiceButtonAfterAPanelWrite:
      Enter(main().Controls().Get<TNumEdit>("InputSV1"), "44.4");
      ASSERT_TRUE(WriteOnItsWay(SetValue1Register));
      QTest::mouseClick(windows_.TUNE->Controls().Get<QPushButton>("AdjustBt"), Qt::LeftButton);
      break;
    case TRace::LockPasswordAfterACalibrationWrite:
      EnterInTune("TCAOffset", "7");
      ASSERT_TRUE(WriteOnItsWay(0x4811));
      SendLockPassword("1234");  // the simulator's lock password
      break;
  }
  // The last expected write marks the end of the exchange; comparing earlier would find an
  // incomplete list.
  ASSERT_TRUE(Recorded(c.Writes.back().first, c.Writes.back().second));
  EXPECT_EQ(WritesFrom(from), c.Writes);

  const auto requests = Requests();
  for (size_t i = from; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].Exception, 0) << "request " << i << " refused";
    const TRecordedRequest& r = requests[i];
    // The unlock register 0x47F1, the set value 0x1008 and the password registers 0x4642 and
    // 0x4643 lie outside this range, so they need no unlock word before them.
    const bool guarded = r.IsWrite() && r.Register >= 0x4808 && r.Register <= 0x4821;
    if (guarded) {
      // Ends the test before requests[i - 1] is taken from the time before the race, or from
      // before the start of the record.
      ASSERT_GT(i, from);
      // Looks at the whole record, not just the writes, so even a scan read between the two fails
      // the test.
      EXPECT_TRUE(requests[i - 1].IsWriteOf(UnlockRegister)) << "request " << i;
      EXPECT_EQ(requests[i - 1].Value, DeliveredTuneUnlockWord);
    }
  }
  if (c.Race == TRace::LockPasswordAfterACalibrationWrite) {
    // Waits, as the dialog may open some time after the password write is recorded.
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows_.SECRET->isVisible(); }, DeadlineMs))
        << "the lock-code dialog did not open";
  }
  EXPECT_TRUE(boxes_->Shown.empty());
}

// The entries arrive as whole numbers: "5.5" as 55, "44.4" as 444, while the offset "7" stays 7.
// The password 1234 fits its second half, so the first is 0.
INSTANTIATE_TEST_SUITE_P(
    Races, PairOnSlowLine,
    ::testing::Values(
        TRaceCase{"TwoCalibrationEntries", TRace::TwoCalibrationEntries,
                  {{UnlockRegister, DeliveredTuneUnlockWord}, {0x4811, 7},
                   {UnlockRegister, DeliveredTuneUnlockWord}, {0x4812, 55}}},
        TRaceCase{"ServiceButtonAfterAPanelWrite", TRace::ServiceButtonAfterAPanelWrite,
                  {{SetValue1Register, 444}, {UnlockRegister, DeliveredTuneUnlockWord},
                   {0x4809, DeliveredClearAdjustWord}}},
        TRaceCase{"LockPasswordAfterACalibrationWrite", TRace::LockPasswordAfterACalibrationWrite,
                  {{UnlockRegister, DeliveredTuneUnlockWord}, {0x4811, 7}, {0x4642, 0},
                   {0x4643, 1234}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// OK in "Comm. Setup" after "Disconnect": the next connection sends the operator's set
// value, and register 0x4820 is never written.
TEST_F(SlowLineOnPty, SerialSettingsLeftFromAConnectionNeverGoOutOnTheNext) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  // The dialog is opened while connected and confirmed after the disconnect, which is the order
  // that could leave a write behind.
  QTest::mouseClick(main().Controls().Get<QPushButton>("CommSetupBt"), Qt::LeftButton);
  ASSERT_TRUE(windows_.RMQ1->isVisible());
  QTest::mouseClick(main().StartBt(), Qt::LeftButton);  // "Disconnect"
  ASSERT_FALSE(main().State().Connected);
  QTest::mouseClick(windows_.RMQ1->OKBt1(), Qt::LeftButton);
  ASSERT_TRUE(boxes_->Shown.empty());

  ASSERT_NO_FATAL_FAILURE(Connect());
  Enter(main().Controls().Get<TNumEdit>("InputSV1"), "33.3");
  // Gives a left-over write its chance to go out; checked right after connecting, the loop below
  // could pass too early. That loop covers both connections.
  ASSERT_TRUE(Recorded(SetValue1Register, 333));
  for (const TRecordedRequest& r : Requests()) EXPECT_FALSE(r.IsWriteOf(0x4820));
  EXPECT_TRUE(main().State().Connected);
}

}  // namespace
