/*
 * Gives the less-used half of a frame: looking back one word, running off the end, and telling the
 * frame's own closures from outside holders when it is left.
 */
#include "script/stack_frame.h"

namespace apsis {
namespace {

const Word& nop() {
    static const Word word(Op::NOP);
    return word;
}

}  // namespace

const Word& StackFrame::prev_word() const {
    // The upper bound also matters, since a jump may leave `pc` far beyond the code; such a place
    // has no previous word and gives NOP.
    return pc > 0 && pc <= code->words.size() ? code->words[pc - 1] : nop();
}

int StackFrame::ownClosureCount() const {
    // The variable holds one reference and the local `function` below another. A function that is
    // also on the operand stack or in a second variable has at least three and is not counted.
    constexpr int kVariableAndUs = 2;
    int count = 0;
    for (const Variable& variable : vars) {
        const Ref<VmFunc> function = variable.value.object<VmFunc>();
        count += function && function->parentScope == this && function->refCount() == kVariableAndUs;
    }
    return count;
}

const Word& StackFrame::exhaust() {
    exhausted = true;
    return nop();
}

}  // namespace apsis
