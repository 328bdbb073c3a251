// libFuzzer's entry point. A target includes this once and defines `fuzz`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace apsis {

void fuzz(const std::string& input);

// A broken promise is a finding, as a crash is.
inline void insist(bool holds, const std::string& complaint) {
    if (holds) return;
    std::fprintf(stderr, "%s\n", complaint.c_str());
    std::abort();
}

}  // namespace apsis

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    apsis::fuzz(std::string(data, data + size));
    return 0;
}
