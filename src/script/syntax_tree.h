// What the parser makes of a script and the code generator walks.
#pragma once

#include <string>
#include <vector>

#include "base/value.h"
#include "script/code.h"

namespace apsis {

struct SyntaxNode {
    // With the children that each has.
    enum class Kind {
        None,        // no meaning: the parser never leaves one in a tree
        List,        // any number: statements, arguments, parameters
        Name,        //
        Literal,     //
        Unary,       // operand
        Binary,      // left, right
        Logical,     // left, right
        Assignment,  // target, value; with an `op`, the compound form
        Step,        // name; "++" and "--"
        Member,      // object, key
        Element,     // object, index
        Call,        // callee, arguments
        New,         // class name, arguments
        Array,       // items
        Hash,        // a list of keys and values in turn
        Function,    // name, parameters, body
        Await,       // call
        Var,         // entries
        Return,      // the value, if any
        If,          // condition, body, and the else-part, if any
        While,       // condition, body
        For,         // start, condition, step, body
    };

    // No tree is deeper than this, so whatever walks one may recurse.
    static constexpr int kMaxHeight = 400;

    // Throws a ScriptError when the tree would grow too deep.
    SyntaxNode& add(SyntaxNode child);

    // How messages name the node.
    std::string toString() const;
    // As nested brackets: "( = x ( + 1 2 ) )".
    std::string dump() const;
    // As records, for the trace.
    Value toValue() const;

    Kind kind = Kind::None;
    std::string id;  // Of the token that it came from, as are `value` and `from`.
    Value value;
    int from = 0;
    Op op = Op::None;
    std::vector<SyntaxNode> children;
    int height = 1;
    bool isPrefix = false;           // Of a step.
    bool isStatement = false;        // Of an await or a function.
    std::vector<std::string> scope;  // Of a function: the names that its body declares.
};

}  // namespace apsis
