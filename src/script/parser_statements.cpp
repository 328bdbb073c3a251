/*
 * Parses statements, from the top level down to the bodies of functions and loops. statement()
 * picks the role of the first token or falls back to an expression, and statements() repeats it up
 * to a "}" or the end. Names declared on the way collect in scopes_.back(); function() opens a
 * list for its body and moves it onto the finished node. Statements such as if, while and for take
 * a ";" after their closing brace, while a plain block takes none.
 */
#include <fmt/format.h>

#include "script/parser.h"
#include "script/script_error.h"

namespace apsis {

using Kind = SyntaxNode::Kind;

SyntaxNode Parser::statement() {
    const Nesting nesting(*this);
    if (const Role role = symbol().statement) return (this->*role)(next());

    // Kept for the error message, because the current token has moved on once the expression is
    // read.
    const int start = tokens_.token().from;
    SyntaxNode node = expression(0);
    // A step is neither of these, so "i++;" cannot stand alone, though the header of a for accepts
    // it.
    if (node.kind != Kind::Assignment && node.kind != Kind::Call) {
        throw ScriptError::error("invalid expression statement :" + tokens_.offending_line(start));
    }
    next(";");
    return node;
}

// A "}" ends the list at the top level too, and whatever follows it there is ignored.
SyntaxNode Parser::statements() {
    SyntaxNode list = {.kind = Kind::List};
    while (!at("}") && !at(ID_END)) list.add(statement());
    return list;
}

SyntaxNode Parser::block(SyntaxNode) {
    SyntaxNode list = statements();
    next("}");
    return list;
}

SyntaxNode Parser::body() {
    return block(next("{"));
}

SyntaxNode Parser::condition() {
    // grouping() expects its "(" to be passed already and takes the ")" itself.
    return grouping(next("("));
}

SyntaxNode Parser::function(SyntaxNode self, SyntaxNode function_name) {
    SyntaxNode parameters = {.kind = Kind::List};
    next("(");
    if (!at(")")) {
        do {
            parameters.add(name(next(ID_NAME)));
        } while (skip(","));
    }
    next(")");

    self.kind = Kind::Function;
    // Must be open before body() runs, so that declarations inside land here and not in the
    // enclosing function. Parameters stay in their own child list and are not added.
    scopes_.emplace_back();
    self.add(std::move(function_name)).add(std::move(parameters)).add(body());
    self.scope = std::move(scopes_.back());
    scopes_.pop_back();
    return self;
}

SyntaxNode Parser::functionStatement(SyntaxNode self) {
    const Token& token = tokens_.token();
    if (token.type != Token::Type::Name) {
        throw ScriptError::bare(
            fmt::format("Invalid function name '{}' on line: {}", token.value.toText(), offending_line()));
    }
    // Belongs to the enclosing function, whose list is still on top. The text is read before
    // next() passes the token.
    scopes_.back().push_back(token.value.text());
    self.isStatement = true;
    SyntaxNode declaration = function(std::move(self), name(next()));
    next(";");
    return declaration;
}

SyntaxNode Parser::varStatement(SyntaxNode self) {
    self.kind = Kind::Var;
    do {
        SyntaxNode entry = expression(0);
        // "var a = 1, b" gives an Assignment whose first child is the name, then a plain Name.
        // With "+=" the entry itself is checked, and refused.
        const SyntaxNode& declared = entry.id == "=" ? entry.children[0] : entry;
        if (declared.kind != Kind::Name) {
            throw ScriptError::error(fmt::format("Unexpected intializer {} in var statement :{}",
                                                 entry.toString(), tokens_.offending_line(self.from)));
        }
        // `declared` refers into `entry`, so it must be used before the entry is moved away.
        scopes_.back().push_back(declared.value.text());
        self.add(std::move(entry));
    } while (skip(","));
    next(";");
    return self;
}

SyntaxNode Parser::returnStatement(SyntaxNode self) {
    self.kind = Kind::Return;
    if (!at(";")) self.add(expression(0));
    next(";");
    return self;
}

// An else-if is a statement with a ";" of its own, so a chain ends with one ";" for each "if".
SyntaxNode Parser::ifStatement(SyntaxNode self) {
    self.kind = Kind::If;
    self.add(condition()).add(body());
    // "else" has no entry in the symbol table and has to be recognized by its text.
    if (at(ID_NAME) && tokens_.token().value.text() == "else") {
        next();
        self.add(at("if") ? statement() : body());
    }
    next(";");
    return self;
}

SyntaxNode Parser::whileStatement(SyntaxNode self) {
    self.kind = Kind::While;
    self.add(condition()).add(body());
    next(";");
    return self;
}

SyntaxNode Parser::forStatement(SyntaxNode self) {
    self.kind = Kind::For;
    next("(");
    for (const std::string_view closer : {";", ";", ")"}) {
        // Each of the three parts must be an expression: an empty one fails, and so does one that
        // begins with "var".
        self.add(expression(0));
        next(closer);
    }
    self.add(body());
    next(";");
    return self;
}

SyntaxNode Parser::awaitStatement(SyntaxNode self) {
    self.isStatement = true;
    // statement() already passes the ";". It also lets an assignment through, which awaited() then
    // refuses.
    return awaited(std::move(self), statement());
}

}  // namespace apsis
