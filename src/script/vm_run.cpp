// The run loop and everything on its hot path, in one file so that it can be inlined.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "base/number.h"
#include "script/library.h"
#include "script/memory_budget.h"
#include "script/script_error.h"
#include "script/trace.h"
#include "script/vm.h"

namespace apsis {
namespace {

// Numbers skip the conversion to a primitive, which the other kinds go through first.
double numberOf(const Value& value) {
    return value.isNumber() ? value.toNumber() : toPrimitive(value).toNumber();
}

Value add(const Value& left, const Value& right) {
    // This leans on the order of Value::Kind: Text and whatever is declared after it join as text.
    // So 1 + "2" is "12", while kinds before Text are added as numbers.
    const auto readsAsText = [](const Value& value) { return value.kind() >= Value::Kind::Text; };
    if (readsAsText(left) || readsAsText(right)) return checkedText(left.toText() + right.toText());
    return left.toNumber() + right.toNumber();
}

// Unlike the other operators, "%" reads the number that a text begins with: "7px" % 4 is 3.
Value remainder(const Value& left, const Value& right) {
    const auto leading = [](const Value& value) {
        return value.isNumber() ? value.toNumber() : parseLeadingNumber(value.toText());
    };
    return std::fmod(leading(left), leading(right));
}

Value recordOf(const Value::List& pairs) {
    const Value record = Value::record();
    // Keys and values take turns. A last key without a partner gets a missing value.
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        record.set(pairs[i].toText(), i + 1 < pairs.size() ? pairs[i + 1] : Value());
    }
    return record;
}

}  // namespace

void VM::run() {
    // A host function may drop the last outside reference in mid-run; this one keeps the machine
    // until the run returns.
    const Ref<VM> keep(this);
    const MemoryBudget budget(memory_limit, [this] { return heldBytes(); });
    // `countStep` cuts the operand stack back to this depth when leftovers have filled it.
    // Operands from before the run are kept.
    run_depth_ = os_.size();
    running_ = true;
    // A run that resumes after a halt or an await starts with the full count again.
    steps_left_ = step_limit;
    try {
        while (!call_stack_.empty()) {
            // The reference outlasts growth of `call_stack_`, as frames are objects of their own.
            // After `leaveFrame` the frame may be gone or waiting for reuse, so `perform` must not
            // touch it then.
            StackFrame& frame = *call_stack_.back();
            // Reading past the end set this and gave a NOP, so a frame is left one turn after its
            // last word.
            if (frame.exhausted) {
                leaveFrame();
                continue;
            }
            perform(frame.next_word(), frame);
            // The frames and their `pc` stay as they are, so another run goes on at the next word.
            // The completion handlers keep waiting.
            if (!running_) return;
        }
    } catch (...) {
        // The failed frames stay on the call stack until `load` clears them.
        running_ = false;
        throw;
    }
    running_ = false;
    // The list is emptied before the first handler is called. A handler may therefore load and run
    // another script, or register a new handler, without an old one being called twice.
    for (const auto& handler : std::exchange(on_complete_, {})) handler();
}

