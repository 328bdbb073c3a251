/*
 * Holds the table of token roles, the helpers that read and pass tokens, and the entry points of
 * the parser. parse() loads the tokens, starts a fresh list of declared names and fills `ast`,
 * which codegen() then hands to the code generator. The parsing methods ask symbol() what the
 * current token means and use next() or skip() to move on, so the table decides which method runs.
 * Failures are thrown as ScriptError and unwind through the Nesting guards, which bring depth_
 * back.
 */
#include "script/parser.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/json.h"
#include "script/code_generator.h"
#include "script/script_error.h"
#include "script/trace.h"

namespace apsis {
namespace {

// Counts calls of expression() and statement() together, so an expression inside a statement
// already takes two levels.
constexpr int kMaxDepth = 200;
constexpr int kTraceIndent = 4;
constexpr int kMaxTraceIndent = 36;

// Tracing must not change what a script does, and a tree may be deeper than JSON is allowed to be.
std::string describe(const SyntaxNode& tree) {
    return 2 * tree.height < kMaxJsonDepth ? toJson(tree.toValue()) : tree.dump();
}

}  // namespace

// The table is static, so the returned reference stays valid. An id without an entry, such as ")"
// or ";", gets a binding power of 0, and that is what ends the loop in expression(): no caller
// passes an rbp below 0.
const Parser::Symbol& Parser::symbolOf(std::string_view id) {
    using P = Parser;
    // A compound assignment binds like "*". Stories are written to that, so it stays.
    // clang-format off
    static constexpr Symbol symtab[] = {
        // id         prefix                 infix            statement              bpow  op
        {ID_NAME,    &P::name},
        {ID_LITERAL, &P::literal},
        {"true",     &P::constant},
        {"false",    &P::constant},
        {"=",        nullptr,               &P::assignment,  nullptr,                20},
        {"||",       nullptr,               &P::logical,     nullptr,                40,  Op::OR},
        {"&&",       nullptr,               &P::logical,     nullptr,                50,  Op::AND},
        {"==",       nullptr,               &P::binary,      nullptr,                90,  Op::EQL},
        {"!=",       nullptr,               &P::binary,      nullptr,                90,  Op::NEQL},
        {"<",        nullptr,               &P::binary,      nullptr,               100,  Op::LT},
        {"<=",       nullptr,               &P::binary,      nullptr,               100,  Op::LTE},
        {">",        nullptr,               &P::binary,      nullptr,               100,  Op::GT},
        {">=",       nullptr,               &P::binary,      nullptr,               100,  Op::GTE},
        {"+",        nullptr,               &P::binary,      nullptr,               120,  Op::ADD},
        {"-",        &P::unary,             &P::binary,      nullptr,               120,  Op::SUB},
        {"*",        nullptr,               &P::binary,      nullptr,               130,  Op::MUL},
        {"/",        nullptr,               &P::binary,      nullptr,               130,  Op::DIV},
        {"%",        nullptr,               &P::binary,      nullptr,               130,  Op::MOD},
        {"+=",       nullptr,               &P::assignment,  nullptr,               130,  Op::ADD},
        {"-=",       nullptr,               &P::assignment,  nullptr,               130,  Op::SUB},
        {"*=",       nullptr,               &P::assignment,  nullptr,               130,  Op::MUL},
        {"/=",       nullptr,               &P::assignment,  nullptr,               130,  Op::DIV},
        {"%=",       nullptr,               &P::assignment,  nullptr,               130,  Op::MOD},
        {"++",       &P::prefixStep,        &P::postfixStep, nullptr,               140,  Op::ADD},
        {"--",       &P::prefixStep,        &P::postfixStep, nullptr,               140,  Op::SUB},
        {"!",        &P::unary,             nullptr,         nullptr,               140},
        {".",        nullptr,               &P::member,      nullptr,               160},
        {"(",        &P::grouping,          &P::call,        nullptr,               160},
        {"[",        &P::listLiteral,       &P::element,     nullptr,               160},
        {"new",      &P::construction,      nullptr,         nullptr,               160},
        {"{",        &P::objectLiteral,     nullptr,         &P::block},
        {"function", &P::anonymousFunction, nullptr,         &P::functionStatement},
        {"await",    &P::awaitExpression,   nullptr,         &P::awaitStatement},
        {"var",      nullptr,               nullptr,         &P::varStatement},
        {"return",   nullptr,               nullptr,         &P::returnStatement},
        {"if",       nullptr,               nullptr,         &P::ifStatement},
        {"while",    nullptr,               nullptr,         &P::whileStatement},
        {"for",      nullptr,               nullptr,         &P::forStatement},
    };
    // clang-format on
    static constexpr Symbol no_roles;

    for (const Symbol& symbol : symtab) {
        if (symbol.id == id) return symbol;
    }
    // The empty id of this entry is how id() tells an ordinary name from a word of the language.
    return no_roles;
}

Parser& Parser::parse(std::string_view src) {
    tokens_ = TokenStream(src);
    // The list at the bottom takes the names declared outside functions, so scopes_.back() is
    // valid throughout the parse. Replacing the whole stack also drops the lists that a failed
    // parse left behind.
    scopes_.assign(1, {});
    // When this throws, `ast` still holds the earlier tree.
    ast = statements();
    return *this;
}

Ref<Code> Parser::codegen(std::optional<std::string_view> src) {
    // Without a source the present tree is compiled again, which is what codegen_string() does on
    // each call.
    if (src) parse(*src);
    // trace() tests the flag too, but its argument would be built first, and describing a whole
    // tree is costly.
    if (tracing) trace("##### CODE GENERATION ####\n" + describe(ast));
    generated_code = CodeGenerator::codegen_block(ast);
    if (tracing) trace("## GENERATED: " + generated_code->toString());
    return generated_code;
}

// Gives the key under which the current token is looked up. Numbers and strings share ID_LITERAL,
// so a string that reads "if" is never taken for the keyword.
std::string Parser::id() const {
    const Token& token = tokens_.token();
    switch (token.type) {
        case Token::Type::End: return std::string(ID_END);
        case Token::Type::Number:
        case Token::Type::String: return std::string(ID_LITERAL);
        case Token::Type::Name:
            // "while" has an entry and keeps its own text as id, whereas "count" becomes ID_NAME.
            // "else" has no entry either, so it too arrives as a name.
            if (symbolOf(token.value.text()).id.empty()) return std::string(ID_NAME);
            break;
        case Token::Type::Operator: break;
    }
    return token.value.text();
}

SyntaxNode Parser::next() {
    // The node has to be complete before advance(), since id(), symbol() and the token's value and
    // position all describe the current token.
    SyntaxNode node = {
        .id = id(), .value = tokens_.token().value, .from = tokens_.token().from, .op = symbol().op};
    tokens_.advance();
    return node;
}

// Passes the current token only if it is the expected one; otherwise it throws with the token
// still current, so that the message can quote its line.
SyntaxNode Parser::next(std::string_view expected) {
    if (at(expected)) return next();

    const Value& value = tokens_.token().value;
    trace(fmt::format(R"(Parser::next expected to be on "{}" but was on "{}")", expected,
                      value.textOr("*END*")));
    if (expected == ";") throw ScriptError::error("missing a semicolon near " + offending_line());
    throw ScriptError::error(
        fmt::format("unexpected token, id: `{} value: `{}' in next()", id(), value.toText()));
}

// Leaves a token that does not match in place, which lets callers use this as the condition of a
// loop over a comma-separated list.
bool Parser::skip(std::string_view expected) {
    if (!at(expected)) return false;
    tokens_.advance();
    return true;
}

void Parser::failUnexpected() const {
    const Token& token = tokens_.token();
    // The end of the script gets a default Value in place of character offsets.
    const auto position = [&token](int index) { return token.type == Token::Type::End ? Value() : index; };
    // Written directly rather than through trace(), so it does not depend on `tracing`.
    ScriptTrace::write(tokens_.formattedSyntaxError(token));
    throw ScriptError::syntax(fmt::format("Unexpected {} token:  ``{}'' at char:{}-{} || line: {}", id(),
                                          token.value.toText(), position(token.from).toText(),
                                          position(token.to).toText(), offending_line()));
}

void Parser::trace(std::string_view line) const {
    if (!tracing) return;
    // Pads an empty string to the wanted width: depth 5 gives 20 spaces, and from depth 9 on the
    // indent stays at 36.
    ScriptTrace::write(
        fmt::format("[Parser] {:{}}{}", "", std::min(depth_ * kTraceIndent, kMaxTraceIndent), line));
}

Parser::Nesting::Nesting(Parser& parser) : depth_(parser.depth_) {
    // Tested before the increment, because a constructor that throws gets no destructor call and
    // the level would never be given back. Depths 0 to 199 pass, so 200 levels may be open at once
    // and the next one fails.
    if (depth_ >= kMaxDepth) throw ScriptError::syntax("Script is nested too deeply");
    ++depth_;
}

}  // namespace apsis
