/*
 * Builds the parser's tree under a height limit and turns nodes into text or script values. `add`
 * keeps `height` current as children arrive, so the recursion in `dump` and `toValue` is bounded
 * without checks of its own.
 */
#include "script/syntax_tree.h"

#include <algorithm>

#include "base/text.h"
#include "script/script_error.h"

namespace apsis {

SyntaxNode& SyntaxNode::add(SyntaxNode child) {
    // A node without children has height 1, so a child of height 400 would make this one 401 and
    // throw. The child is then not added, though `height` has already been raised.
    height = std::max(height, child.height + 1);
    if (height > kMaxHeight) throw ScriptError::syntax("Script is nested too deeply");
    children.push_back(std::move(child));
    return *this;
}

std::string SyntaxNode::toString() const {
    if (kind == Kind::Name || kind == Kind::Literal) return value.toText();
    if (id == "var" || id == "[") return dump();
    return "[object Object]";
}

std::string SyntaxNode::dump() const {
    std::vector<std::string> pieces;
    if (kind == Kind::List) {
        pieces.emplace_back("[");
        for (const SyntaxNode& child : children) {
            // The opening bracket is the first piece, so the comma is left out before the first
            // child only.
            if (pieces.size() > 1) pieces.emplace_back(",");
            pieces.push_back(child.dump());
        }
        pieces.emplace_back("]");
    } else if (children.empty()) {
        // A node without children is shown by its value alone, whatever its kind, with no
        // brackets.
        pieces.push_back(value.toText());
    } else {
        pieces = {"(", kind == Kind::Call ? "CALL" : id == "[" ? "ARRAY" : value.toText()};
        for (const SyntaxNode& child : children) pieces.push_back(child.dump());
        pieces.emplace_back(")");
    }
    return join(pieces, " ");
}

Value SyntaxNode::toValue() const {
    const Value described = Value::list();
    for (const SyntaxNode& child : children) described.push(child.toValue());
    // A list becomes a plain list, empty if it has no children. Other kinds become records, whose
    // "children" is a missing value when there are none.
    if (kind == Kind::List) return described;
    return Value::record(
        {{"id", id}, {"value", value}, {"children", children.empty() ? Value() : described}});
}

}  // namespace apsis
