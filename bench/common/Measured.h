// The line every side-by-side master prints at the end, read by bench/side-by-side.sh,
// and the process CPU time it reports.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

// User and system CPU time of the whole process so far, in seconds.
inline double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

// Median of round trips in nanoseconds; 0 for none.
inline double MedianNs(std::vector<int64_t> ns) {
  if (ns.empty()) return 0;
  const auto mid = ns.begin() + static_cast<std::ptrdiff_t>(ns.size() / 2);
  std::nth_element(ns.begin(), mid, ns.end());
  return static_cast<double>(*mid);
}

// transactions completed in wall seconds using cpu seconds; round trip: from the request
// handed over to the last byte of its reply read.
inline void PrintMeasured(uint64_t transactions, double wall, double cpu, double roundTripNs) {
  std::printf("measured: transactions %llu, wall %.3f s, cpu %.4f s, round trip median %.1f us\n",
              static_cast<unsigned long long>(transactions), wall, cpu, roundTripNs / 1000);
  std::fflush(stdout);
}
