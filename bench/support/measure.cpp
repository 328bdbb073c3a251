/*
 * Measures time, memory and allocations around a piece of work. Replacing the global operator new
 * makes allocations countable in any program that links this. The timing functions share elapsedUs
 * and differ in the clock, and medianUs builds on wallUs and percentile.
 */
#include "support/measure.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>
#include <string>

#include "base/number.h"

namespace {

// One counter a thread, so allocations made elsewhere during the work do not show.
thread_local std::int64_t allocation_count = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++allocation_count;
    // malloc may answer a size of zero with null, which would pass for a failure; hence at least
    // one byte.
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace apsis::bench {
namespace {

constexpr int kWarmUpRuns = 3;

double elapsedUs(clockid_t clock, const std::function<void()>& work) {
    timespec start{};
    timespec end{};
    clock_gettime(clock, &start);
    work();
    clock_gettime(clock, &end);
    // The nanosecond part may be negative: from 1.9 s to 2.1 s it is 1,000,000 - 800,000 = 200,000
    // µs.
    return static_cast<double>(end.tv_sec - start.tv_sec) * 1e6 +
           static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e3;
}

}  // namespace

void report(std::string_view name, double value) {
    fmt::print("{} {}\n", name, numberToText(roundHalfUp(value * 100) / 100));
}

double wallUs(const std::function<void()>& work) {
    return elapsedUs(CLOCK_MONOTONIC, work);
}

double cpuUs(const std::function<void()>& work) {
    return elapsedUs(CLOCK_PROCESS_CPUTIME_ID, work);
}

double medianUs(int runs, const std::function<void()>& work) {
    for (int i = 0; i < kWarmUpRuns; ++i) work();
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) samples.push_back(wallUs(work));
    return percentile(std::move(samples), 0.5);
}

double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return kNaN;
    std::sort(samples.begin(), samples.end());
    // Picks an actual sample without interpolating: of four, 0.5 × 3 + 0.5 = 2 gives the upper
    // middle one.
    return samples[toInt(fraction * static_cast<double>(samples.size() - 1) + 0.5)];
}

double residentMib(std::string_view process) {
    double total_pages = 0;
    double resident_pages = 0;
    // Counts are in pages; if the file cannot be read, the result is 0.
    std::ifstream("/proc/" + std::string(process) + "/statm") >> total_pages >> resident_pages;
    return resident_pages * static_cast<double>(getpagesize()) / (1 << 20);
}

std::int64_t allocationsIn(const std::function<void()>& work) {
    const std::int64_t before = allocation_count;
    work();
    return allocation_count - before;
}

}  // namespace apsis::bench
