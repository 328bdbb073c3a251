// The parser's place in a script, and the quotations from the script that its messages need.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/lexer.h"

namespace apsis {

class TokenStream {
public:
    TokenStream() = default;
    explicit TokenStream(std::string_view source);

    // Past the last token there is one of the type End, without a value, at the start of the text.
    const Token& token() const { return token_idx_ < tokens_.size() ? tokens_[token_idx_] : END_TOKEN; }
    void advance() { ++token_idx_; }

    std::string source_code() const;
    // The line around a position, with the line break before it.
    std::string offending_line(int near) const;
    // The token's line between its neighbours, with the token in red.
    std::string formattedSyntaxError(const Token& token) const;

private:
    static inline const Token END_TOKEN;

    // The position of the line break, or of that end of the text.
    std::size_t breakBefore(std::size_t position) const;
    std::size_t breakAfter(std::size_t position) const;
    std::string quote(std::size_t from, std::size_t to) const;

    std::u16string source_;
    std::vector<Token> tokens_;
    std::size_t token_idx_ = 0;
};

}  // namespace apsis
