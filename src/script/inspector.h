// Renders and compares values for whoever debugs a script.
#pragma once

#include <string>
#include <vector>

#include "base/value.h"

namespace apsis {

class Node;

struct InspectOptions {
    bool ansi = false;       // A colour for each level.
    bool multiline = false;  // A line for each entry.
    std::string separator = ", ";
};

class Inspector {
public:
    // Safe at any depth. A list or record that is met a second time reads "*recursion*".
    static std::string inspect(const Value& obj, const InspectOptions& opts = {});
    static std::string jsonify(const Value& obj) { return inspect(obj); }

    static std::vector<std::string> keys(const Value& o);
    static std::string keys_str(const Value& o);

    // A line for each node of the tree.
    static std::string inspectDisplayObject(const Node& dob);

    // Whether `value` has every key of the pattern, at any depth, with a loosely equal value.
    static bool structureContains(const Value& value, const Value& pattern);
    static bool structureMatch(const Value& a, const Value& b) {
        return structureContains(a, b) && structureContains(b, a);
    }
};

}  // namespace apsis
