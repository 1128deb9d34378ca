// The simulated controller's own serial settings from a serial-settings word: decoded as
// the program decodes it, in the controller class and in the kvx-sim tool, whose
// --settings-file reads the word of the program's settings file.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

#include "PtyClient.h"
#include "SimFixture.h"
#include "sim/SimCodec.h"
#include "sim/SimCommSettings.h"

namespace kvxsim::test {
namespace {

struct WordCase {
  const char* name;
  int32_t word;
  bool ascii;
  int address;
  int bitsPerChar;
  int pacedBaud;  // the speed taken on a paced line
};

class SimSettingsFromWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(SimSettingsFromWord, GivesFramingAddressAndCharacterFormat) {
  const WordCase& c = GetParam();
  TSimConfig config;
  config.Address = 99;
  const TSimConfig unpaced = WithCommSettingWord(config, c.word);
  EXPECT_EQ(unpaced.Ascii, c.ascii);
  EXPECT_EQ(unpaced.Address, c.address);
  EXPECT_EQ(unpaced.BitsPerChar, c.bitsPerChar);
  EXPECT_EQ(unpaced.PaceBaud, 0) << "an unpaced line stays unpaced";

  config.PaceBaud = 1200;
  EXPECT_EQ(WithCommSettingWord(config, c.word).PaceBaud, c.pacedBaud);
}

INSTANTIATE_TEST_SUITE_P(
    Words, SimSettingsFromWord,
    ::testing::Values(
        WordCase{"Factory7E1Ascii", 421, true, 1, 10, 9600},
        WordCase{"Station17Rtu8E1", 4407, false, 17, 11, 19200},
        // Bit 7 asks for seven data bits, but RTU always carries eight.
        WordCase{"AllBitsRtuOverridesSevenBits", 65535, false, 247, 11, 115200},
        WordCase{"ZeroGivesStation1And8N2", 0, true, 1, 11, 2400},
        WordCase{"RtuNoParityTwoStopBits", 290, false, 1, 11, 9600},
        WordCase{"Station248ClampedTo247", 248 * 256 + 0x80, true, 247, 10, 2400}),
    [](const auto& info) { return std::string(info.param.name); });

// The controller class itself, told to follow its settings: the echo still goes out in
// the framing the request came in, and the next request is served in the new framing.
TEST_F(SimFixture, FollowsAWrittenWordAfterItsEcho) {
  TSimConfig config;
  config.ApplyCommSettings = true;
  Start(config, NoDrift());
  // Station 17, 8E1, 19200, RTU: 4407 (0x1137).
  EXPECT_EQ(Exchange(AsciiFrame(HexBytes("01 06 48 20 11 37"))),
            AsciiFrame(HexBytes("01 06 48 20 11 37")));
  EXPECT_EQ(Exchange(AsciiFrame(HexBytes("01 03 47 F1 00 01"))), "") << "old framing";
  EXPECT_EQ(Exchange(RtuFrame(HexBytes("11 03 47 F1 00 01"))), RtuFrame(HexBytes("11 03 02 01 40")));
  // And back: station 5, 7E1, ASCII (0x05A5).
  EXPECT_EQ(Exchange(RtuFrame(HexBytes("11 06 48 20 05 A5"))), RtuFrame(HexBytes("11 06 48 20 05 A5")));
  EXPECT_EQ(Exchange(AsciiFrame(HexBytes("05 03 47 F1 00 01"))),
            AsciiFrame(HexBytes("05 03 02 01 40")));
}

// kvx-sim as a process on its pty; the process is ended when the object goes.
class Tool {
 public:
  ~Tool() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(DeadlineMs);
    }
  }
  // The device it serves, or "" when it did not start.
  std::string Start(const QStringList& args) {
    process_.start(ToolPath(), args);
    if (!process_.waitForStarted(DeadlineMs)) return "";
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(DeadlineMs)) return "";
    const QString line = QString::fromUtf8(process_.readLine()).trimmed();
    const QString prefix = "kvx-sim serving ";
    return line.startsWith(prefix) ? line.mid(prefix.size()).toStdString() : "";
  }

 private:
  QProcess process_;
};

// A version read in the given framing at the given station, answered in kind or not.
bool Answers(Client& client, bool ascii, int station) {
  std::string pdu = HexBytes("00 03 47 F1 00 01");
  pdu[0] = static_cast<char>(station);
  std::string reply = pdu.substr(0, 2) + HexBytes("02 01 40");
  const std::string expected = ascii ? AsciiFrame(reply) : RtuFrame(reply);
  client.Write(ascii ? AsciiFrame(pdu) : RtuFrame(pdu));
  return client.ReadUntil(HasBytes(expected.size()), false) == expected;
}

struct FileCase {
  const char* name;
  const char* content;  // nullptr: no file
  QStringList extra;    // further options
  bool ascii;
  int address;
};

class ToolSettingsFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(ToolSettingsFile, SpeaksTheFramingAndAddressOfTheFile) {
  const FileCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("SETZNW.$$$");
  if (c.content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.content);
  }
  Tool tool;
  const std::string device = tool.Start(QStringList{"--settings-file", path} + c.extra);
  ASSERT_FALSE(device.empty()) << "kvx-sim did not start";
  Client client(device);
  ASSERT_TRUE(client.Ok());
  // It answers only its own station in its own framing.
  EXPECT_TRUE(Answers(client, c.ascii, c.address));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ToolSettingsFile,
    ::testing::Values(
        FileCase{"MissingFileGivesFactory", nullptr, {}, true, 1},
        FileCase{"RtuStation17", "4407\r\n", {}, false, 17},
        FileCase{"OnlyTheFirstLineCounts", "1445\r\n4407\r\n", {}, true, 5},
        // The program reports such a file and keeps the factory settings; so does the tool.
        FileCase{"NoNumberGivesFactory", "x17\r\n", {}, true, 1},
        FileCase{"ModeGivenWins", "4407\r\n", {"--mode", "ascii"}, true, 17},
        FileCase{"AddressGivenWins", "4407\r\n", {"--address", "3"}, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The tool follows a written word by default, as the controller does.
TEST(ToolSettings, FollowsAWrittenWordAfterItsEcho) {
  Tool tool;
  const std::string device = tool.Start({});
  ASSERT_FALSE(device.empty()) << "kvx-sim did not start";
  Client client(device);
  ASSERT_TRUE(client.Ok());
  const std::string write = AsciiFrame(HexBytes("01 06 48 20 11 37"));
  client.Write(write);
  EXPECT_EQ(client.ReadUntil(EndsWithLf, false), write);
  EXPECT_TRUE(Answers(client, false, 17));
}

}  // namespace
}  // namespace kvxsim::test
