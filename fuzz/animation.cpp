// The reader of the animation language.
#include "anim/vfl.h"
#include "support/core_environment.h"
#include "support/target.h"

// Splits and reads every input twice, with relative and then absolute options, within one core
// environment made for that input.
void apsis::fuzz(const std::string& input) {
    const CoreEnvironment core;
    for (const bool absolute : {false, true}) {
        VflOptions options = {.absolute = absolute};
        const std::vector<std::string> tokens = splitVfl(input, options);
        readVfl(tokens, options, 1);
    }
}
