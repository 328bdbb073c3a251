// Calls and loops of the script machine, beside the same programs on Duktape when `duk` is installed.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "base/number.h"
#include "script/interpreter.h"
#include "support/measure.h"

namespace apsis {
namespace {

constexpr int kRuns = 3;

// Each is valid in both languages, and leaves its answer in `result`.
struct Program {
    const char* name;
    const char* source;
    double answer;
};

constexpr Program kPrograms[] = {
    {"script.fib30",
     "function fib(n) { if (n < 2) { return n; }; return fib(n - 1) + fib(n - 2); }; result = fib(30);",
     832'040},
    {"script.loop", "result = 0; while (result < 10000000) { result += 1; };", 10'000'000},
};

// None when the answer is wrong.
std::optional<double> ownMs(const Program& program) {
    Interpreter tavi;
    const double ms = bench::wallUs([&] { tavi.doString(program.source); }) / 1000;
    return tavi.vm->global("result") == Value(program.answer) ? std::optional(ms) : std::nullopt;
}

// The peer times itself, so that starting it does not count. None when it is not installed.
std::optional<double> peerMs(const Program& program) {
    const std::string command =
        fmt::format("duk -e 'start = Date.now(); {} print(Date.now() - start);' 2>/dev/null", program.source);
    std::FILE* output = popen(command.c_str(), "r");
    if (!output) return std::nullopt;
    double ms = 0;
    const bool has_answered = std::fscanf(output, "%lf", &ms) == 1;
    pclose(output);
    return has_answered ? std::optional(ms) : std::nullopt;
}

bool reportBest(const Program& program, const char* figure,
                std::optional<double> (*measure)(const Program&)) {
    double best = kInfinity;
    for (int run = 0; run < kRuns; ++run) {
        const std::optional<double> ms = measure(program);
        if (!ms) return false;
        best = std::min(best, *ms);
    }
    bench::report(fmt::format("{}.{}", program.name, figure), best);
    return true;
}

}  // namespace
}  // namespace apsis

int main() {
    using namespace apsis;
    for (const Program& program : kPrograms) {
        if (!reportBest(program, "ms", ownMs)) {
            fmt::print(stderr, "{} gave a wrong answer\n", program.name);
            return EXIT_FAILURE;
        }
        reportBest(program, "peer_ms", peerMs);
    }
}