[[gnu::always_inline]] inline void VM::perform(const Word& word, StackFrame& frame) {
    switch (word.op) {
        case Op::NOP: return;
        case Op::LIT: {
            const Word& literal = frame.next_word();
            // A text followed by PUT is the name of a variable and is stored to directly. Other
            // literals are pushed.
            if (!literal.value.isText() || !storeInPlace(literal, frame)) push(literal.value);
            return;
        }
        case Op::VAL: {
            const Word& variable = frame.next_word();
            return push(lookUp(variable.name, variable.value.text()));
        }
        case Op::GET: return push(findVar(pop().toText()));
        case Op::PUT:
        case Op::PUTLOCAL: {
            // The name lies above the value, so it comes off first.
            const Value name = pop();
            Value value = pop();
            if (tracing) traceStore(word.value.text(), value, name);
            // This writes to the current frame even if an outer one has the name, whereas PUT
            // searches outwards and falls back to a global.
            if (word.op == Op::PUTLOCAL) return frame.set(intern(name.toText()), std::move(value));
            return set_var(name.toText(), std::move(value));
        }
        // The variable is there without a value: it hides outer ones of that name and reads as
        // null. One already in the frame loses its value.
        case Op::LOCAL: return frame.set(intern(pop().toText()), {});
        case Op::GETINDEX: return binary(getMember);
        case Op::PUTINDEX: {
            // From the top the stack holds key, object, value. Separate statements fix that order,
            // which the arguments of one call would not.
            const Value key = pop();
            const Value object = pop();
            return setMember(object, key, pop());
        }

        case Op::DUP: {
            const Value top = pop();
            push(top);
            return push(top);
        }
        case Op::DROP: pop(); return;
        case Op::SWAP: {
            Value upper = pop();
            Value lower = pop();
            push(std::move(upper));
            return push(std::move(lower));
        }
        case Op::INDEX: {
            const auto below = static_cast<std::size_t>(pop().toInt());
            // Counted from the top after the count itself is popped: with 5 6 7 left, 1 gives 6. A
            // negative count wraps to a huge one and gives a missing value, as one too large does.
            return push(below < os_.size() ? os_[os_.size() - 1 - below] : Value());
        }

        case Op::ADD:
            if (!onNumbers(std::plus())) binary(add);
            return;
        case Op::SUB: return arithmetic(std::minus());
        case Op::MUL: return arithmetic(std::multiplies());
        case Op::DIV: return arithmetic(std::divides());
        case Op::MOD: return binary(remainder);
        case Op::EQL: return binary([](const Value& a, const Value& b) { return a.looseEquals(b); });
        case Op::NEQL: return binary([](const Value& a, const Value& b) { return !a.looseEquals(b); });
        case Op::LT: return comparison(std::less());
        case Op::LTE: return comparison(std::less_equal());
        case Op::GT: return comparison(std::greater());
        case Op::GTE: return comparison(std::greater_equal());
        case Op::NEG: return push(-numberOf(pop()));
        case Op::NOT: return push(!pop().truthy());
        case Op::AND: return shortCircuit(false, frame);
        case Op::OR: return shortCircuit(true, frame);

        // Remembers the depth. ARRAY, HASH and CLEARTOMARK later take off whatever lies above it.
        case Op::MARK: return marks_.push_back(os_.size());
        case Op::ARRAY:
            if (!callInPlace(frame)) push(Value::list(popToMark()));
            return;
        case Op::HASH: return push(recordOf(popToMark()));
        case Op::CLEARTOMARK: popToMark(); return;

        case Op::JUMP: return jump(frame, frame.next_word());
        case Op::JUMPFALSE: {
            // Read before the test, so that `pc` is past the offset even when there is no jump.
            const Word& offset = frame.next_word();
            if (!pop().truthy()) jump(frame, offset);
            return;
        }
        case Op::CALL: {
            // The argument list lies above the callee, and must be popped first.
            const Value arguments = pop();
            return call(pop(), arguments.items());
        }
        case Op::RETURN:
            if (tracing) trace("| return");
            return leaveFrame();
        case Op::CLOSURE: {
            // Pushed as name, parameters, body, and so popped in reverse.
            const Value body = pop();
            const Value parameters = pop();
            return makeClosure(pop(), parameters, body);
        }
        case Op::NATIVE_NEW: {
            const Value arguments = pop();
            return construct(pop(), arguments.items());
        }
        case Op::AWAIT: return await(pop());
        case Op::None: break;
    }
    // Only a word without a real operation gets here, since the other cases return.
    throw ScriptError::error(fmt::format("VM got unknown operator ``{}''", word.value.toText()));
}

void VM::push(Value value) {
    os_.push_back(std::move(value));
    if (tracing) [[unlikely]]
        traceStack(os_.back(), "->");
}

Value VM::pop() {
    if (os_.empty()) [[unlikely]]
        return {};
    Value top = std::move(os_.back());
    os_.pop_back();
    if (tracing) [[unlikely]]
        traceStack(top, "<-");
    return top;
}

// LIT and PUT in one: the word has its name interned already, which a text on the stack has not.
bool VM::storeInPlace(const Word& literal, StackFrame& frame) {
    // `pc` is already past the literal, so this looks at the word behind it. While tracing, the
    // two words run singly, so that their pushes and pops show.
    if (tracing || !frame.isAt(Op::PUT)) return false;
    ++frame.pc;
    store(literal.name, pop());
    return true;
}

std::size_t VM::popMark() {
    // Without a mark the present depth is given, which makes an empty list.
    if (marks_.empty()) return os_.size();
    const std::size_t mark = marks_.back();
    marks_.pop_back();
    // The stack may have sunk below the mark since it was set: a mark of 5 with 3 operands left
    // gives 3, again an empty list.
    return std::min(mark, os_.size());
}

Value::List VM::popToMark() {
    Value::List values(os_.size() - popMark());
    // Charged before the values are moved, so that a failure here leaves them on the stack.
    MemoryBudget::chargeMembers(values.size());
    // The top operand is the last item, so the list is filled from its end.
    for (auto value = values.rbegin(); value != values.rend(); ++value) *value = pop();
    return values;
}

