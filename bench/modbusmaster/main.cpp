// kvx-modbusmaster: libmodbus as an RTU master, reading the eight present values (function
// 03, 0x4700, 8 registers) in a loop for a given time, as kvx-linkbench --steps 0-0 does.
//   kvx-modbusmaster --port PATH [--seconds S] [--baud B] [--address N]
#include <modbus/modbus.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../common/Measured.h"

int main(int argc, char** argv) {
  std::string port;
  double seconds = 5;
  int baud = 115200;
  int address = 1;
  // Arguments go in name and value pairs: an unknown name is skipped with its value, and a last
  // name without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--port") == 0) port = argv[i + 1];
    else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    else if (std::strcmp(argv[i], "--baud") == 0) baud = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--address") == 0) address = std::atoi(argv[i + 1]);
  }
  // atoi and atof give 0 for text that is no number, so these range checks turn it away too.
  if (port.empty() || seconds <= 0 || baud <= 0 || address < 1 || address > 247) {
    std::fprintf(stderr, "usage: kvx-modbusmaster --port PATH [--seconds S] [--baud B] [--address N]\n");
    return 2;
  }
  modbus_t* ctx = modbus_new_rtu(port.c_str(), baud, 'N', 8, 1);
  // The order matters: the station is set and the device opened only on a context that exists, and
  // the first failure leaves its errno for the message.
  if (!ctx || modbus_set_slave(ctx, address) != 0 || modbus_connect(ctx) != 0) {
    std::fprintf(stderr, "kvx-modbusmaster: %s: %s\n", port.c_str(), modbus_strerror(errno));
    if (ctx) modbus_free(ctx);
    return 1;
  }
  // One second and no microseconds: a silent station holds the loop that long, so the last request
  // may end after the time asked for.
  modbus_set_response_timeout(ctx, 1, 0);
  modbus_flush(ctx);  // what an earlier master left in the line

  using Clock = std::chrono::steady_clock;
  std::vector<int64_t> roundTrips;
  roundTrips.reserve(1 << 20);
  uint16_t values[8];
  uint64_t transactions = 0, failed = 0;
  const double cpu0 = ProcessCpuSeconds();
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  auto now = start;
  while (now < end) {
    // The reading that ended the last exchange starts this one: one clock call per request, with
    // the bookkeeping between them counted in the next round trip.
    const auto sent = now;
    const int n = modbus_read_registers(ctx, 0x4700, 8, values);
    now = Clock::now();
    // A failed read adds no round trip, but its time stays in the wall time and so lowers the
    // rate.
    if (n == 8) {
      ++transactions;
      roundTrips.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(now - sent).count());
    } else {
      ++failed;
      // Drops leftovers of the failed exchange, which could otherwise be taken for the next reply.
      modbus_flush(ctx);
    }
  }
  const double wall = std::chrono::duration<double>(now - start).count();
  // Read before closing, so that the teardown stays out of the figure.
  const double cpu = ProcessCpuSeconds() - cpu0;
  modbus_close(ctx);
  modbus_free(ctx);
  std::printf("kvx-modbusmaster: %s, rtu, station %d, %.1f s: %llu transactions (%.0f per second), "
              "%llu failed\n",
              port.c_str(), address, wall, static_cast<unsigned long long>(transactions),
              double(transactions) / wall, static_cast<unsigned long long>(failed));
  PrintMeasured(transactions, wall, cpu, MedianNs(roundTrips));
  return 0;
}
