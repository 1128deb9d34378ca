// Order statistics of the measured times.
#pragma once

#include <cstdint>
#include <vector>

// The q-quantile (0..1) by the nearest-rank rule; 0 for no samples.
double Quantile(std::vector<int64_t> samples, double q);
