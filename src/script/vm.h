// The stack machine that runs compiled scripts. Its globals, and whatever statements leave on its operand
// stack, outlive a script. A script reaches nothing but what the host binds and the registry holds, and
// however it is written it ends, or fails with a ScriptError.
//
// A host function must not load another script into the machine that is calling it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/code.h"
#include "script/stack_frame.h"

namespace apsis {

class VM final : public RefCounted {
public:
    static constexpr std::size_t MAX_RECURSION_DEPTH = 64;

    VM();
    ~VM() override;

    // Adds a name that every machine knows, as "Math", "Date" and "null" are.
    static void registerValue(std::string_view key, Value value);

    // ---- Variables. A name is looked for in the frames, the globals, the pushed dictionaries (newest first)
    // and the registry. It is stored into the frame that has it, or else as a global.

    void setGlobal(std::string_view key, Value value) { globalSlot(intern(key)) = std::move(value); }
    void setGlobals(const Value& record);
    // Missing when there is no such global.
    Value global(std::string_view key) const;
    void pushDict(Value dict);
    void popDict();
    // Null for a name that nothing holds.
    Value findVar(std::string_view key) const { return lookUp(intern(key), key); }
    void set_var(std::string_view key, Value value) { store(intern(key), std::move(value)); }

    // ---- Running

    // Makes the code the only frame; a script that was halted, waiting or failed is dropped.
    void load(Ref<Code> tokens);
    // Until the frames are done, `halt` is called or a script awaits.
    void run();
    void halt() { running_ = false; }
    bool running() const { return running_; }
    // Runs `fn` once, when a run next finishes all its frames.
    void onComplete(std::function<void()> fn) { on_complete_.push_back(std::move(fn)); }
    // A script function leaves its result on the operand stack.
    void callScriptFunction(std::string_view fnName, const Value::List& args = {});

    const Value::List& operands() const { return os_; }

    bool tracing = false;
    // How many calls and loop turns one run may make before it counts as endless.
    std::int64_t step_limit = 100'000'000;
    // How many bytes of texts, lists, records and leftovers on the operand stack a run may hold.
    std::size_t memory_limit = std::size_t{64} << 20;

private:
    // vm.cpp
    void defineBuiltins();
    std::optional<Value>& globalSlot(Name name);
    Value lookUpBeyondGlobals(std::string_view key) const;
    void construct(const Value& class_name, const Value::List& arguments);
    void await(const Value& awaited);
    void resumeWith(const Value::List& results);
    void makeClosure(const Value& name, const Value& parameters, const Value& body);
    void noteCaptured(const Ref<StackFrame>& frame);
    std::size_t heldBytes() const;
    void trace(std::string_view line) const;
    void traceStack(const Value& value, std::string_view arrow) const;
    void traceStore(std::string_view operation, const Value& value, const Value& name) const;

    // vm_run.cpp
    void perform(const Word& word, StackFrame& frame);
    void push(Value value);
    Value pop();
    bool storeInPlace(const Word& literal, StackFrame& frame);
    std::size_t popMark();
    Value::List popToMark();
    template <class Operation>
    void binary(Operation operation);
    template <class Operation>
    bool onNumbers(Operation operation);
    template <class Operation>
    void arithmetic(Operation operation);
    template <class Comparison>
    void comparison(Comparison holds);
    void shortCircuit(bool settled_by, StackFrame& frame);
    void jump(StackFrame& frame, const Word& offset);
    void countStep();
    Value* findInFrames(Name name) const;
    Value lookUp(Name name, std::string_view key) const;
    void store(Name name, Value value);
    void call(const Value& callee, const Value::List& arguments);
    bool callInPlace(StackFrame& frame);
    StackFrame& enterFunction(const VmFunc& function, const Value* arguments, std::size_t count);
    StackFrame& enterFrame(Ref<Code> code, Ref<StackFrame> parent);
    void leaveFrame();

    const int vm_id_;
    Value::List os_;
    std::vector<std::size_t> marks_;
    std::vector<Ref<StackFrame>> call_stack_;  // The current frame is last.
    std::vector<Ref<StackFrame>> spare_frames_;
    std::vector<Weak<StackFrame>> captured_frames_;  // By closures, which may form cycles with them.
    std::vector<std::optional<Value>> vm_globals_;   // By name.
    Value::List system_dicts_;                       // The newest is last.
    std::vector<std::function<void()>> on_complete_;
    std::int64_t steps_left_ = 0;
    std::size_t run_depth_ = 0;     // Of the operand stack, when the latest run began.
    std::uint64_t load_count_ = 0;  // Tells a resumption whether its frames are still there.
    bool running_ = false;
};

}  // namespace apsis
