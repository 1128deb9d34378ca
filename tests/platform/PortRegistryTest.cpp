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

struct DataCase {
  const char* name;
  Strings data;
  std::vector<int> present;
};

TEST(PortRegistry, RegistryDataRuleTable) {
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
  EXPECT_FALSE(present[0]);
  EXPECT_FALSE(present[2]);
}

TEST(PortRegistry, MapFileLines) {
  const std::string text =
      "# the simulator\n"
      "COM3 = /dev/pts/4\n"
      "  com12=/dev/ttyUSB1  \r\n"
      "; another comment\n"
      "\n"
      "COM3 = /dev/pts/9\n"        // second entry for 3: ignored
      "COM0 = /dev/ttyS0\n"        // out of range
      "COM21 = /dev/ttyS1\n"       // out of range
      "COM7 = ttyS2\n"             // not a full path
      "COM8 =\n"                   // no device
      "COMX = /dev/ttyS3\n"        // no number
      "COM9 /dev/ttyS4\n"          // no "="
      "COM 5 = /dev/ttyS5\n"       // space inside the name
      "COM-1 = /dev/ttyS6\n"       // sign
      "LPT1 = /dev/lp0\n"
      "COM2 = /tmp/my port/tty\n"  // spaces inside a path are kept
      "COM1 = /dev/ttyACM0";       // last line without newline
  const TComPortDevices expected = {{1, "/dev/ttyACM0"},
                                    {2, "/tmp/my port/tty"},
                                    {3, "/dev/pts/4"},
                                    {12, "/dev/ttyUSB1"}};
  EXPECT_EQ(ParsePortMapFile(text), expected);
  EXPECT_TRUE(ParsePortMapFile("").empty());
  EXPECT_TRUE(ParsePortMapFile("\xff\xfe garbage = = \n====").empty());
}

TEST(PortRegistry, ExplicitEntriesKeepTheirNumbersAndDevicesFillTheRest) {
  const TComPortDevices explicitEntries = {{2, "/dev/pts/4"}, {3, "/dev/ttyUSB1"}};
  const Strings discovered = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2"};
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
  EXPECT_EQ(paths, (Strings{"/dev/ttyACM1", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10",
                            "/dev/ttyUSB0"}));
}

TEST(PortRegistry, LoadsTheMapFileFromTheConfigurationFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    QFile file(QDir(dir.path()).filePath("ports.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("COM4 = /dev/pts/7\n");
  }
  const TComPortDevices ports = LoadComPorts(dir.path(), {"/dev/ttyUSB0"});
  EXPECT_EQ(ports, (TComPortDevices{{1, "/dev/ttyUSB0"}, {4, "/dev/pts/7"}}));

  QTemporaryDir empty;
  EXPECT_EQ(LoadComPorts(empty.path(), {"/dev/ttyUSB0"}),
            (TComPortDevices{{1, "/dev/ttyUSB0"}}))
      << "a missing map file means no explicit entries";

  const QByteArray saved = qgetenv("KVX_CONFIG_DIR");
  const bool had = qEnvironmentVariableIsSet("KVX_CONFIG_DIR");
  qputenv("KVX_CONFIG_DIR", dir.path().toUtf8());
  EXPECT_EQ(ConfigFolder(), dir.path());
  EXPECT_EQ(LoadComPorts().at(4), "/dev/pts/7");
  if (had) qputenv("KVX_CONFIG_DIR", saved);
  else qunsetenv("KVX_CONFIG_DIR");
}

// Map files a hostile user might leave: each is read bounded and never blocks; what can be
// read of it counts, the rest is no entry.
TEST(PortRegistry, HostileMapFilesAreReadBounded) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    TComPortDevices explicitEntries;
  };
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
       }, {{2, "/dev/ttyS2"}, {5, "/dev/ttyS5"}}},
      {"entries beyond the size cap", [&](const std::string& p) {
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
    const TComPortDevices ports = LoadComPorts(dir.path(), {});
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(ports, c.explicitEntries);
  }
}

}  // namespace
