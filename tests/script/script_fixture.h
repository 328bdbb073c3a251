// An interpreter whose scripts can `print`, and whose trace is kept instead of written.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "script/interpreter.h"
#include "script/library.h"
#include "script/script_error.h"
#include "script/trace.h"

namespace apsis {

struct ScriptFixture {
    ScriptFixture() {
        ScriptTrace::output = [this](std::string_view line) { traced.emplace_back(line); };
        tavi.vm->step_limit = 100'000;
        tavi.setGlobal("print", Value::function([this](const Value::List& arguments) {
                           printed.push_back(joinTexts(arguments, " "));
                           return Value();
                       }));
    }
    ~ScriptFixture() { ScriptTrace::output = usual_output; }

    // The error's text, or empty when the script succeeds.
    std::string failureOf(const std::string& script) {
        try {
            tavi.doString(script);
        } catch (const ScriptError& error) {
            return error.what();
        }
        return {};
    }

    const std::function<void(std::string_view)> usual_output = ScriptTrace::output;
    Interpreter tavi;
    std::vector<std::string> printed;
    std::vector<std::string> traced;
};

}  // namespace apsis
