// Order statistics of benchmark samples. No samples give no figure (an empty optional), never a
// number that could pass for a measurement.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace bench {

// The q-quantile (0 to 1), interpolated between the two nearest samples; none for no samples.
inline std::optional<double> Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return std::nullopt;
  std::sort(samples.begin(), samples.end());
  const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(samples.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(at));
  const std::size_t above = std::min(below + 1, samples.size() - 1);
  const double weight = at - static_cast<double>(below);
  return samples[below] + (samples[above] - samples[below]) * weight;
}

inline std::optional<double> Median(std::vector<double> samples) {
  return Quantile(std::move(samples), 0.5);
}

inline std::optional<double> Largest(const std::vector<double>& samples) {
  if (samples.empty()) return std::nullopt;
  return *std::max_element(samples.begin(), samples.end());
}

// The mean once the largest `share` of the samples (rounded up) is left out; none for no samples.
// For readings of which a few carry time that is not the program's: on a virtual machine a second
// here and there takes 10 to 50 ms more CPU time, whatever the process does in it.
inline std::optional<double> TrimmedMean(std::vector<double> samples, double share) {
  if (samples.empty()) return std::nullopt;
  std::sort(samples.begin(), samples.end());
  const auto drop = static_cast<std::size_t>(std::ceil(std::clamp(share, 0.0, 1.0) *
                                                       static_cast<double>(samples.size())));
  const std::size_t kept = std::max<std::size_t>(1, samples.size() - std::min(drop, samples.size()));
  double sum = 0;
  for (std::size_t i = 0; i < kept; ++i) sum += samples[i];
  return sum / static_cast<double>(kept);
}

// a[i] / b[i] for each pair measured side by side (the shorter list bounds the pairs). The load of
// a shared machine drifts over a run; within a pair taken one after the other it mostly cancels.
inline std::vector<double> PairRatios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) ratios.push_back(a[i] / b[i]);
  return ratios;
}

}  // namespace bench
