// JSON in and out. Keys keep their order, and "/" and non-ASCII text are written as they are.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis {

// Deeper nesting is refused both ways, which also catches a record that contains itself.
inline constexpr int kMaxJsonDepth = 128;

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws a JsonError that names the line and column.
Value parseJson(std::string_view text);
std::optional<Value> tryParseJson(std::string_view text);

// `indent` blanks a level, or one line for 0. Missing fields and functions are left out of records and
// are null elsewhere, as are NaN and the infinities; objects are "{}". Throws JsonError when too deep.
std::string toJson(const Value& value, int indent = 0);

}  // namespace apsis
