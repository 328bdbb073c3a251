// Cuts a script into tokens. Positions count UTF-16 units.
#pragma once

#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis {

struct Token {
    enum class Type { Name, Number, String, Operator, End };

    Type type = Type::End;
    Value value;   // A string's text has its escapes resolved.
    int from = 0;  // The first unit,
    int to = 0;    // and the one after the last.
};

class Lexer {
public:
    // An operator is a character of `prefix` and the whole run of `suffix` characters after it, whether or
    // not that means anything; so "x=-1" holds the operator "=-". Throws a ScriptError for bad input.
    static std::vector<Token> tokenize(std::string_view src, std::u16string_view prefix = u"=<>!+-*&|/%^",
                                       std::u16string_view suffix = u"=<>&|+-");
};

}  // namespace apsis
