// Filling what a caller's options leave open from a table of defaults, field by field. An option that is set
// wins; a table of named entries gains the defaults' entries that it lacks.
//
//     inheritFields(format, defaults, &ButtonOptions::font, &ButtonOptions::color);
#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/value.h"

namespace apsis {

template <class T>
void inherit(std::optional<T>& option, const std::optional<T>& fallback) {
    if (!option) option = fallback;
}

inline void inherit(Value& option, const Value& fallback) {
    option = option.valueOr(fallback);
}

template <class T>
void inherit(std::map<std::string, T>& table, const std::map<std::string, T>& fallback) {
    table.insert(fallback.begin(), fallback.end());
}

template <class Options, class... Fields>
void inheritFields(Options& options, const Options& defaults, Fields... fields) {
    (inherit(options.*fields, defaults.*fields), ...);
}

}  // namespace apsis
