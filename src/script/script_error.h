// What a script fails with, at any stage. `what()` is the text that the story player reports.
#pragma once

#include <stdexcept>
#include <string>

namespace apsis {

class ScriptError : public std::runtime_error {
public:
    static ScriptError bare(const std::string& message) { return ScriptError(message); }
    static ScriptError error(const std::string& message) { return ScriptError("Error: " + message); }
    static ScriptError syntax(const std::string& message) { return ScriptError("SyntaxError: " + message); }
    // A value was used as something that it is not.
    static ScriptError type(const std::string& message) { return ScriptError("TypeError: " + message); }

private:
    using std::runtime_error::runtime_error;
};

}  // namespace apsis
