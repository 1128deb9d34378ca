/*
 * Builds the table of COM numbers and device paths from two sources: the lines of ports.conf and
 * the serial devices Qt reports. LoadComPorts reads the file under size limits, parses it into
 * entries and bad line numbers, then lets the discovered devices fill the numbers left free.
 * Discovery sorts the paths first, because the numbers are handed out in that order. Bad lines do
 * not stop the load; they travel with the result until PortMapFaultText words them for the user.
 */
#include "platform/PortRegistry.h"

#include <QDir>
#include <QFile>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

#include "link/RegularFile.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removing '\r' as well lets a file with Windows line ends parse like any other.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// "COMn" with n of one or two digits (no sign, no spaces), case-insensitive.
std::optional<int> MapFilePortNumber(const std::string& key) {
  // At most two digits get through, so n cannot exceed 99 and the sum below cannot overflow.
  // "COM05" is accepted here as port 5, while ScanComPortData ignores that form.
  if (key.size() < 4 || key.size() > 5) return std::nullopt;
  for (int i = 0; i < 3; ++i) {
    // The cast is needed because toupper is undefined for negative values, which a plain char
    // above 0x7F can have.
    if (std::toupper(static_cast<unsigned char>(key[i])) != "COM"[i]) return std::nullopt;
  }
  int n = 0;
  for (size_t i = 3; i < key.size(); ++i) {
    if (!IsDigit(key[i])) return std::nullopt;
    n = n * 10 + (key[i] - '0');
  }
  if (n < 1 || n > MaxComPort) return std::nullopt;
  return n;
}

// Compares paths piece by piece, runs of digits by their value.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      size_t ei = i, ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      // Compare the values without leading zeros: longer is larger, then digit by digit.
      size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      // For "ttyS2" and "ttyS10" the runs are 1 and 2 digits long, so ttyS2 comes first, where a
      // plain text comparison would put it last.
      if (ei - si != ej - sj) return ei - si < ej - sj;
      // With equal lengths, text order is numeric order, so no run is converted to an integer and
      // its length cannot cause overflow.
      const int cmp = a.compare(si, ei - si, b, sj, ej - sj);
      if (cmp != 0) return cmp < 0;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  return a < b;  // a total order: "ttyS01" and "ttyS1" still differ
}

// Paths are the file system's bytes, whatever their encoding.
std::string CanonicalOrSelf(const std::string& path) {
  // realpath allocates the result with malloc, hence the free deleter. It gives null for a path
  // that does not exist, and such a path then stands for itself.
  const std::unique_ptr<char, decltype(&std::free)> canonical(::realpath(path.c_str(), nullptr),
                                                               &std::free);
  return canonical ? std::string(canonical.get()) : path;
}

}  // namespace

TComPortPresence ScanComPortData(const std::vector<std::string>& data) {
  TComPortPresence present{};
  for (const std::string& item : data) {
    if (item.rfind("COM", 0) != 0) continue;
    int n = 0;
    if (item.size() == 4) {
      if (!IsDigit(item[3])) continue;
      n = item[3] - '0';
    } else if (item.size() == 5) {
      if (!IsDigit(item[3]) || !IsDigit(item[4])) continue;
      n = (item[3] - '0') * 10 + (item[4] - '0');
      if (n <= 9) continue;  // "COM05" is not a two-digit port
    } else {
      continue;
    }
    // "COM0" and two-digit numbers from 21 to 99 get this far and are dropped here, which also
    // keeps the array index in range.
    if (n >= 1 && n <= MaxComPort) present[n] = true;
  }
  return present;
}

std::vector<int> PresentComPorts(const std::vector<std::string>& data) {
  const TComPortPresence present = ScanComPortData(data);
  std::vector<int> ports;
  for (int n = 1; n <= MaxComPort; ++n) {
    if (present[n]) ports.push_back(n);
  }
  return ports;
}

TPortMap ParsePortMapFile(const std::string& text) {
  TPortMap map;
  size_t start = 0;
  // The test is <= so that text after the last '\n' is still visited; when there is none, that
  // extra round sees a blank line and skips it.
  for (size_t lineNo = 1; start <= text.size(); ++lineNo) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const size_t eq = line.find('=');
    const std::optional<int> n =
        eq == std::string::npos ? std::nullopt : MapFilePortNumber(Trim(line.substr(0, eq)));
    // Without a port number the device stays empty, so eq is not used when no '=' was found.
    const std::string device = n ? Trim(line.substr(eq + 1)) : std::string();
    if (!n || device.empty() || device[0] != '/' || device.find('\0') != std::string::npos) {
      map.MalformedLines.push_back(lineNo);
      continue;
    }
    // emplace leaves an existing key alone, and the repeated line is not reported as malformed.
    map.Entries.emplace(*n, device);  // the first entry for a number holds
  }
  return map;
}

