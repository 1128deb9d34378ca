/*
 * Checks how ports COM1 to COM20 are derived from registry-style data, a map file and discovered
 * device paths. The map text is parsed into explicit entries and the numbers of its malformed
 * lines; NumberComPorts then merges the entries with the discovered devices, and ComPortData turns
 * the result into strings that PresentComPorts can read back. Later tests take the whole path
 * through LoadComPorts with a ports.conf in a temporary folder, including paths that are no
 * regular file and files beyond the size limits.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <functional>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/PortRegistry.h"

namespace {

using Strings = std::vector<std::string>;

// One row of the rule table: the strings fed in and the port numbers expected back, ascending and
// without duplicates.
struct DataCase {
  const char* name;
  Strings data;
  std::vector<int> present;
};

TEST(PortRegistry, RegistryDataRuleTable) {
  // The accepted form is upper-case COM followed by one digit 1 to 9 or two digits 10 to 20, with
  // nothing before or after. So "COM12" gives 12, while "COM05" fails because a two-digit number
  // must be at least 10.
  const std::vector<DataCase> cases = {
      {"single digits in port order", {"COM4", "COM1", "COM3"}, {1, 3, 4}},
      {"malformed forms ignored", {"COM0", "COM", "LPT1", "COM1X", "com2", "COMX", " COM5"}, {}},
      {"two digits above 9 taken", {"COM12", "COM10", "COM20"}, {10, 12, 20}},
      {"above 20 ignored", {"COM21", "COM99"}, {}},
      {"two digits below 10 ignored", {"COM05", "COM09", "COM00"}, {}},
      {"too long ignored", {"COM123", "COM1 ", ""}, {}},
      {"duplicates count once", {"COM2", "COM2"}, {2}},
  };
  for (const DataCase& c : cases) {
    EXPECT_EQ(PresentComPorts(c.data), c.present) << c.name;
  }
  const TComPortPresence present = ScanComPortData({"COM1", "COM12"});
  EXPECT_TRUE(present[1]);
  EXPECT_TRUE(present[12]);
  // The table is indexed by the port number itself, so index 0 stands for no port.
  EXPECT_FALSE(present[0]);
  EXPECT_FALSE(present[2]);
}

TEST(PortRegistry, MapFileLinesAndTheMalformedOnes) {
  // The numbers on the right are the 1-based line numbers that MalformedLines reports; comments
  // and blank lines are counted too. Lower-case "com12" is accepted here, unlike "com2" in the
  // registry data above.
  const std::string text =
      "# the simulator\n"             // 1
      "COM3 = /dev/pts/4\n"           // 2
      "  com12=/dev/ttyUSB1  \r\n"    // 3
      "; another comment\n"           // 4
      "\n"                            // 5
      "COM3 = /dev/pts/9\n"           // 6: second entry for 3, ignored
      "COM0 = /dev/ttyS0\n"           // 7: out of range
      "COM21 = /dev/ttyS1\n"          // 8: out of range
      "COM7 = ttyS2\n"                // 9: not a full path
      "COM8 =\n"                      // 10: no device
      "COMX = /dev/ttyS3\n"           // 11: no number
      "COM9 /dev/ttyS4\n"             // 12: no "="
      "COM 5 = /dev/ttyS5\n"          // 13: space inside the name
      "COM-1 = /dev/ttyS6\n"          // 14: sign
      "LPT1 = /dev/lp0\n"             // 15
      "COM2 = /tmp/my port/tty\n"     // 16: spaces inside a path are kept
      "   \t \r\n"                    // 17: blanks only
      "COM1 = /dev/ttyACM0";          // 18: last line without newline
  const TComPortDevices expected = {{1, "/dev/ttyACM0"},
                                    {2, "/tmp/my port/tty"},
                                    {3, "/dev/pts/4"},
                                    {12, "/dev/ttyUSB1"}};
  const TPortMap map = ParsePortMapFile(text);
  EXPECT_EQ(map.Entries, expected);
  EXPECT_EQ(map.MalformedLines, (std::vector<size_t>{7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_TRUE(ParsePortMapFile("").Entries.empty());
  EXPECT_TRUE(ParsePortMapFile("").MalformedLines.empty());
  EXPECT_EQ(ParsePortMapFile("\xff\xfe garbage = = \n====").MalformedLines,
            (std::vector<size_t>{1, 2}));
}

// A NUL would cut the path where the system reads it, and a shorter device were opened.
TEST(PortRegistry, APathHoldingANulIsMalformed) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    // A std::string built from an s literal keeps the embedded NUL; a plain C string would end
    // there and the case would test nothing.
    std::string text;
  };
  // An octal escape takes at most three digits, so "\0002" in the third case is a NUL followed by
  // the character 2.
  const Case cases[] = {
      {"inside", "COM2 = /dev/ttyS1\0/../pts/3\nCOM4 = /dev/ttyS4\n"s},
      {"at the end", "COM2 = /dev/ttyS1\0\nCOM4 = /dev/ttyS4\n"s},
      {"in the name", "COM\0002 = /dev/ttyS1\nCOM4 = /dev/ttyS4\n"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPortMap map = ParsePortMapFile(c.text);
    // The bad first line does not stop the parser: the entry on the second line is still taken.
    EXPECT_EQ(map.Entries, (TComPortDevices{{4, "/dev/ttyS4"}}));
    EXPECT_EQ(map.MalformedLines, (std::vector<size_t>{1}));
  }
}

TEST(PortRegistry, TheMessageNamesTheFileAndTheMalformedLines) {
  TComPortsLoad load;
  load.MapPath = "/home/op/.config/kvxsetup/ports.conf";
  // Without malformed lines there is no message, even though the path is set.
  EXPECT_TRUE(PortMapFaultText(load).isEmpty());
  load.MalformedLines = {3};
  EXPECT_TRUE(PortMapFaultText(load).contains("/home/op/.config/kvxsetup/ports.conf"));
  EXPECT_TRUE(PortMapFaultText(load).endsWith("Line 3"));
  load.MalformedLines = {2, 5, 9};
  EXPECT_TRUE(PortMapFaultText(load).endsWith("Lines 2, 5, 9"));
  load.MalformedLines.clear();
  // With 25 malformed lines the first 20 are listed and the other 5 are just counted.
  for (size_t n = 1; n <= 25; ++n) load.MalformedLines.push_back(n);
  EXPECT_TRUE(PortMapFaultText(load).endsWith("19, 20 and 5 more")) << PortMapFaultText(load).toStdString();
}

TEST(PortRegistry, ExplicitEntriesKeepTheirNumbersAndDevicesFillTheRest) {
  const TComPortDevices explicitEntries = {{2, "/dev/pts/4"}, {3, "/dev/ttyUSB1"}};
  const Strings discovered = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2"};
  // /dev/ttyUSB1 already holds number 3 and is not numbered again. The other devices take the
  // lowest free numbers in their given order: ttyS0 gets 1, ttyUSB0 gets 4 and ttyUSB2 gets 5.
  const TComPortDevices expected = {{1, "/dev/ttyS0"},
                                    {2, "/dev/pts/4"},
                                    {3, "/dev/ttyUSB1"},
                                    {4, "/dev/ttyUSB0"},
                                    {5, "/dev/ttyUSB2"}};
  const TComPortDevices ports = NumberComPorts(explicitEntries, discovered);
  EXPECT_EQ(ports, expected);
  EXPECT_EQ(ComPortData(ports), (Strings{"COM1", "COM2", "COM3", "COM4", "COM5"}));
  EXPECT_EQ(PresentComPorts(ComPortData(ports)), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(PortRegistry, NoMoreThanTwentyPortsAndTwoDigitNumbersSurviveTheRule) {
  Strings discovered;
  for (int i = 0; i < 30; ++i) discovered.push_back("/dev/ttyS" + std::to_string(i));
  // Number 15 is taken, so ttyS0 to ttyS13 get 1 to 14 and ttyS14 to ttyS18 get 16 to 20. The
  // remaining 11 devices get no number.
  const TComPortDevices ports = NumberComPorts({{15, "/dev/pts/1"}}, discovered);
  ASSERT_EQ(ports.size(), 20u);
  EXPECT_EQ(ports.at(15), "/dev/pts/1");
  EXPECT_EQ(ports.at(16), "/dev/ttyS14");
  EXPECT_EQ(ports.at(20), "/dev/ttyS18");
  EXPECT_EQ(PresentComPorts(ComPortData(ports)).size(), 20u);
}

TEST(PortRegistry, DevicesSortInNaturalOrder) {
  Strings paths = {"/dev/ttyS10", "/dev/ttyUSB0", "/dev/ttyS2", "/dev/ttyACM1", "/dev/ttyS1"};
  SortDevicePaths(paths);
  // Digits compare as numbers: ttyS2 comes before ttyS10, which a plain string sort would reverse.
  EXPECT_EQ(paths, (Strings{"/dev/ttyACM1", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10",
                            "/dev/ttyUSB0"}));
}

TEST(PortRegistry, LoadsTheMapFileFromTheConfigurationFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    // The inner scope closes the file, which flushes the entry to disk before LoadComPorts reads
    // it.
    QFile file(QDir(dir.path()).filePath("ports.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("COM4 = /dev/pts/7\n");
  }
  const TComPortsLoad load = LoadComPorts(dir.path(), {"/dev/ttyUSB0"});
  EXPECT_EQ(load.Ports, (TComPortDevices{{1, "/dev/ttyUSB0"}, {4, "/dev/pts/7"}}));
  EXPECT_EQ(load.MapPath, QDir(dir.path()).filePath("ports.conf").toStdString());
  EXPECT_TRUE(load.MalformedLines.empty());

  QTemporaryDir empty;
  EXPECT_EQ(LoadComPorts(empty.path(), {"/dev/ttyUSB0"}).Ports,
            (TComPortDevices{{1, "/dev/ttyUSB0"}}))
      << "a missing map file means no explicit entries";

  const QByteArray saved = qgetenv("KVX_CONFIG_DIR");
  // An unset variable and an empty one both read as an empty array, so this flag decides whether
  // to restore or to unset at the end. The environment is shared by the whole process, and later
  // tests must find it unchanged.
  const bool had = qEnvironmentVariableIsSet("KVX_CONFIG_DIR");
  qputenv("KVX_CONFIG_DIR", dir.path().toUtf8());
  EXPECT_EQ(ConfigFolder(), dir.path());
  // Called without arguments, it takes the folder from the environment variable. Checking just
  // port 4 keeps the test independent of the devices on this machine.
  EXPECT_EQ(LoadComPorts().Ports.at(4), "/dev/pts/7");
  if (had) qputenv("KVX_CONFIG_DIR", saved);
  else qunsetenv("KVX_CONFIG_DIR");
}

// Map files a hostile user might leave: each is read bounded and never blocks; what can be
// read of it counts, the rest is no entry.
TEST(PortRegistry, HostileMapFilesAreReadBounded) {
  // One file to create: make puts something at the ports.conf path, and the other fields are what
  // LoadComPorts should then return.
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    TComPortDevices explicitEntries;
    std::vector<size_t> malformedLines = {};
  };
  // A size above 0 sets the file's final length, so a huge file needs no huge buffer. An ASSERT in
  // here leaves the lambda, not the test.
  auto write = [](const std::string& path, const std::string& bytes, qint64 size = -1) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (size > 0) {
      ASSERT_TRUE(f.resize(size));
    }
  };
  const Case cases[] = {
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, {}},
      {"link to /dev/zero",
       [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }, {}},
      {"directory", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }, {}},
      {"an entry, then 300 MB", [&](const std::string& p) {
         write(p, "COM4 = /dev/pts/7\n", 300LL * 1024 * 1024);
       }, {{4, "/dev/pts/7"}}},
      {"an overlong line between entries", [&](const std::string& p) {
         write(p, "COM2 = /dev/ttyS2\nCOM3 = /dev/" + std::string(MaxPortMapLineBytes, 'x') +
                      "\nCOM5 = /dev/ttyS5\n");
       }, {{2, "/dev/ttyS2"}, {5, "/dev/ttyS5"}}, {2}},
      {"an overlong last line without its end", [&](const std::string& p) {
         write(p, "COM2 = /dev/ttyS2\n" + std::string(2 * MaxPortMapLineBytes, 'x'));
       }, {{2, "/dev/ttyS2"}}, {2}},
      {"entries beyond the size cap", [&](const std::string& p) {
         // The newlines alone use up the size cap, so the COM5 entry starts beyond it and yields
         // neither an entry nor a malformed line.
         write(p, "COM2 = /dev/ttyS2\n" + std::string(MaxPortMapFileBytes, '\n') +
                      "COM5 = /dev/ttyS5\n");
       }, {{2, "/dev/ttyS2"}}},
      {"a device path that is no UTF-8",
       [&](const std::string& p) { write(p, "COM3 = /dev/tty\xE9\r\n"); },
       {{3, "/dev/tty\xE9"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    c.make(QDir(dir.path()).filePath("ports.conf").toStdString());
    QElapsedTimer clock;
    clock.start();
    // With no discovered devices, Ports holds just the explicit entries of the map file.
    const TComPortsLoad load = LoadComPorts(dir.path(), {});
    // A load that blocked on the FIFO would hang before this check; the limit catches one that
    // returns but reads far too much.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(load.Ports, c.explicitEntries);
    EXPECT_EQ(load.MalformedLines, c.malformedLines);
  }
}

}  // namespace
