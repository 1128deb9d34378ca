/*
 * Reads Linux's /proc afresh on each call: memory from a labelled status line, age as system
 * uptime minus process start time.
 */
#include "ProcessFigures.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

int64_t StatusField(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The colon keeps longer names from matching; stoll skips leading blanks and stops before the
    // unit.
    if (line.rfind(name + ":", 0) == 0) return std::stoll(line.substr(name.size() + 1));
  }
  return -1;
}

}  // namespace

double ProcessAgeMs() {
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  // Field 22 (starttime) counts after the command name, which may hold blanks.
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  // The first word read is field 3, the state.
  for (int i = 3; i <= 22; ++i) rest >> field;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  // Ticks since boot: at 100 per second, 12345 gives 123.45 s, so an uptime of 130 s returns 6550.
  const double startS = std::stod(field) / ticks;
  std::ifstream uptimeFile("/proc/uptime");
  double uptimeS = 0;
  uptimeFile >> uptimeS;
  return (uptimeS - startS) * 1000.0;
}

int64_t ResidentKb() { return StatusField("VmRSS"); }
int64_t PeakResidentKb() { return StatusField("VmHWM"); }
