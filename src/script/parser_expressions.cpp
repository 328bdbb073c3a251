/*
 * Parses expressions by comparing binding powers. expression() lets the first token's prefix role
 * make a left operand, then hands that operand to one infix role after another while the next
 * token binds tighter than the caller's rbp. The roles call expression() again for their own
 * operands and return a node that becomes the new left operand. A role starts with its own token
 * already passed, and one that opens a bracket must also pass the closing one.
 */
#include <fmt/format.h>

#include <algorithm>

#include "script/parser.h"
#include "script/script_error.h"

namespace apsis {
namespace {

using Kind = SyntaxNode::Kind;

// Turns the node of the token itself into the result, keeping its value, position and op. Children
// are added in argument order, and that order matters: varStatement() reads children[0] of an
// assignment as its target.
template <class... Children>
SyntaxNode build(Kind kind, SyntaxNode self, Children... children) {
    self.kind = kind;
    (self.add(std::move(children)), ...);
    return self;
}

}  // namespace

SyntaxNode Parser::expression(int rbp) {
    const Nesting nesting(*this);
    // Looked up before next() moves on, since symbol() describes the current token. A token that
    // cannot begin an expression is thus still current when failUnexpected() reports it.
    const Role nud = symbol().nud;
    if (!nud) failUnexpected();

    SyntaxNode left = (this->*nud)(next());
    // In "2 * 3 + 4" the operand of "*" is read with rbp 130; "+" has only 120, so that call
    // returns 3, and the finished product becomes the left operand of "+".
    while (rbp < symbol().bpow) {
        const InfixRole led = symbol().led;
        SyntaxNode self = next();
        // Reached by tokens that have a binding power but only a prefix role, such as the "!" in
        // "a ! b".
        if (!led) throw ScriptError::syntax(self.toString() + "has no led in " + tokens_.source_code());
        left = (this->*led)(std::move(self), std::move(left));
    }
    if (tracing) trace(left.dump());
    return left;
}

// Passes the closer as well. A closer right away gives an empty list, but after a comma another
// expression must follow, so "f(a,)" fails.
SyntaxNode Parser::expressionsUpTo(std::string_view closer) {
    SyntaxNode list = {.kind = Kind::List};
    if (!at(closer)) {
        do {
            list.add(expression(0));
        } while (skip(","));
    }
    next(closer);
    return list;
}

SyntaxNode Parser::name(SyntaxNode self) {
    return build(Kind::Name, std::move(self));
}

SyntaxNode Parser::literal(SyntaxNode self) {
    return build(Kind::Literal, std::move(self));
}

SyntaxNode Parser::constant(SyntaxNode self) {
    // Replaces the text of the word with a boolean, so that from here on it is an ordinary
    // literal.
    self.value = self.id == "true";
    return literal(std::move(self));
}

// The operand is the whole rest of the expression, so "-1 + 2" is -3. Stories are written to that.
SyntaxNode Parser::unary(SyntaxNode self) {
    // The table gives "-" the op of its infix role, SUB, which would be wrong for a single
    // operand.
    self.op = self.id == "!" ? Op::NOT : Op::NEG;
    return build(Kind::Unary, std::move(self), expression(0));
}

SyntaxNode Parser::prefixStep(SyntaxNode self) {
    if (!at(ID_NAME)) throw ScriptError::error("Expected ID_NAME after ++ operator");
    self.isPrefix = true;
    return build(Kind::Step, std::move(self), name(next()));
}

// Returns the inner node itself, so parentheses leave no trace in the tree and "(a) = 1" still has
// a Name as its target.
SyntaxNode Parser::grouping(SyntaxNode) {
    SyntaxNode inner = expression(0);
    next(")");
    return inner;
}

SyntaxNode Parser::listLiteral(SyntaxNode self) {
    return build(Kind::Array, std::move(self), expressionsUpTo("]"));
}

SyntaxNode Parser::objectLiteral(SyntaxNode self) {
    std::vector<std::pair<std::string, SyntaxNode>> fields;
    do {
        const std::string key = next().value.toText();
        next(":");
        // The last of several equal keys wins and takes the later place: {a: 1, b: 2, a: 3} keeps
        // b, then a with 3.
        std::erase_if(fields, [&key](const auto& field) { return field.first == key; });
        fields.emplace_back(key, expression(0));
    } while (skip(","));
    next("}");

    SyntaxNode pairs = {.kind = Kind::List};
    for (auto& [key, value] : fields) pairs.add({.kind = Kind::Literal, .value = key}).add(std::move(value));
    return build(Kind::Hash, std::move(self), std::move(pairs));
}

SyntaxNode Parser::construction(SyntaxNode self) {
    if (!at(ID_NAME)) {
        throw ScriptError::bare(fmt::format("Expected name after new operator, got {} in: {}",
                                            tokens_.token().value.toText(), offending_line()));
    }
    self.add(name(next()));
    // The parenthesis is passed here and not by call(), so the arguments belong to the New node.
    // Only a single name may stand before it.
    next("(");
    return build(Kind::New, std::move(self), expressionsUpTo(")"));
}

SyntaxNode Parser::anonymousFunction(SyntaxNode self) {
    return function(std::move(self),
                    {.kind = Kind::Name, .value = fmt::format("anon{}", anonymous_count_++)});
}

SyntaxNode Parser::awaitExpression(SyntaxNode self) {
    // Takes the whole rest of the expression, so "await f() + 1" yields a Binary node, which
    // awaited() refuses.
    return awaited(std::move(self), expression(0));
}

SyntaxNode Parser::awaited(SyntaxNode self, SyntaxNode call) {
    if (call.kind != Kind::Call) throw ScriptError::bare("Expected function call after await");
    return build(Kind::Await, std::move(self), std::move(call));
}

SyntaxNode Parser::binary(SyntaxNode self, SyntaxNode left) {
    // Passing its own power groups equal operators to the left: in "5 - 3 - 1" the operand after
    // the first "-" ends at the second, as 120 is not below 120.
    SyntaxNode right = expression(symbolOf(self.id).bpow);
    return build(Kind::Binary, std::move(self), std::move(left), std::move(right));
}

SyntaxNode Parser::logical(SyntaxNode self, SyntaxNode left) {
    // Only the kind of the Binary node changes; its op and its two children stay.
    return build(Kind::Logical, binary(std::move(self), std::move(left)));
}

SyntaxNode Parser::member(SyntaxNode self, SyntaxNode left) {
    // The right side is read at 160, the power of "(" and "[" as well, so "a.b(1)" calls the
    // member a.b.
    return build(Kind::Member, binary(std::move(self), std::move(left)));
}

SyntaxNode Parser::assignment(SyntaxNode self, SyntaxNode left) {
    if (left.kind != Kind::Name && left.kind != Kind::Member && left.kind != Kind::Element) {
        throw ScriptError::syntax("Invalid assignment target in " + tokens_.offending_line(self.from));
    }
    // One less than its own power makes it associate to the right.
    SyntaxNode value = expression(symbolOf(self.id).bpow - 1);
    // The op tells the forms apart: None for "=", ADD for "+=".
    return build(Kind::Assignment, std::move(self), std::move(left), std::move(value));
}

SyntaxNode Parser::postfixStep(SyntaxNode self, SyntaxNode left) {
    if (left.kind != Kind::Name) {
        throw ScriptError::syntax(
            fmt::format("Expected a name before {} in {}", self.id, tokens_.offending_line(self.from)));
    }
    return build(Kind::Step, std::move(self), std::move(left));
}

SyntaxNode Parser::element(SyntaxNode self, SyntaxNode left) {
    SyntaxNode index = expression(0);
    next("]");
    return build(Kind::Element, std::move(self), std::move(left), std::move(index));
}

SyntaxNode Parser::call(SyntaxNode self, SyntaxNode left) {
    return build(Kind::Call, std::move(self), std::move(left), expressionsUpTo(")"));
}

}  // namespace apsis
