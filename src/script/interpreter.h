// Tavi, the story's script language (see docs/story.md): compiles a script's text and runs it.
//
//     Interpreter tavi;
//     tavi.setGlobal("state", state).doString("state.trust += 1;");
#pragma once

#include <string_view>

#include "script/parser.h"
#include "script/vm.h"

namespace apsis {

class Interpreter {
public:
    explicit Interpreter(std::string_view bootScript = {}) { doString(bootScript); }

    // Returns when the script ends, halts or awaits. Every failure is thrown, a host function's too; what the
    // script had stored by then stands.
    void doString(std::string_view script) {
        if (!script.empty()) load(script).run();
    }

    Interpreter& load(std::string_view script);
    Interpreter& run();
    Interpreter& pushDict(Value dict);
    Interpreter& setGlobal(std::string_view key, Value value);
    Interpreter& setGlobals(const Value& record);
    void verbose();

    const Ref<VM> vm = make<VM>();
    Parser parser;
};

}  // namespace apsis
