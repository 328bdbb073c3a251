/*
 * Connects the machine to its host and carries out its rarer words: closures, class instances and
 * awaits. The constructor binds the built-in functions, `load` puts code in place, and `run` then
 * performs it and calls back into the methods here. An await stops that loop, and its callback
 * pushes the result and starts the loop again. Closures and frames can hold one another, so
 * captured frames are listed weakly and emptied when the machine goes.
 */
#include "script/vm.h"

#include <fmt/format.h>

#include "base/text.h"
#include "script/inspector.h"
#include "script/library.h"
#include "script/memory_budget.h"
#include "script/promise.h"
#include "script/script_error.h"
#include "script/trace.h"

namespace apsis {
namespace {

constexpr std::size_t kMaxConstructorArguments = 9;
// What a function and an instance take of a run's memory, in members of a list.
constexpr std::size_t kClosureMembers = 8;
constexpr std::size_t kInstanceMembers = 4;

// Numbers the machines from 0, to tell their trace lines apart.
int next_vm_id = 0;

const Value& registry() {
    // Made at the first use, so a value can be registered before any machine exists. The reference
    // is const, but `registerValue` still adds to the record through it.
    static const Value entries =
        Value::record({{"Math", scriptMath()}, {"Date", scriptDate()}, {"null", nullptr}});
    return entries;
}

std::string traceText(const Value& value) {
    return typeName(value) == "function" ? "*fn*" : value.toText();
}

}  // namespace

VM::VM() : vm_id_(next_vm_id++) {
    defineBuiltins();
}

VM::~VM() {
    for (const Weak<StackFrame>& captured : captured_frames_) {
        // A variable may hold a function whose `parentScope` is this same frame, a cycle that
        // counting never frees. The locked reference keeps the frame alive while clearing its
        // variables drops the others.
        if (const Ref<StackFrame> frame = captured.lock()) frame->vars.clear();
    }
}

void VM::defineBuiltins() {
    using Arguments = const Value::List&;
    const auto define = [this](const char* name, int arity, void (*body)(VM&, Arguments)) {
        // The function ends up in the machine's own globals, so a counted reference back to the
        // machine would be a cycle. It returns a missing value, for which `call` pushes nothing.
        setGlobal(name, hostFunction(name, arity, whileAlive(this, [body](VM& vm, Arguments arguments) {
                                         body(vm, arguments);
                                         return Value();
                                     })));
    };
    define("verbose_vm", 1, [](VM& vm, Arguments arguments) { vm.tracing = arguments[0].truthy(); });
    define("halt", 0, [](VM& vm, Arguments) { vm.halt(); });
    define("pushscope", 1, [](VM& vm, Arguments arguments) { vm.pushDict(arguments[0]); });
    define("popscope", 0, [](VM& vm, Arguments) { vm.popDict(); });
    define("_trace", kAnyArity,
           [](VM& vm, Arguments arguments) { vm.trace(ANSI::cyan(joinTexts(arguments, " "))); });
}

void VM::registerValue(std::string_view key, Value value) {
    registry().set(key, std::move(value));
}

void VM::setGlobals(const Value& record) {
    for (const auto& [key, value] : record.entries()) setGlobal(key, value);
}

Value VM::global(std::string_view key) const {
    const auto index = static_cast<std::size_t>(intern(key));
    // An interned name may have a number beyond the slots, since the vector grows only when a
    // global is stored.
    return index < vm_globals_.size() ? Value(vm_globals_[index]) : Value();
}

std::optional<Value>& VM::globalSlot(Name name) {
    const auto index = static_cast<std::size_t>(name);
    // The name's number is the index: name 7 with five slots grows the vector to eight. Growth
    // moves the slots, so the reference is good only until the next new global.
    if (index >= vm_globals_.size()) vm_globals_.resize(index + 1);
    return vm_globals_[index];
}

void VM::pushDict(Value dict) {
    system_dicts_.push_back(std::move(dict));
    ScriptTrace::write(fmt::format("pushDict: now have {}", system_dicts_.size()));
}

void VM::popDict() {
    // Popping with nothing pushed changes nothing.
    if (!system_dicts_.empty()) system_dicts_.pop_back();
    ScriptTrace::write(fmt::format("popDict: now have {}", system_dicts_.size()));
}

Value VM::lookUpBeyondGlobals(std::string_view key) const {
    for (auto dict = system_dicts_.rbegin(); dict != system_dicts_.rend(); ++dict) {
        // `has` decides, not the value, so a key without a value still hides the same key in older
        // dictionaries and reads as null.
        if (dict->has(key)) return (*dict)[key].valueOr(nullptr);
    }
    return registry()[key].valueOr(nullptr);
}

void VM::load(Ref<Code> tokens) {
    // An await of the earlier script compares this count when its promise is fulfilled, and then
    // does nothing.
    ++load_count_;
    call_stack_.clear();
    enterFrame(std::move(tokens), nullptr);
}

void VM::callScriptFunction(std::string_view fnName, const Value::List& args) {
    trace(fmt::format("callScriptFunction {}", fnName));
    const Value callee = findVar(fnName);
    if (callee.isFunction()) {
        // A host function runs at once and its result is dropped.
        callee.call(args);
    } else if (const Ref<VmFunc> function = callee.object<VmFunc>()) {
        // The arguments do not pass over the operand stack, so its present depth is where the
        // result will go. The run goes on until no frames are left, which includes those of a
        // script that was halted before.
        enterFunction(*function, args.data(), args.size()).call_depth = os_.size();
        run();
    } else {
        throw ScriptError::bare("Tried to callScriptFunction on object " + callee.toText());
    }
}

void VM::makeClosure(const Value& name, const Value& parameters, const Value& body) {
    // The function, and the frame that it keeps alive.
    MemoryBudget::chargeMembers(kClosureMembers + parameters.size());
    const auto function = make<VmFunc>();
    function->name = name.toText();
    for (const Value& parameter : parameters.items()) function->args.push_back(intern(parameter.toText()));
    function->body = body.object<Code>();
    function->parentScope = call_stack_.back();
    noteCaptured(function->parentScope);

    // The name is stored where a lookup finds it, or else as a global, and the function is pushed
    // too, so that the closure can also serve as an operand.
    set_var(function->name, function);
    push(function);
    if (tracing) trace("| CLOSURE " + Inspector::inspect(Value::list(os_)));
}

// Marks the frame and its parents up to the first one marked earlier. That is enough, because
// marking a frame has marked its parents too.
void VM::noteCaptured(const Ref<StackFrame>& frame) {
    // A frame of an "&&" operand has no variables of its own: the cycle would pass through its parent.
    for (StackFrame* scope = frame.get(); scope && !scope->captured; scope = scope->parent.get()) {
        // Sweeping only when the list would grow keeps the cost of a closure constant.
        if (captured_frames_.size() == captured_frames_.capacity()) {
            std::erase_if(captured_frames_, [](const Weak<StackFrame>& old) { return old.expired(); });
            // Room for twice the live entries makes sweeps rare: with 8 of 8 alive the list grows
            // to 16, and as many captures again must come before the next sweep.
            captured_frames_.reserve(2 * captured_frames_.size());
        }
        scope->captured = true;
        captured_frames_.emplace_back(scope);
    }
}

void VM::construct(const Value& class_name, const Value::List& arguments) {
    if (tracing) trace(fmt::format("| NATIVE_NEW {} {}", class_name.toText(), joinTexts(arguments, ",")));
    if (arguments.size() > kMaxConstructorArguments) {
        throw ScriptError::bare(fmt::format("NATIVE_NEW was given too many arguments: {}", arguments.size()));
    }
    const Ref<HostClass> host_class = findVar(class_name.toText()).object<HostClass>();
    if (!host_class) throw ScriptError::type(class_name.toText() + " is not a class");
    // Charged before the instance is made, so that a run over its limit fails first.
    MemoryBudget::chargeMembers(kInstanceMembers);
    push(host_class->construct(arguments));
}

void VM::await(const Value& awaited) {
    const Ref<Promise> promise = awaited.object<Promise>();
    if (!promise) throw ScriptError::type("Cannot await " + awaited.toText());
    // Going straight on keeps a loop of such awaits from nesting one run in another.
    if (promise->fulfilled()) return resumeWith(promise->values());

    // The loop sees this after the present word and returns, with the frames kept. Each frame's
    // `pc` is already past the await, so the later run goes on behind it.
    halt();
    promise->onFulfill(whileAlive(this, [load_count = load_count_](VM& vm, const Value::List& results) {
        // After another load the waiting frames are gone, and the results would land among the
        // operands of a different script.
        if (vm.load_count_ != load_count) return;
        vm.resumeWith(results);
        vm.run();
    }));
}

void VM::resumeWith(const Value::List& results) {
    if (tracing) trace("| resumed with " + joinTexts(results, ","));
    // Exactly one operand is pushed, as the code after an await counts on a value: null for no
    // results, the result itself for one, a list for more.
    push(results.empty() ? Value(nullptr) : results.size() == 1 ? results.front() : Value::list(results));
}

// Also what the machine's host has bound as globals, since the script can grow that too.
std::size_t VM::heldBytes() const {
    HeldBytes held;
    for (const Value& operand : os_) held.add(operand);
    for (const std::optional<Value>& global : vm_globals_) {
        if (global) held.add(*global);
    }
    for (const Value& dict : system_dicts_) held.add(dict);
    // Frames kept for reuse need no counting, since `leaveFrame` has cleared their variables.
    for (const Ref<StackFrame>& frame : call_stack_) held.add(*frame);
    return held.total();
}

void VM::trace(std::string_view line) const {
    // This does not look at `tracing`. The run loop's callers check it first, which also spares
    // them the formatting.
    ScriptTrace::write(fmt::format("[VM#{}] {}", vm_id_, line));
}

void VM::traceStack(const Value& value, std::string_view arrow) const {
    std::vector<std::string> stack;
    // The top comes first. With 1 and 2 on the stack, pushing 3 shows "| 3 -> (3 2 1)" and popping
    // it again shows "| 3 <- (2 1)".
    for (auto operand = os_.rbegin(); operand != os_.rend(); ++operand) stack.push_back(traceText(*operand));
    trace(fmt::format("| {} {} ({})", traceText(value), arrow, join(stack, " ")));
}

void VM::traceStore(std::string_view operation, const Value& value, const Value& name) const {
    trace(fmt::format("| {} {} {}", operation, traceText(value), name.toText()));
}

}  // namespace apsis
