// Walks a syntax tree once and emits its words.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "script/code.h"
#include "script/syntax_tree.h"

namespace apsis {

class CodeGenerator {
public:
    // The node's code as a list of its own, which first makes `locals` variables of its frame.
    static Ref<Code> codegen_block(const SyntaxNode& node, const std::vector<std::string>& locals = {});

private:
    void generate(const SyntaxNode& node);
    // A name as its text and anything else as its value.
    void generateKey(const SyntaxNode& node);
    void generateCollection(const SyntaxNode& items, Op collector);
    void generateAssignment(const SyntaxNode& node);
    void generateStep(const SyntaxNode& node);
    void generateFunction(const SyntaxNode& node);
    void generateAwait(const SyntaxNode& node);
    void generateIf(const SyntaxNode& node);
    void generateLoop(const SyntaxNode& condition, const SyntaxNode& body, const SyntaxNode* step);

    void emit(Word word) { words_.push_back(std::move(word)); }
    void remit(Word word) { words_.back() = std::move(word); }
    void emit_lit(Value literal);
    // Gives the place of the jump's offset, for `aimJump`.
    std::size_t emitJump(Op jump);
    void aimJump(std::size_t offset_place, std::size_t target);
    std::size_t here() const { return words_.size(); }

    std::vector<Word> words_;
};

}  // namespace apsis
