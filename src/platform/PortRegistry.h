// The list of "COM" ports the program offers. On the original system it came from the
// registry key of serial devices; here the serial devices the system reports are
// numbered COM1 upward in a stable order, and a map file "ports.conf" in the program's
// configuration folder can pin a device to a number ("COM3 = /dev/pts/4"), which is how a
// simulator's pty or a chosen adapter gets its number. The result is the same list of
// data strings ("COM1", "COM3", ...) the registry gave, plus the device behind each number.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <QString>

constexpr int MaxComPort = 20;

// Index n (1..20) is true when port n is present; index 0 is unused.
using TComPortPresence = std::array<bool, MaxComPort + 1>;

// Which ports the data strings mark present: "COMn" with one digit n, or "COMnn" with two
// digits giving n above 9; numbers outside 1..20 and every other form are ignored.
TComPortPresence ScanComPortData(const std::vector<std::string>& data);
// The present port numbers in increasing order.
std::vector<int> PresentComPorts(const std::vector<std::string>& data);

// Port number -> device path.
using TComPortDevices = std::map<int, std::string>;

// The entries of a map file and the numbers (from 1) of its lines that are no entry.
struct TPortMap {
  TComPortDevices Entries;
  std::vector<size_t> MalformedLines;
};

// The "COMn = /path/to/device" lines of a map file. Blank lines and lines starting with
// "#" or ";" are comments. A line that is not "COMn = path" with n from 1 to 20 and an
// absolute path, or whose path holds a NUL (which would cut the path, so that a shorter
// device were opened), is malformed: no entry, and its number is kept. A number given a
// second time is ignored: the first entry holds.
TPortMap ParsePortMapFile(const std::string& text);

// The map file read bounded: only a regular file, opened without blocking (a FIFO, a
// device or a directory reads as no file), at most MaxPortMapFileBytes of it. A line
// longer than MaxPortMapLineBytes is given as one NUL, so that it counts as malformed
// and keeps its number. Empty when it cannot be read.
constexpr size_t MaxPortMapFileBytes = 64 * 1024;
constexpr size_t MaxPortMapLineBytes = 1024;
std::string ReadPortMapFile(const std::string& path);

// The explicit entries keep their numbers; the discovered devices, in the order given,
// fill the free numbers from 1 upward (a device already named by an entry is skipped).
// Numbers above 20 are not given out.
TComPortDevices NumberComPorts(const TComPortDevices& explicitEntries,
                               const std::vector<std::string>& discoveredDevices);

// The registry data strings for the ports: "COM" + n, in increasing order of n.
std::vector<std::string> ComPortData(const TComPortDevices& ports);

// The serial devices the system reports, by system location in natural order
// (/dev/ttyS2 before /dev/ttyS10). Device paths here are the file system's bytes.
std::vector<std::string> DiscoverSerialDevices();
// Orders device paths so that runs of digits compare by value.
void SortDevicePaths(std::vector<std::string>& paths);

// The program's configuration folder: $KVX_CONFIG_DIR when set, else "kvxsetup" in the
// platform's configuration location (~/.config/kvxsetup). The simulator tool uses it too.
QString ConfigFolder();

// The ports of this machine: the map file "ports.conf" in the configuration folder (a
// missing file means no explicit entries) over the discovered devices; and the map
// file's malformed lines, for the one message at start.
struct TComPortsLoad {
  TComPortDevices Ports;
  std::string MapPath;
  std::vector<size_t> MalformedLines;
};
TComPortsLoad LoadComPorts(const QString& configFolder,
                           const std::vector<std::string>& discoveredDevices);
TComPortsLoad LoadComPorts();

// The text of that message: the file and its malformed lines; empty when there are none.
QString PortMapFaultText(const TComPortsLoad& load);
