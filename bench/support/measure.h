// Timing and allocation counting for the benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace apsis::bench {

void report(std::string_view name, double value);

double wallUs(const std::function<void()>& work);
// Over all threads, so a software rasteriser's share counts.
double cpuUs(const std::function<void()>& work);
// The median wall time of `runs` calls, after a few to warm up.
double medianUs(int runs, const std::function<void()>& work);
// `fraction` 0.5 is the median.
double percentile(std::vector<double> samples, double fraction);

// The memory of a process that is resident now, by its folder under /proc: "self" is this one.
double residentMib(std::string_view process = "self");

// Calls of operator new that this thread makes during `work`.
std::int64_t allocationsIn(const std::function<void()>& work);

}  // namespace apsis::bench