template <class Operation>
void VM::binary(Operation operation) {
    // The right operand was pushed last. Popping in the other order would turn 8 - 2 into 2 - 8.
    const Value right = pop();
    const Value left = pop();
    push(operation(left, right));
}

// The usual case, two numbers, worked out where they lie. False when that is not what the stack holds.
template <class Operation>
bool VM::onNumbers(Operation operation) {
    // Refusing while tracing sends the work through `binary`, whose pops and pushes are shown.
    if (tracing || os_.size() < 2) return false;
    Value& left = os_[os_.size() - 2];
    if (!left.isNumber() || !os_.back().isNumber()) return false;
    // Written before the pop, into the left operand's place; for a comparison the result is a
    // truth value.
    left = operation(left.toNumber(), os_.back().toNumber());
    os_.pop_back();
    return true;
}

template <class Operation>
void VM::arithmetic(Operation operation) {
    if (onNumbers(operation)) return;
    binary([operation](const Value& a, const Value& b) { return operation(numberOf(a), numberOf(b)); });
}

template <class Comparison>
void VM::comparison(Comparison holds) {
    if (onNumbers(holds)) return;
    binary([holds](const Value& a, const Value& b) {
        // Both sides are reduced to an order, which is then compared with 0: an order of -1
        // satisfies < and <=. Where there is no order, all four comparisons are false.
        const std::optional<int> order = toPrimitive(a).compare(toPrimitive(b));
        return order && holds(*order, 0);
    });
}

void VM::shortCircuit(bool settled_by, StackFrame& frame) {
    const Value right = pop();
    Value left = pop();
    // The left value itself is the result, not its truth: 0 && x leaves 0 without running x.
    if (left.truthy() == settled_by) return push(std::move(left));
    // Otherwise the left value is dropped and the right side, still code, runs in a frame of its
    // own. Its parent is the current frame, so that it sees the same variables, and what it leaves
    // on the stack is the result.
    enterFrame(right.object<Code>(), &frame);
}

// A jump to before the start wraps around, and so ends the frame as one past the end does.
void VM::jump(StackFrame& frame, const Word& offset) {
    const int distance = toInt(offset.value.toNumber());
    // A loop has to jump backwards to repeat, so counting these jumps and the calls is enough to
    // catch an endless script.
    if (distance < 0) countStep();
    // The distance counts from the word after the offset: with the offset at word 4, `pc` is 5,
    // and -5 leads back to the first word.
    frame.pc += static_cast<std::size_t>(distance);
}

void VM::countStep() {
    // Lowered before the test, so a limit of 2 allows two steps and the third fails.
    if (--steps_left_ < 0) [[unlikely]]
        throw ScriptError::error("Script runs too long");
    // What statements leave behind stays, so a loop's leftovers would grow the stack without end. Unlike
    // other failures, this one takes them back, or every later script would fail as well.
    if (os_.size() > memory_limit / MemoryBudget::kMemberBytes) [[unlikely]] {
        // The stack may already be lower than at the run's start, and must not be filled up with
        // empty operands.
        os_.resize(std::min(os_.size(), run_depth_));
        MemoryBudget::fail();
    }
}

Value* VM::findInFrames(Name name) const {
    StackFrame* frame = call_stack_.empty() ? nullptr : call_stack_.back().get();
    // The bound keeps a long chain of scopes from making each lookup slow; a name further out is
    // then looked for among the globals.
    for (std::size_t searched = 0; frame && searched < MAX_RECURSION_DEPTH; ++searched) {
        // Points into the frame's vector, so it is good only until a variable is added there.
        if (Value* found = frame->find(name)) return found;
        frame = frame->parent.get();
    }
    return nullptr;
}

Value VM::lookUp(Name name, std::string_view key) const {
    // A variable without a value reads as null and still ends the search, so a global of that name
    // stays hidden.
    if (const Value* local = findInFrames(name)) return local->valueOr(nullptr);
    const auto index = static_cast<std::size_t>(name);
    if (index < vm_globals_.size() && vm_globals_[index]) return vm_globals_[index]->valueOr(nullptr);
    return lookUpBeyondGlobals(key);
}

void VM::store(Name name, Value value) {
    if (Value* local = findInFrames(name)) {
        *local = std::move(value);
    } else {
        globalSlot(name) = std::move(value);
    }
}

void VM::call(const Value& callee, const Value::List& arguments) {
    countStep();
    if (const Ref<VmFunc> function = callee.object<VmFunc>()) {
        // Callee and arguments are both off the stack by now, so this depth is the place where the
        // callee was and the result will be.
        enterFunction(*function, arguments.data(), arguments.size()).call_depth = os_.size();
    } else if (callee.isFunction()) {
        Value result = callee.call(arguments);
        // A host function without a result leaves no operand behind.
        if (!result.isMissing()) push(std::move(result));
    } else {
        // Calling something else is no failure: the script goes on, with no result pushed.
        ScriptTrace::write(
            fmt::format(R"(* * * * * VM.CALL tried to call nonfunction value "{}": {} * * * * * *)",
                        callee.toText(), typeName(callee)));
    }
}

