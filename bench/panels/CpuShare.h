// The program's CPU share while it scans a controller on a serial device.
#pragma once

#include <string>

struct TCpuShareOptions {
  std::string Device;
  double Seconds = 20;
  double WarmUpSeconds = 0;  // scanning before the measure starts
  bool Ascii = true;
  int BaudIndex = 6;  // 115200 bit/s
  bool ShowWindow = true;  // off: nothing is painted, for the share of painting
};

// Runs the five windows on the device for the given time and prints the CPU share;
// returns the process exit code.
int RunCpuShare(const TCpuShareOptions& options);
