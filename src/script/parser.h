// Turns a script into a tree, by top-down operator precedence, and has the tree compiled. One table says what
// each token means at the start of an expression, after an operand and at the start of a statement.
// Every failure is a ScriptError, and leaves nothing behind that would change the next parse.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/code.h"
#include "script/syntax_tree.h"
#include "script/token_stream.h"

namespace apsis {

class Parser {
public:
    static constexpr std::string_view ID_END = "(end)";
    static constexpr std::string_view ID_LITERAL = "(literal)";
    static constexpr std::string_view ID_NAME = "(name)";

    Parser& parse(std::string_view src);

    // Compiles `ast`, after parsing `src` if it is given.
    Ref<Code> codegen(std::optional<std::string_view> src = {});
    std::string codegen_string() { return codegen()->toString(); }
    std::string dbg_codegen_string() { return codegen()->annotated(); }

    static std::string dump_node(const SyntaxNode& tree) { return tree.dump(); }
    std::string dump_ast() const { return dump_node(ast); }

    SyntaxNode ast = {.kind = SyntaxNode::Kind::List};
    Ref<Code> generated_code;
    bool tracing = false;

private:
    // A role gets the node made of its own token, which the parser has already passed.
    using Role = SyntaxNode (Parser::*)(SyntaxNode self);
    using InfixRole = SyntaxNode (Parser::*)(SyntaxNode self, SyntaxNode left);

    struct Symbol {
        std::string_view id;
        Role nud = nullptr;
        InfixRole led = nullptr;
        Role statement = nullptr;
        int bpow = 0;  // How tightly it binds the operand before it.
        Op op = Op::None;
    };

    class Nesting;

    // An id without an entry has no roles.
    static const Symbol& symbolOf(std::string_view id);

    // The current token.
    std::string id() const;
    const Symbol& symbol() const { return symbolOf(id()); }
    bool at(std::string_view expected) const { return id() == expected; }
    // These pass the current token and give its node.
    SyntaxNode next();
    SyntaxNode next(std::string_view expected);
    bool skip(std::string_view expected);

    std::string offending_line() const { return tokens_.offending_line(tokens_.token().from); }
    [[noreturn]] void failUnexpected() const;
    void trace(std::string_view line) const;

    // parser_expressions.cpp
    SyntaxNode expression(int rbp);
    SyntaxNode expressionsUpTo(std::string_view closer);
    SyntaxNode name(SyntaxNode self);
    SyntaxNode literal(SyntaxNode self);
    SyntaxNode constant(SyntaxNode self);
    SyntaxNode unary(SyntaxNode self);
    SyntaxNode prefixStep(SyntaxNode self);
    SyntaxNode grouping(SyntaxNode self);
    SyntaxNode listLiteral(SyntaxNode self);
    SyntaxNode objectLiteral(SyntaxNode self);
    SyntaxNode construction(SyntaxNode self);
    SyntaxNode anonymousFunction(SyntaxNode self);
    SyntaxNode awaitExpression(SyntaxNode self);
    SyntaxNode binary(SyntaxNode self, SyntaxNode left);
    SyntaxNode logical(SyntaxNode self, SyntaxNode left);
    SyntaxNode assignment(SyntaxNode self, SyntaxNode left);
    SyntaxNode postfixStep(SyntaxNode self, SyntaxNode left);
    SyntaxNode member(SyntaxNode self, SyntaxNode left);
    SyntaxNode element(SyntaxNode self, SyntaxNode left);
    SyntaxNode call(SyntaxNode self, SyntaxNode left);
    static SyntaxNode awaited(SyntaxNode self, SyntaxNode call);

    // parser_statements.cpp
    SyntaxNode statement();
    SyntaxNode statements();
    SyntaxNode body();
    SyntaxNode condition();
    SyntaxNode function(SyntaxNode self, SyntaxNode function_name);
    SyntaxNode block(SyntaxNode self);
    SyntaxNode varStatement(SyntaxNode self);
    SyntaxNode returnStatement(SyntaxNode self);
    SyntaxNode functionStatement(SyntaxNode self);
    SyntaxNode ifStatement(SyntaxNode self);
    SyntaxNode whileStatement(SyntaxNode self);
    SyntaxNode forStatement(SyntaxNode self);
    SyntaxNode awaitStatement(SyntaxNode self);

    TokenStream tokens_;
    std::vector<std::vector<std::string>> scopes_;  // The names declared in each function being parsed.
    int depth_ = 0;
    int anonymous_count_ = 0;  // Never reset: these functions are stored as globals, which outlive a script.
};

// Counts one level of the parser's recursion, which a script must not be able to drive without bound.
class Parser::Nesting {
public:
    explicit Nesting(Parser& parser);
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    ~Nesting() { --depth_; }

private:
    int& depth_;
};

}  // namespace apsis