TComPortDevices NumberComPorts(const TComPortDevices& explicitEntries,
                               const std::vector<std::string>& discoveredDevices) {
  // With COM1 pinned to /dev/ttyUSB0 and ttyS0, ttyS1 and ttyUSB0 discovered, ttyS0 becomes COM2,
  // ttyS1 becomes COM3 and ttyUSB0 is skipped.
  TComPortDevices ports = explicitEntries;
  std::set<std::string> named;
  for (const auto& [n, device] : explicitEntries) {
    named.insert(device);
    // Both spellings are kept so that an entry naming a link also matches the device it points to.
    named.insert(CanonicalOrSelf(device));
  }
  int next = 1;
  for (const std::string& device : discoveredDevices) {
    if (named.count(device) || named.count(CanonicalOrSelf(device))) continue;
    while (next <= MaxComPort && ports.count(next)) ++next;
    if (next > MaxComPort) break;
    ports.emplace(next, device);
    // A path listed twice by the caller still gets one number.
    named.insert(device);
  }
  return ports;
}

std::vector<std::string> ComPortData(const TComPortDevices& ports) {
  std::vector<std::string> data;
  for (const auto& [n, device] : ports) data.push_back("COM" + std::to_string(n));
  return data;
}

void SortDevicePaths(std::vector<std::string>& paths) {
  std::sort(paths.begin(), paths.end(), NaturalLess);
}

std::vector<std::string> DiscoverSerialDevices() {
  std::vector<std::string> devices;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    devices.push_back(QFile::encodeName(info.systemLocation()).toStdString());
  }
  SortDevicePaths(devices);
  // unique removes only neighbours, so it depends on the sort above to bring equal paths together.
  devices.erase(std::unique(devices.begin(), devices.end()), devices.end());
  return devices;
}

QString ConfigFolder() {
  const QString fromEnv = qEnvironmentVariable("KVX_CONFIG_DIR");
  if (!fromEnv.isEmpty()) return fromEnv;
  // Spelled out rather than the application's own location, so that the simulator tool
  // finds the same folder as the program.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/kvxsetup";
}

std::string ReadPortMapFile(const std::string& path) {
  TRegularFile file;
  if (file.Open(path) != TRegularFile::TOpen::Ok) return {};
  std::string kept;  // the lines short enough to mean something, each with its '\n'
  std::string line;
  bool overlong = false;
  size_t total = 0;
  char chunk[4096];
  while (total < MaxPortMapFileBytes) {
    // The request is cut to what remains of the limit, so total can reach MaxPortMapFileBytes but
    // not pass it.
    const long n = file.Read(chunk, std::min(sizeof chunk, MaxPortMapFileBytes - total));
    if (n <= 0) break;  // the end, or a read error: what was read counts
    total += static_cast<size_t>(n);
    for (long i = 0; i < n; ++i) {
      const char c = chunk[i];
      if (c == '\n') {
        // The NUL line has no '=', so ParsePortMapFile counts it as malformed, and the '\n' after
        // it keeps later line numbers right.
        kept += overlong ? std::string(1, '\0') : line;
        kept += '\n';
        line.clear();
        overlong = false;
      } else if (!overlong && line.size() < MaxPortMapLineBytes) {
        line += c;
      } else {
        // A line of exactly 1024 bytes is kept; one more byte leads here, and the rest is
        // discarded up to the next '\n'.
        overlong = true;
        line.clear();
      }
    }
  }
  // A last line without its end counts only when the whole file was read.
  if (total < MaxPortMapFileBytes) kept += overlong ? std::string(1, '\0') : line;
  return kept;
}

TComPortsLoad LoadComPorts(const QString& configFolder,
                           const std::vector<std::string>& discoveredDevices) {
  TComPortsLoad load;
  TPortMap map;
  // An empty folder name means no map file is looked for: MapPath stays empty and only discovered
  // devices are numbered.
  if (!configFolder.isEmpty()) {
    load.MapPath = QFile::encodeName(QDir(configFolder).filePath("ports.conf")).toStdString();
    map = ParsePortMapFile(ReadPortMapFile(load.MapPath));
  }
  load.Ports = NumberComPorts(map.Entries, discoveredDevices);
  load.MalformedLines = std::move(map.MalformedLines);
  return load;
}

TComPortsLoad LoadComPorts() { return LoadComPorts(ConfigFolder(), DiscoverSerialDevices()); }

QString PortMapFaultText(const TComPortsLoad& load) {
  if (load.MalformedLines.empty()) return {};
  // A file of garbage has thousands of lines: the box names the first few.
  constexpr size_t Named = 20;
  QStringList lines;
  for (size_t i = 0; i < load.MalformedLines.size() && i < Named; ++i)
    lines << QString::number(load.MalformedLines[i]);
  QString text = "The serial port map\n" + QFile::decodeName(load.MapPath.c_str()) +
                 "\nhas lines that are not \"COMn = path\" (n from 1 to 20, an absolute path "
                 "without a NUL); they are ignored, the other lines apply.\n\n" +
                 (lines.size() == 1 ? "Line " : "Lines ") + lines.join(", ");
  // With 23 malformed lines the text lists 20 and ends in "and 3 more".
  if (load.MalformedLines.size() > Named)
    text += QString(" and %1 more").arg(load.MalformedLines.size() - Named);
  return text;
}
