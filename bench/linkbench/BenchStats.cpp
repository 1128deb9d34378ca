/*
 * Picks one order statistic by partial selection, without a full sort.
 */
#include "BenchStats.h"

#include <algorithm>
#include <cmath>

double Quantile(std::vector<int64_t> samples, double q) {
  if (samples.empty()) return 0;
  const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(samples.size())));
  // Five samples at q 0.5: rank 3, index 2; rank 0 becomes 1.
  const size_t index = std::clamp<size_t>(rank, 1, samples.size()) - 1;
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return static_cast<double>(samples[index]);
}
