// Scripts: whatever the text, it runs to its end or fails with a ScriptError.
#include "script/interpreter.h"
#include "script/script_error.h"
#include "script/trace.h"
#include "support/core_environment.h"
#include "support/target.h"

// A script may put a list into itself, which counted references never free.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

void apsis::fuzz(const std::string& input) {
    const CoreEnvironment core;
    ScriptTrace::output = [](std::string_view) {};
    Interpreter tavi;
    tavi.vm->step_limit = 1000;
    tavi.setGlobal("print", Value::function([](const Value::List&) { return Value(); }));
    try {
        tavi.doString(input);
    } catch (const ScriptError&) {
    }
}
