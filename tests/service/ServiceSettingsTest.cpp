// The service settings file: the access codes and guard words it sets, the delivered
// values where it gives none, the faults it is reported for, and the program and the
// simulated controller reading the same file.
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "link/ServiceSettings.h"
#include "service/ServiceSettingsStart.h"
#include "sim/SimRegisters.h"
#include "tests/service/TuneFixture.h"

namespace tunetest {
namespace {

// The defaults are the delivered values, so a row names only what its text changes. A row with a
// fault key and no new value therefore also expects the refused key to fall back to its delivered
// value.
struct ParseRow {
  const char* name;
  std::string text;
  std::string open = DeliveredTuneOpenCode;
  std::string close = DeliveredTuneCloseCode;
  TGuardWords words = {};
  std::vector<std::string> faultKeys = {};  // what each fault line begins with
};

TGuardWords Words(int32_t unlock, int32_t restore, int32_t clear, int32_t secret) {
  return {unlock, restore, clear, secret};
}

TEST(ServiceSettingsParse, KeysDeliveredValuesAndFaults) {
  // Holds the delivered words, for rows in which only one word is changed.
  const TGuardWords d;
  // Where two given values clash, the first key of the pair keeps its value and the other falls
  // back: codes 12 and 1234 leave the open code 12 and the close code as delivered. A key given
  // twice uses neither value. The NUL row passes its length, 18, because the literal would
  // otherwise end at the NUL.
  const ParseRow rows[] = {
      {.name = "empty file", .text = ""},
      {.name = "comments, sections and blank lines only",
       .text = "# service\n; more\n\n[service]\n   \n"},
      {.name = "every key, hex and decimal, blanks around",
       .text = "TuneOpenCode = XyZ\r\nTuneCloseCode=0815\n  TuneUnlockWord = 0x1234 \n"
               "RestoreDefaultWord = 17\nClearAdjustWord = 0XBEEF\nSecretResetWord = 65535\n",
       .open = "XyZ", .close = "0815", .words = Words(0x1234, 17, 0xBEEF, 65535)},
      {.name = "one key, the rest delivered", .text = "ClearAdjustWord = 0x0101",
       .words = Words(d.TuneUnlockWord, d.RestoreDefaultWord, 0x0101, d.SecretResetWord)},
      {.name = "blank inside a code counts", .text = "TuneOpenCode = A B", .open = "A B"},
      {.name = "empty code", .text = "TuneOpenCode =\nTuneCloseCode = 2468", .close = "2468",
       .faultKeys = {"TuneOpenCode"}},
      {.name = "codes equal", .text = "TuneOpenCode = 1111\nTuneCloseCode = 1111",
       .open = "1111", .faultKeys = {"TuneCloseCode"}},
      {.name = "close code equal to the delivered open code",
       .text = std::string("TuneCloseCode = ") + DeliveredTuneOpenCode,
       .faultKeys = {"TuneCloseCode"}},
      {.name = "open code beginning the close code",
       .text = "TuneOpenCode = 12\nTuneCloseCode = 1234", .open = "12",
       .faultKeys = {"TuneCloseCode"}},
      {.name = "open code beginning the delivered close code",
       .text = std::string("TuneOpenCode = ") + std::string(DeliveredTuneCloseCode).substr(0, 2),
       .faultKeys = {"TuneOpenCode: TuneOpenCode begins TuneCloseCode"}},
      {.name = "close code beginning the open code",
       .text = "TuneOpenCode = 12345\nTuneCloseCode = 1234", .open = "12345",
       .faultKeys = {"TuneCloseCode: TuneCloseCode begins TuneOpenCode"}},
      {.name = "word no number", .text = "TuneUnlockWord = five", .faultKeys = {"TuneUnlockWord"}},
      {.name = "word beyond 16 bits", .text = "SecretResetWord = 65536",
       .faultKeys = {"SecretResetWord"}},
      {.name = "hex word beyond 16 bits", .text = "SecretResetWord = 0x10000",
       .faultKeys = {"SecretResetWord"}},
      {.name = "negative word", .text = "ClearAdjustWord = -1", .faultKeys = {"ClearAdjustWord"}},
      {.name = "word with trailing text", .text = "ClearAdjustWord = 12 34",
       .faultKeys = {"ClearAdjustWord"}},
      {.name = "two words equal", .text = "TuneUnlockWord = 7\nRestoreDefaultWord = 7",
       .words = Words(7, d.RestoreDefaultWord, d.ClearAdjustWord, d.SecretResetWord),
       .faultKeys = {"RestoreDefaultWord"}},
      {.name = "word equal to another's delivered value",
       .text = "TuneUnlockWord = 0x00C3",
       .faultKeys = {"TuneUnlockWord"}},
      {.name = "key given twice", .text = "TuneOpenCode = ONE\nTuneOpenCode = TWO",
       .faultKeys = {"TuneOpenCode"}},
      {.name = "unknown key (letter case counts)", .text = "tuneopencode = ABC",
       .faultKeys = {"\"tuneopencode\""}},
      {.name = "line without a value", .text = "TuneOpenCode ABC", .faultKeys = {"line 1"}},
      {.name = "NUL inside a code", .text = std::string("TuneOpenCode = A\0B", 18),
       .faultKeys = {"TuneOpenCode: holds a control"}},
      {.name = "tab inside a code", .text = "TuneCloseCode = 12\t34",
       .faultKeys = {"TuneCloseCode: holds a control"}},
      {.name = "carriage return inside a code", .text = "TuneOpenCode = A\rB",
       .faultKeys = {"TuneOpenCode: holds a control"}},
      {.name = "escape and DEL in codes", .text = "TuneOpenCode = \x1B[A\nTuneCloseCode = 9\x7F",
       .faultKeys = {"TuneOpenCode: holds a control", "TuneCloseCode: holds a control"}},
      {.name = "C1 control inside a code", .text = "TuneOpenCode = A\xC2\x85",
       .faultKeys = {"TuneOpenCode: holds a control"}},
      {.name = "Latin-1 byte in a code", .text = "TuneOpenCode = K\xE4SE",
       .faultKeys = {"TuneOpenCode: holds a control"}},
      {.name = "cut UTF-8 sequence in a code", .text = "TuneCloseCode = 12\xE2\x82",
       .faultKeys = {"TuneCloseCode: holds a control"}},
      {.name = "UTF-8 letters are a code", .text = "TuneOpenCode = K\xC3\xA4se \xE2\x82\xAC",
       .open = "K\xC3\xA4se \xE2\x82\xAC"},
  };
  for (const ParseRow& r : rows) {
    SCOPED_TRACE(r.name);
    const TServiceSettingsRead read = ParseServiceSettings(r.text);
    EXPECT_EQ(read.Settings.TuneOpenCode, r.open);
    EXPECT_EQ(read.Settings.TuneCloseCode, r.close);
    EXPECT_EQ(read.Settings.Words, r.words);
    // Asserted, since the loop below indexes Faults by the row's count; it also catches a fault
    // too many.
    ASSERT_EQ(read.Faults.size(), r.faultKeys.size());
    // Only the beginning is compared, so the rest of the wording can change. Rows that give more
    // than the key also fix the reason for the fault.
    for (size_t i = 0; i < r.faultKeys.size(); ++i)
      EXPECT_TRUE(read.Faults[i].starts_with(r.faultKeys[i])) << read.Faults[i];
  }
}

// The fault lines end up in a message box, where a quoted code could be read by whoever stands at
// the screen.
TEST(ServiceSettingsParse, NoFaultLineQuotesACodeOrWord) {
  // The close code equals the open code and the word exceeds 65535, so both faults arise with a
  // value at hand that might be quoted.
  const TServiceSettingsRead read = ParseServiceSettings(
      "TuneOpenCode = SECRETXYZ\nTuneCloseCode = SECRETXYZ\nTuneUnlockWord = 9999999\n");
  ASSERT_EQ(read.Faults.size(), 2u);
  for (const std::string& fault : read.Faults) {
    EXPECT_EQ(fault.find("SECRETXYZ"), std::string::npos) << fault;
    EXPECT_EQ(fault.find("9999999"), std::string::npos) << fault;
  }
}

// Each test gets its own temporary folder, which is removed with the fixture.
class ServiceSettingsFile : public ::testing::Test {
 protected:
  std::string Path(const char* name = ServiceSettingsFileName) {
    return dir_.filePath(name).toStdString();
  }
  // The file is closed as f goes out of scope, so its whole content is on disk before a test reads
  // it.
  void Put(const QByteArray& content, const char* name = ServiceSettingsFileName) {
    QFile f(QString::fromStdString(Path(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  QTemporaryDir dir_;
};

// A missing file is a normal case and no fault, unlike the unusable files in the next test.
TEST_F(ServiceSettingsFile, MissingFileGivesTheDeliveredValuesQuietly) {
  const TServiceSettingsRead read = ReadServiceSettingsFile(Path());
  EXPECT_TRUE(read.Faults.empty());
  EXPECT_EQ(read.Settings.TuneOpenCode, DeliveredTuneOpenCode);
  EXPECT_EQ(read.Settings.Words, TGuardWords{});
}

TEST_F(ServiceSettingsFile, FilesThatAreNoSettingsGiveTheDeliveredValuesAndOneFault) {
  // Opening a pipe for reading normally waits for a writer. There is none here, so a reader that
  // opened it like a plain file would hang the test.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  // One byte above the limit, all of it a comment, so the size is the only thing wrong with it.
  Put(QByteArray(ServiceSettingsMaxBytes + 1, '#'), "huge");
  // Starts with a valid line and is too long only because of the blanks behind it. The delivered
  // code expected below shows that the start of such a file is not used either.
  Put("TuneOpenCode = ABC\n" + QByteArray(ServiceSettingsMaxBytes, ' '), "long");
  for (const char* name : {"fifo", "folder", "huge", "long"}) {
    SCOPED_TRACE(name);
    const TServiceSettingsRead read = ReadServiceSettingsFile(Path(name));  // never blocks
    EXPECT_EQ(read.Faults.size(), 1u);
    EXPECT_EQ(read.Settings.TuneOpenCode, DeliveredTuneOpenCode);
    EXPECT_EQ(read.Settings.Words, TGuardWords{});
  }
}

// The limit itself still counts as allowed; the "huge" file above is one byte longer and is
// refused.
TEST_F(ServiceSettingsFile, AFileOfTheLimitIsRead) {
  QByteArray content = "TuneOpenCode = ABC\n";
  // The first line takes 19 bytes and line feeds fill the rest, as blank lines raise no fault.
  content += QByteArray(int(ServiceSettingsMaxBytes) - content.size(), '\n');
  Put(content);
  const TServiceSettingsRead read = ReadServiceSettingsFile(Path());
  EXPECT_TRUE(read.Faults.empty());
  EXPECT_EQ(read.Settings.TuneOpenCode, "ABC");
}

// The program with a settings file in its configuration folder, the simulated
// controller reading the same file.
class ServiceSettingsProgram : public TuneTest {
 protected:
  // Writes the file, loads it into the program and, if asked, gives the controller the same guard
  // words. The controller gets the words alone, not the two codes, which only the program checks.
  void UseFile(const QByteArray& content, bool simReadsIt = true) {
    ASSERT_TRUE(config_.isValid());
    QFile f(config_.filePath(ServiceSettingsFileName));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Closed here and not at the end of the function, because the file is read again below and
    // buffered bytes might not be on disk yet.
    f.close();
    Tune();
    LoadServiceSettings(Module(), config_.path());
    // Without this step the controller keeps the words it had, which lets a test set the two sides
    // at odds.
    if (simReadsIt)
      Regs().SetGuardWords(
          ReadServiceSettingsFile(ServiceSettingsPath(config_.path().toStdString())).Settings.Words);
  }
  QTemporaryDir config_;
};

// The four words differ and neither code begins the other; otherwise a line would be refused and a
// delivered value used in its place.
constexpr char OtherSettings[] =
    "[service]\n"
    "TuneOpenCode = QRS\n"
    "TuneCloseCode = 2580\n"
    "TuneUnlockWord = 0x1357\n"
    "RestoreDefaultWord = 0x2468\n"
    "ClearAdjustWord = 0x0F0F\n"
    "SecretResetWord = 0x7777\n";

TEST_F(ServiceSettingsProgram, OtherCodesAndWordsAreUsedAndTheControllerAgrees) {
  UseFile(OtherSettings);
  EXPECT_TRUE(Boxes().Shown.empty());
  Connect();
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.TuneScan; }));
  // Once the file sets another open code, the delivered one must no longer open the dialog.
  TypeCode(DeliveredTuneOpenCode);
  EXPECT_FALSE(Tune().isVisible());
  // The rejected text has to go first, as keyClicks adds to what the edit holds.
  Password()->clear();
  QTest::keyClicks(Password(), "QRS");
  ASSERT_TRUE(Tune().isVisible());

  // Given a value other than 0, so that the 0 found at the end proves the clear command worked.
  Regs().Set(0x4811, 5);
  size_t from = Mark();
  EnterInDialog("TCBOffset", "12");
  ASSERT_TRUE(Handled([](const auto& q) { return IsWrite(q, 0x4814, 12); }));
  // A guarded value goes out as two writes, the unlock word from the file and directly after it
  // the value itself.
  std::vector<std::pair<int, int>> expected = {{UnlockRegister, 0x1357}, {0x4814, 12}};
  EXPECT_EQ(WritePairs(from), expected);

  // A new mark, so that the pair compared next belongs to the button alone.
  from = Mark();
  QTest::mouseClick(TuneButton("AdjustBt"), Qt::LeftButton);
  ASSERT_TRUE(Handled([](const auto& q) { return IsWrite(q, 0x4809, 0x0F0F); }));
  expected = {{UnlockRegister, 0x1357}, {0x4809, 0x0F0F}};
  EXPECT_EQ(WritePairs(from), expected);
  // Looks at every request since the start, not just the two pairs, so a single refusal anywhere
  // fails the test.
  for (size_t i = 0; i < Requests().size(); ++i) EXPECT_EQ(Requests()[i].Exception, 0) << i;
  EXPECT_EQ(Regs().Peek(0x4814), 0);  // the adjust values cleared
  EXPECT_EQ(Regs().Peek(0x4811), 0);

  TypeCode("2580");
  EXPECT_FALSE(Tune().isVisible());
}

TEST_F(ServiceSettingsProgram, TheControllerRefusesAnUnlockWordThatIsNotItsOwn) {
  // The program now sends 0x1357 while the controller still expects its own word.
  UseFile(OtherSettings, /*simReadsIt=*/false);
  Connect();
  ASSERT_TRUE(RunUntil([this] { return !State().Flags.TuneScan; }));
  TypeCode("QRS");
  ASSERT_TRUE(Tune().isVisible());
  const size_t from = Mark();
  EnterInDialog("TCBOffset", "12");
  // Waits for the unlock write alone, since the write to 0x4814 is not expected to follow.
  ASSERT_TRUE(Handled([](const auto& q) { return q.IsWrite() && q.Register == UnlockRegister; }));
  // Time enough for a second write to appear if the refusal had not dropped it.
  RunFor(2000);
  const auto writes = Writes(from);
  ASSERT_EQ(writes.size(), 1u);  // the exception reply dropped the posted write
  EXPECT_EQ(writes[0].Value, 0x1357);
  EXPECT_EQ(writes[0].Exception, 3);
  EXPECT_FALSE(State().Board.WritePending);
}

TEST_F(ServiceSettingsProgram, AMalformedFileIsReportedOnceAndTheDeliveredValuesServe) {
  UseFile("TuneOpenCode = x4711\nTuneCloseCode = x4711\nTuneUnlockWord = 0x1FFFF\n"
          "ClearAdjustWord = 0x00A5\nnonsense\n");
  // All the faults share one box, so the operator has a single message to close.
  ASSERT_EQ(Boxes().Shown.size(), 1u);
  const QString text = Boxes().Shown[0].Text;
  for (const char* key : {"TuneCloseCode", "TuneUnlockWord", "ClearAdjustWord", "line 5",
                          ServiceSettingsFileName})
    EXPECT_TRUE(text.contains(key)) << key << " in " << text.toStdString();
  // The open code x4711 was accepted and is in use, so the message must not give it away.
  EXPECT_FALSE(text.contains("x4711"));
  // A fault costs only its own key; the open code on the first line was good and stays.
  EXPECT_EQ(Module().Service.TuneOpenCode, "x4711");
  EXPECT_EQ(Module().Service.TuneCloseCode, DeliveredTuneCloseCode);
  // Both words in the file were refused, so the whole set equals the delivered one.
  EXPECT_EQ(State().GuardWords, TGuardWords{});

  // The program starts and works with them.
  ConnectAndOpen();
  const size_t from = Mark();
  EnterInDialog("TCAGain", "1.5");
  // The box has one decimal, so 1.5 is sent as 15.
  ASSERT_TRUE(Handled([](const auto& q) { return IsWrite(q, 0x4812, 15); }));
  // The unlock word goes out ahead of the value and is the delivered one, as the file's own was
  // refused.
  EXPECT_EQ(Writes(from).front().Value, DeliveredTuneUnlockWord);
  // Still the one box from the start: connecting and writing report nothing again.
  EXPECT_EQ(Boxes().Shown.size(), 1u);
}

// The simulated controller on its own: a guarded write passes only directly after the
// unlock word.
TEST(SimCalibrationGuard, OnlyTheWriteDirectlyAfterTheUnlockWordPasses) {
  TGuardWords words = Words(0x1357, 0x2468, 0x0F0F, 0x7777);
  // The steps in before are played in order and the guarded write follows. After 0x1357, a read or
  // the wrong word 0x1358 locks it again, while a repeated 0x1357 opens it once more.
  const struct {
    const char* name;
    std::vector<int> before;  // -1: a read of 0x4700; else a write of 0x47F1 with it
    int exception;
  } rows[] = {
      {"no unlock", {}, 3},
      {"the unlock word", {0x1357}, 0},
      {"the delivered unlock word", {DeliveredTuneUnlockWord}, 3},
      {"a read in between", {0x1357, -1}, 3},
      {"a wrong word after the right one", {0x1357, 0x1358}, 3},
      {"unlocked again", {0x1357, -1, 0x1357}, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // A new controller for each row, so an unlock left over from one row cannot let the next one
    // pass.
    kvxsim::TSimModel model;
    model.Words = words;
    kvxsim::TSimRegisters regs(model);
    for (int step : r.before) {
      if (step < 0) {
        ASSERT_TRUE(regs.ReadBlock(0x4700, 1, 0));
      } else {
        // The result is not checked here, as some rows send a wrong word on purpose.
        regs.Write(0x47F1, static_cast<uint16_t>(step));
      }
    }
    EXPECT_EQ(regs.Write(0x4812, 15).Exception, r.exception);
    // A refused write must also leave the register at 0, not merely answer with an exception.
    EXPECT_EQ(regs.Peek(0x4812), r.exception ? 0 : 15);
  }
}

TEST(SimCalibrationGuard, CommandsTakeOnlyTheConfiguredWords) {
  const TGuardWords words = Words(0x1357, 0x2468, 0x0F0F, 0x7777);
  // Register 0x47F2 takes two different words, one to restore and one to reset the secret, while
  // 0x4809 takes one.
  const struct {
    const char* name;
    int reg;
    int value;
    int exception;
  } rows[] = {
      {"configured restore", 0x47F2, 0x2468, 0},
      {"delivered restore", 0x47F2, DeliveredRestoreDefaultWord, 3},
      {"configured secret reset", 0x47F2, 0x7777, 0},
      {"delivered secret reset", 0x47F2, DeliveredSecretResetWord, 3},
      {"configured clear adjust", 0x4809, 0x0F0F, 0},
      {"delivered clear adjust", 0x4809, DeliveredClearAdjustWord, 3},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    kvxsim::TSimModel model;
    model.Words = words;
    kvxsim::TSimRegisters regs(model);
    // Unlocked with the right word each time, so exception 3 on the next write is due to the
    // command word and not to a missing unlock.
    ASSERT_EQ(regs.Write(0x47F1, 0x1357).Exception, 0);
    EXPECT_EQ(regs.Write(r.reg, static_cast<uint16_t>(r.value)).Exception, r.exception);
  }
}

}  // namespace
}  // namespace tunetest
