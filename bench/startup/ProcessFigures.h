// Figures of the running process from /proc: its age and its memory.
#pragma once

#include <cstdint>

// Milliseconds since the process was started (the kernel's start time, 10 ms steps).
double ProcessAgeMs();
// Resident memory now and at its peak, in kilobytes.
int64_t ResidentKb();
int64_t PeakResidentKb();
