// What a script may hold. The machine opens a budget for each run, and the builders of values charge what
// they make to it: texts, and the members of lists and records. When the charges reach the limit, the
// machine counts what it really holds, since much of what a script makes is thrown away at once, and goes
// on with what is left. A script that grows something without end fails, as one that loops without end
// does, long before the game runs out of memory.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

#include "base/value.h"

namespace apsis {

class StackFrame;

class MemoryBudget {
public:
    // What a member of a list or a record takes, beside what it holds.
    static constexpr std::size_t kMemberBytes = 32;

    // The budget of the run in progress, until this one ends. `held` counts what the machine holds.
    MemoryBudget(std::size_t limit, std::function<std::size_t()> held);
    ~MemoryBudget();
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Counts against the run in progress, if there is one, and fails its script when it would hold more
    // than the limit.
    static void charge(std::size_t bytes);
    static void chargeMembers(std::size_t count) { charge(count * kMemberBytes); }
    // As a script that holds too much.
    [[noreturn]] static void fail();

private:
    std::size_t limit_;
    std::size_t left_;
    std::function<std::size_t()> held_;
    MemoryBudget* outer_;
};

// Adds up what values and frames hold, a shared value once, without recursing along a chain of them.
class HeldBytes {
public:
    void add(const Value& value);
    void add(const StackFrame& frame);
    std::size_t total();

private:
    bool isNew(const void* identity) { return identity == nullptr || seen_.insert(identity).second; }
    void visit(const Value& value);
    void visit(const StackFrame& frame);

    std::vector<Value> values_;
    std::vector<const StackFrame*> frames_;
    std::unordered_set<const void*> seen_;
    std::size_t total_ = 0;
};

}  // namespace apsis
