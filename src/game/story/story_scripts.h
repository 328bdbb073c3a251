// The one interpreter that all of a story's scripts share, and what of the game they can reach. Callers reach
// these through `GameComix_v2`.
#pragma once

#include <string>

#include "base/value.h"

namespace apsis {

class Interpreter;

class StoryScripts {
public:
    // Set in the core state of the call that made the interpreter: that caller runs the bootstrap script.
    static constexpr const char* kNeedsBootstrapKey = "_tavi_need_bootrap";
    // The label that ends a talk.
    static constexpr const char* kExitLabel = "exitChapter";

    // Binds the script functions to these records until the next call. The core state keeps the other three
    // as "_user_state", "_story_state" and "_chap_state"; for one that is not given, it supplies its own.
    static Interpreter& getTavi(Value core_state, const Value& user_state = {}, const Value& story_state = {},
                                const Value& chap_state = {});

    // A script that fails is reported as a fatal error, and the call returns as usual.
    static void executeTavi(const Value& core_state, Interpreter& tavi, const std::string& script);
};

}  // namespace apsis
