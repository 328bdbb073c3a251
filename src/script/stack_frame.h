// The machine's records of one activation and of a script's function.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "script/code.h"

namespace apsis {

class StackFrame final : public RefCounted {
public:
    struct Variable {
        Name name;
        Value value;
    };

    // Past the end it gives NOP, and the frame is exhausted.
    const Word& next_word() {
        if (pc < code->words.size()) [[likely]]
            return code->words[pc++];
        return exhaust();
    }
    const Word& prev_word() const;
    bool isAt(Op operation) const { return pc < code->words.size() && code->words[pc].op == operation; }

    Value* find(Name name) {
        for (Variable& variable : vars) {
            if (variable.name == name) return &variable.value;
        }
        return nullptr;
    }
    void set(Name name, Value value) {
        if (Value* present = find(name)) {
            *present = std::move(value);
        } else {
            vars.push_back({name, std::move(value)});
        }
    }

    // How many references to the frame come from functions that nothing but the frame itself holds.
    int ownClosureCount() const;

    Ref<Code> code;
    std::size_t pc = 0;
    bool exhausted = false;
    bool captured = false;  // A function has been made in it.
    std::vector<Variable> vars;
    Ref<StackFrame> parent;                 // Where a lookup goes on.
    std::optional<std::size_t> call_depth;  // Of a function's frame: the operand stack's depth at the call.

private:
    const Word& exhaust();
};

class VmFunc final : public Object {
public:
    std::string toString() const override { return "[function " + name + "]"; }

    std::string name;
    std::vector<Name> args;
    Ref<Code> body;
    Ref<StackFrame> parentScope;
};

}  // namespace apsis