// ARRAY and CALL in one for a script function, whose arguments go from the stack to its frame without the
// list in between. That list would be most of the cost of a call.
bool VM::callInPlace(StackFrame& frame) {
    if (tracing || !frame.isAt(Op::CALL) || marks_.empty()) return false;
    const std::size_t mark = marks_.back();
    // The callee was pushed just before the mark, so it lies directly below it. The bounds cover a
    // mark at 0 and one above the present stack.
    const Ref<VmFunc> function = mark > 0 && mark <= os_.size() ? os_[mark - 1].object<VmFunc>() : nullptr;
    // Nothing has been changed yet, so ARRAY can still build its list and leave the call to the
    // CALL word.
    if (!function) return false;

    marks_.pop_back();
    // Steps over the CALL word, which this has taken over; otherwise it would be performed when
    // the function returns.
    ++frame.pc;
    countStep();
    // The arguments are read straight from `os_`, so they must be in the frame before the stack is
    // cut. With the callee at index 2 and two arguments, the mark is 3, the depth becomes 2 and
    // the result will lie at index 2.
    enterFunction(*function, os_.data() + mark, os_.size() - mark).call_depth = mark - 1;
    os_.resize(mark - 1);
    return true;
}

StackFrame& VM::enterFunction(const VmFunc& function, const Value* arguments, std::size_t count) {
    // The frames of "&&" and "||" operands and of the script itself count too, so fewer than 64
    // nested calls may reach the limit.
    if (call_stack_.size() > MAX_RECURSION_DEPTH) {
        throw ScriptError::error("org.oxlenta.scripting.Tavi.VM: too much recursion in" + function.name);
    }
    StackFrame& frame = enterFrame(function.body, function.parentScope);
    for (std::size_t i = 0; i < function.args.size(); ++i) {
        // A parameter without an argument becomes a variable without a value, which keeps an outer
        // one of that name hidden. Arguments beyond the parameters are dropped.
        frame.set(function.args[i], i < count ? arguments[i] : Value());
    }
    return frame;
}

StackFrame& VM::enterFrame(Ref<Code> code, Ref<StackFrame> parent) {
    // Checked before a frame is taken, as a value that is not code arrives here as a null
    // reference.
    if (!code) throw ScriptError::type("Expected a list of words");
    if (spare_frames_.empty()) spare_frames_.push_back(make<StackFrame>());
    // A spare frame has no variables and was never captured; `leaveFrame` sees to both, so neither
    // is reset below.
    StackFrame& frame = *call_stack_.emplace_back(std::move(spare_frames_.back()));
    spare_frames_.pop_back();

    frame.code = std::move(code);
    frame.parent = std::move(parent);
    frame.pc = 0;
    frame.exhausted = false;
    frame.call_depth.reset();
    return frame;
}

void VM::leaveFrame() {
    // Keeps the frame alive through the rest of this method, whoever else lets go of it.
    Ref<StackFrame> frame = std::move(call_stack_.back());
    call_stack_.pop_back();

    // Of all that a function's statements left, only the top value is its result. The rest would otherwise
    // take the place of the caller's own operands.
    if (frame->call_depth && os_.size() > *frame->call_depth + 1) {
        // With a depth of 2 and five operands, the one at index 4 moves to index 2 and three
        // remain. A function that left nothing has no result, and the stack stays as it is.
        os_[*frame->call_depth] = std::move(os_.back());
        os_.resize(*frame->call_depth + 1);
    }

    // Leaves out the local reference above. This must come after the stack is cut, or a function
    // among the leftovers would still look held from outside.
    const int other_holders = frame->refCount() - 1;
    // If the frame's own variables account for all its holders, nothing else can reach it and
    // clearing them breaks the cycle. One local function makes 1 against 1, and the frame is
    // cleared. If that function is also the result, its extra reference makes it 1 against 0, and
    // the variables stay for it.
    if (other_holders > 0 && other_holders > frame->ownClosureCount()) return;
    frame->vars.clear();
    // A spare frame would otherwise keep its old outer scope alive until it is used again.
    frame->parent.reset();
    // A frame that closures have seen is in `captured_frames_`, and leaves that list by dying.
    if (!frame->captured) spare_frames_.push_back(std::move(frame));
}

}  // namespace apsis
