// kvx-sim: serves the simulated controller on a pseudo-terminal until SIGTERM or SIGINT.
// The first line on stdout names the device: "kvx-sim serving /dev/pts/N". Like the
// controller, it takes a serial-settings word written to it into force after the echo.
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "link/SettingsFile.h"
#include "link/ServiceSettings.h"
#include "platform/PortRegistry.h"
#include "sim/PtyServer.h"
#include "sim/SimCommSettings.h"
#include "sim/SimFaultPlan.h"
#include "tools/ToolOptions.h"

namespace {

int signalPipe[2] = {-1, -1};  // written by the signal handler, read on the event loop

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
}

constexpr char Tool[] = "kvx-sim";
// The highest password two registers can carry: 65535 x 10000 + 9999.
constexpr int MaxLockPassword = 655359999;

[[noreturn]] void Usage(const QCommandLineParser& parser, const QString& message) {
  ::Usage(Tool, parser, message);
}

int IntOption(const QCommandLineParser& parser, const char* name, int low, int high) {
  return ::IntOption(Tool, parser, name, low, high);
}

// "8N1", "7E1", "8E2": the bits of one character on the line, for pacing.
int BitsPerChar(const QCommandLineParser& parser) {
  const QString f = parser.value("format").toUpper();
  if (f.size() != 3 || (f[0] != '7' && f[0] != '8') || !QString("NEO").contains(f[1]) ||
      (f[2] != '1' && f[2] != '2'))
    Usage(parser, "--format wants data bits, parity and stop bits, e.g. 8N1 or 7E1");
  return kvxsim::TSimConfig::BitsPerCharFor(f[0].digitValue(), f[1] != 'N', f[2].digitValue());
}

// The word of the settings file as the program reads it at start: the factory word when
// the file is missing, and also when it cannot be read, for the program then reports the
// error and keeps the factory settings.
int32_t SettingsFileWord(const QString& path) {
  try {
    return ReadSettingsFile(path.toStdString()).value_or(FactoryCommSettingWord);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kvx-sim: %s: %s; factory settings taken\n", qPrintable(path), e.what());
    return FactoryCommSettingWord;
  }
}

// A link left behind by a run that was killed is replaced; any other file is kept.
bool MakeLink(const std::string& link, const std::string& target) {
  struct stat st {};
  if (lstat(link.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      std::fprintf(stderr, "kvx-sim: %s exists and is not a symbolic link\n", link.c_str());
      return false;
    }
    ::unlink(link.c_str());
  }
  if (::symlink(target.c_str(), link.c_str()) != 0) {
    std::perror(("kvx-sim: cannot create " + link).c_str());
    return false;
  }
  return true;
}

// Removes the link only while it still points at our device.
void RemoveLink(const std::string& link, const std::string& target) {
  char buffer[4096];
  const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
  if (n > 0 && std::string(buffer, static_cast<size_t>(n)) == target) ::unlink(link.c_str());
}

// The guard words of the same settings file the program reads, with the same delivered
// values where it gives none or a malformed one, so that the two always agree.
TGuardWords GuardWords(const QCommandLineParser& parser) {
  const std::string path = parser.isSet("service-settings")
                               ? parser.value("service-settings").toStdString()
                               : ServiceSettingsPath(ConfigFolder().toStdString());
  const TServiceSettingsRead read = ReadServiceSettingsFile(path);
  for (const std::string& fault : read.Faults)
    std::fprintf(stderr, "kvx-sim: %s: %s; the delivered value is used\n", path.c_str(),
                 fault.c_str());
  return read.Settings.Words;
}

