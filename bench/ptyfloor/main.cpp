// The floor under the program's CPU share on a serial line: a bare loop that sends the
// RTU read of eight present values and waits for the 21-byte reply with poll and read,
// nothing else. What it costs per transaction is the kernel's share of each exchange on
// this machine, which no program on the line can go below.
//   kvx-ptyfloor --port PATH [--seconds S]
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../common/Measured.h"

namespace {

}  // namespace

int main(int argc, char** argv) {
  std::string port;
  double seconds = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--port") == 0) port = argv[i + 1];
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
  }
  if (port.empty() || seconds <= 0) {
    std::fprintf(stderr, "usage: kvx-ptyfloor --port PATH [--seconds S]\n");
    return 2;
  }
  const int fd = open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    std::perror(port.c_str());
    return 1;
  }
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  tcsetattr(fd, TCSANOW, &t);

  const unsigned char request[] = {0x01, 0x03, 0x47, 0x00, 0x00, 0x08, 0x50, 0xB8};
  constexpr int ReplyLength = 21;
  tcflush(fd, TCIFLUSH);  // what an earlier master left in the line
  long transactions = 0, timeouts = 0;
  std::vector<int64_t> roundTrips;
  roundTrips.reserve(1 << 20);
  const double cpu0 = ProcessCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  auto now = start;
  while (now < end) {
    const auto sent = now;
    if (write(fd, request, sizeof request) != static_cast<ssize_t>(sizeof request)) break;
    int got = 0;
    unsigned char buffer[256];
    while (got < ReplyLength) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) {
        ++timeouts;
        break;
      }
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) got += static_cast<int>(n);
    }
    now = std::chrono::steady_clock::now();
    if (got >= ReplyLength) {
      roundTrips.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(now - sent).count());
    }
    ++transactions;
  }
  const double wall = std::chrono::duration<double>(now - start).count();
  const double cpu = ProcessCpuSeconds() - cpu0;
  close(fd);
  std::printf("transactions %ld (%.0f per second), timeouts %ld, CPU share %.2f %% of one core, "
              "%.0f us per transaction\n",
              transactions, transactions / wall, timeouts, 100 * cpu / wall,
              transactions ? 1e6 * cpu / transactions : 0.0);
  PrintMeasured(static_cast<uint64_t>(transactions - timeouts), wall, cpu, MedianNs(roundTrips));
  return 0;
}
