/*
 * Walks a syntax tree and appends words for a stack machine: operands first, then the operation
 * that uses them. The generate method picks the case by node kind and recurses. Function bodies
 * and the right sides of logical operators go to codegen_block, which uses a fresh generator, so
 * their jump offsets count within their own list. Forward jumps are emitted with a placeholder and
 * aimed once their target is known.
 */
#include "script/code_generator.h"

#include <fmt/format.h>

#include "script/script_error.h"
#include "script/trace.h"

namespace apsis {

using Kind = SyntaxNode::Kind;

Ref<Code> CodeGenerator::codegen_block(const SyntaxNode& node, const std::vector<std::string>& locals) {
    CodeGenerator generator;
    // The prologue declares the locals before any of the body runs, last one first: for a and b it
    // is LIT b LOCAL LIT a LOCAL.
    for (auto local = locals.rbegin(); local != locals.rend(); ++local) {
        generator.emit_lit(*local);
        generator.emit(Op::LOCAL);
    }
    generator.generate(node);

    const auto code = make<Code>();
    code->words = std::move(generator.words_);
    return code;
}

void CodeGenerator::generate(const SyntaxNode& node) {
    const std::vector<SyntaxNode>& children = node.children;
    const auto generateChildren = [&] {
        for (const SyntaxNode& child : children) generate(child);
    };

    switch (node.kind) {
        case Kind::List: return generateChildren();
        case Kind::Literal: return emit_lit(node.value);
        // VAL takes the name from the next word, not from the stack, so no LIT goes before it.
        case Kind::Name: emit(Op::VAL); return emit(node.value);
        case Kind::Unary:
        case Kind::Binary: generateChildren(); return emit(node.op);
        case Kind::Logical:
            generate(children[0]);
            // The right side is pushed as code, not run, so the operation can decide from the left
            // value: a && b becomes VAL a LIT [ VAL b ] AND.
            emit_lit(codegen_block(children[1]));
            return emit(node.op);
        case Kind::Assignment: return generateAssignment(node);
        case Kind::Step: return generateStep(node);
        case Kind::Member:
            generate(children[0]);
            generateKey(children[1]);
            return emit(Op::GETINDEX);
        case Kind::Element: generateChildren(); return emit(Op::GETINDEX);
        case Kind::Call:
            generate(children[0]);
            // The arguments become one list above the callee: f(1) is VAL f MARK LIT 1 ARRAY CALL.
            generateCollection(children[1], Op::ARRAY);
            return emit(Op::CALL);
        case Kind::New:
            generateKey(children[0]);
            generateCollection(children[1], Op::ARRAY);
            return emit(Op::NATIVE_NEW);
        case Kind::Array: return generateCollection(children[0], Op::ARRAY);
        case Kind::Hash: return generateCollection(children[0], Op::HASH);
        case Kind::Function: return generateFunction(node);
        case Kind::Await: return generateAwait(node);
        case Kind::Var:
            // Declaring is the work of the function's prologue.
            for (const SyntaxNode& entry : children) generateKey(entry);
            return;
        case Kind::Return:
            if (children.empty()) ScriptTrace::write("empty node reached");
            generateChildren();
            return emit(Op::RETURN);
        case Kind::If: return generateIf(node);
        case Kind::While: return generateLoop(children[0], children[1], nullptr);
        // The children are start, condition, step and body; the step is handed over separately
        // because it runs after the body.
        case Kind::For: generate(children[0]); return generateLoop(children[1], children[3], &children[2]);
        case Kind::None: break;
    }
    throw ScriptError::syntax(
        fmt::format("No Codegen for {}#{}={}", node.toString(), node.id, node.value.toText()));
}

// A plain name becomes its own text instead of a variable's value: the b of a.b, a parameter, or
// the target of PUT. Other nodes are generated as usual.
void CodeGenerator::generateKey(const SyntaxNode& node) {
    if (node.kind == Kind::Name) {
        emit_lit(node.value);
    } else {
        generate(node);
    }
}

// MARK goes first so that the collector can tell how many values are its own, however many the
// items push.
void CodeGenerator::generateCollection(const SyntaxNode& items, Op collector) {
    emit(Op::MARK);
    generate(items);
    emit(collector);
}

// A compound assignment reads the target first: a += 2 becomes VAL a LIT 2 ADD LIT a PUT. The
// value must lie below the name, or below the object and key, as the storing operations expect.
void CodeGenerator::generateAssignment(const SyntaxNode& node) {
    const SyntaxNode& target = node.children[0];
    const bool is_compound = node.op != Op::None;
    if (is_compound) generate(target);
    generate(node.children[1]);
    if (is_compound) emit(node.op);

    generateKey(target);
    if (target.kind == Kind::Name) {
        emit(Op::PUT);
    } else {
        // Generated as a read, the target ends in GETINDEX, but storing needs its object and key
        // still on the stack.
        remit(Op::PUTINDEX);
    }
}

// The copy left on the stack is the expression's result. With i at 5, i++ copies before adding and
// leaves 5, while ++i copies after and leaves 6; PUT stores 6 either way.
void CodeGenerator::generateStep(const SyntaxNode& node) {
    const SyntaxNode& variable = node.children[0];
    generate(variable);
    if (!node.isPrefix) emit(Op::DUP);
    emit_lit(1);
    emit(node.op);
    if (node.isPrefix) emit(Op::DUP);
    generateKey(variable);
    emit(Op::PUT);
}

void CodeGenerator::generateFunction(const SyntaxNode& node) {
    generateKey(node.children[0]);
    emit(Op::MARK);
    for (const SyntaxNode& parameter : node.children[1].children) generateKey(parameter);
    emit(Op::ARRAY);
    emit_lit(codegen_block(node.children[2], node.scope));
    emit(Op::CLOSURE);
    // CLOSURE leaves the function on the stack, which a declaration has no use for.
    if (node.isStatement) emit(Op::DROP);
}

void CodeGenerator::generateAwait(const SyntaxNode& node) {
    // Clearing to a mark works whether or not the awaited result left a value, where a DROP would
    // need exactly one.
    if (node.isStatement) emit(Op::MARK);
    generate(node.children[0]);
    emit(Op::AWAIT);
    if (node.isStatement) emit(Op::CLEARTOMARK);
}

void CodeGenerator::generateIf(const SyntaxNode& node) {
    generate(node.children[0]);
    std::size_t to_end = emitJump(Op::JUMPFALSE);
    generate(node.children[1]);
    if (node.children.size() > 2) {
        // The JUMP that ends the first branch is emitted before here() is read, so a false
        // condition lands just past it, on the else branch. From then on to_end refers to that
        // JUMP.
        const std::size_t to_else = std::exchange(to_end, emitJump(Op::JUMP));
        aimJump(to_else, here());
        generate(node.children[2]);
    }
    aimJump(to_end, here());
}

// The condition is generated inside the loop, so each round tests it anew. With a two-word
// condition and body, the words number 8: JUMPFALSE holds 4 to go from word 4 to 8, and the
// closing JUMP holds -8 to return to 0.
void CodeGenerator::generateLoop(const SyntaxNode& condition, const SyntaxNode& body,
                                 const SyntaxNode* step) {
    const std::size_t start = here();
    generate(condition);
    const std::size_t to_end = emitJump(Op::JUMPFALSE);
    generate(body);
    if (step) generate(*step);
    aimJump(emitJump(Op::JUMP), start);
    aimJump(to_end, here());
}

void CodeGenerator::emit_lit(Value literal) {
    emit(Op::LIT);
    emit(std::move(literal));
}

// Returns the index of the placeholder operand, not of the jump, for aimJump to fill in.
std::size_t CodeGenerator::emitJump(Op jump) {
    emit(jump);
    emit(Value(0));
    return here() - 1;
}

void CodeGenerator::aimJump(std::size_t offset_place, std::size_t target) {
    // Offsets count from the word after the operand. Converting before subtracting lets a backward
    // jump be negative, where unsigned values would wrap. Only the value changes; name and op
    // already suit a number.
    words_[offset_place].value = static_cast<double>(target) - static_cast<double>(offset_place + 1);
}

}  // namespace apsis