// The value of --NAME as the command line's own bytes: a path that is no UTF-8 would
// not survive the parser's strings.
std::string RawOption(int argc, char** argv, const char* name) {
  const std::string flag = std::string("--") + name;
  std::string value;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (argv[i] == flag && i + 1 < argc) value = argv[++i];
    else if (std::strncmp(argv[i], (flag + "=").c_str(), flag.size() + 1) == 0)
      value = argv[i] + flag.size() + 1;
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Simulated temperature controller on a pseudo-terminal.");
  parser.addHelpOption();
  parser.addOptions({
      {"settings-file", "Take framing, address and character format from this settings "
                        "file (SETZNW.$$$) as the program reads it; --mode, --address and "
                        "--format given as well win over it.", "PATH"},
      {"mode", "Framing: ascii or rtu.", "ascii|rtu", "ascii"},
      {"address", "Station address, 1 to 247.", "N", "1"},
      {"channels", "Channel model: 8 or 4.", "8|4", "8"},
      {"lock-level", "Lock level, 0 to 4.", "N", "0"},
      {"pace", "Pace the line at this speed in bit/s; 0 delivers at once.", "BAUD", "0"},
      {"format", "Character format for pacing.", "8N1|7E1|...", "8N1"},
      {"delivery-us", "Paced reply bytes are handed over in spans of at most this many "
                      "microseconds, as a USB adapter does (0: every byte alone).", "US", "1000"},
      {"lock-password", "The lock password the controller opens to, sent as its halves div "
                        "and mod 10000 (the first half within 16 bits).", "N", "1234"},
      {"link", "Also make a symbolic link at PATH to the device (removed on exit).", "PATH"},
      {"service-settings", "The program's service settings file, whose guard words the "
                           "controller then requires (default: service.conf in the "
                           "program's configuration folder).", "FILE"},
      {"fault", QString("Commit a fault on a share of the replies, KIND:PERCENT[:PARAMETER]; "
                        "may be given several times. Kinds: %1.").arg(kvxsim::SimFaultPlanHelp),
       "FAULT"},
      {"seed", "Seed of the faults' random choice.", "N", "1"},
      {"record", "Write one line per request received to FILE.", "FILE"},
  });
  parser.process(app);
  if (!parser.positionalArguments().isEmpty()) Usage(parser, "unexpected arguments");

  kvxsim::TSimConfig config;
  config.ApplyCommSettings = true;
  const bool fromFile = parser.isSet("settings-file");
  if (fromFile)
    config = kvxsim::WithCommSettingWord(config, SettingsFileWord(parser.value("settings-file")));
  auto given = [&](const char* name) { return !fromFile || parser.isSet(name); };
  if (given("mode")) {
    const QString mode = parser.value("mode").toLower();
    if (mode != "ascii" && mode != "rtu") Usage(parser, "--mode wants ascii or rtu");
    config.Ascii = mode == "ascii";
  }
  if (given("address")) config.Address = IntOption(parser, "address", 1, 247);
  if (given("format")) config.BitsPerChar = BitsPerChar(parser);
  config.PaceBaud = IntOption(parser, "pace", 0, 4000000);
  config.DeliveryUs = IntOption(parser, "delivery-us", 0, 1000000);

  kvxsim::TSimModel model;
  model.Channels = IntOption(parser, "channels", 4, 8);
  if (model.Channels != 4 && model.Channels != 8) Usage(parser, "--channels wants 8 or 4");
  model.LockLevel = IntOption(parser, "lock-level", 0, 4);
  model.LockPassword = IntOption(parser, "lock-password", 0, MaxLockPassword);
  model.Words = GuardWords(parser);

  auto random = std::make_shared<std::mt19937>(IntOption(parser, "seed", 0, 2147483647));
  std::vector<kvxsim::TSimFault> faults;
  for (const QString& plan : parser.values("fault")) {
    std::string error;
    auto fault = kvxsim::ParseSimFaultPlan(plan.toStdString(), random, &error);
    if (!fault) Usage(parser, QString::fromStdString(error));
    faults.push_back(std::move(*fault));
  }
  std::unique_ptr<FILE, decltype(&std::fclose)> record(nullptr, &std::fclose);
  if (parser.isSet("record")) {
    const std::string path = RawOption(argc, argv, "record");
    record.reset(std::fopen(path.c_str(), "w"));
    if (!record) {
      std::perror(("kvx-sim: cannot write " + path).c_str());
      return 1;
    }
    std::fprintf(record.get(), "%s\n", kvxsim::SimRequestRecordHeader);
    std::fflush(record.get());
  }

  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
    std::perror("kvx-sim: socketpair");
    return 1;
  }
  QSocketNotifier stopper(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(&stopper, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  kvxsim::TPtyServer server(config, model);
  for (kvxsim::TSimFault& fault : faults) server.Sim().InjectFault(std::move(fault));
  if (record) {
    // Line by line, so that a reader sees each request as it comes.
    server.Sim().OnRequest = [file = record.get()](const kvxsim::TSimRequest& request) {
      std::fprintf(file, "%s\n", kvxsim::SimRequestRecordLine(request).c_str());
      std::fflush(file);
    };
  }
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "kvx-sim: cannot create a pseudo-terminal: %s\n", error.c_str());
    return 1;
  }
  const std::string link = parser.isSet("link") ? RawOption(argc, argv, "link") : std::string();
  if (!link.empty() && !MakeLink(link, server.SlavePath())) return 1;

  std::printf("kvx-sim serving %s\n", server.SlavePath().c_str());
  std::fflush(stdout);

  const int rc = app.exec();
  server.Stop();
  if (!link.empty()) RemoveLink(link, server.SlavePath());
  return rc;
}
