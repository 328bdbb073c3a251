/*
 * Charges what scripts make against a running allowance, and walks the live values only when that
 * allowance is used up. Constructing a budget makes it the one that charge() finds on this thread,
 * and destroying it brings back the one before, so budgets must end in the reverse order of their
 * making. HeldBytes does the walk with two worklists, which the visit() overloads refill until
 * both are empty.
 */
#include "script/memory_budget.h"

#include "script/script_error.h"
#include "script/stack_frame.h"

namespace apsis {
namespace {

// Machines run on the thread of the game, one inside another at most through a host function.
thread_local MemoryBudget* current = nullptr;

}  // namespace

MemoryBudget::MemoryBudget(std::size_t limit, std::function<std::size_t()> held)
    : limit_(limit), left_(limit), held_(std::move(held)), outer_(current) {
    current = this;
}

MemoryBudget::~MemoryBudget() {
    current = outer_;
}

void MemoryBudget::charge(std::size_t bytes) {
    MemoryBudget* budget = current;
    if (!budget) return;
    // With a limit of 1000, 50 left and a charge of 200, a count of 300 held resets the allowance
    // to 700, and 500 remain after the charge.
    if (bytes > budget->left_) {
        // Without a counter everything is taken as still held, so running out is final.
        const std::size_t held = budget->held_ ? budget->held_() : budget->limit_;
        // The first test keeps the unsigned subtraction in the second from wrapping around.
        if (held > budget->limit_ || bytes > budget->limit_ - held) fail();
        budget->left_ = budget->limit_ - held;
    }
    budget->left_ -= bytes;
}

void MemoryBudget::fail() {
    throw ScriptError::error("Script takes too much memory");
}

void HeldBytes::add(const Value& value) {
    values_.push_back(value);
}

void HeldBytes::add(const StackFrame& frame) {
    frames_.push_back(&frame);
}

std::size_t HeldBytes::total() {
    while (!values_.empty() || !frames_.empty()) {
        if (!frames_.empty()) {
            const StackFrame* frame = frames_.back();
            frames_.pop_back();
            visit(*frame);
        } else {
            // Taken out before the visit, because visit() appends to values_ and may move its
            // storage.
            const Value value = std::move(values_.back());
            values_.pop_back();
            visit(value);
        }
    }
    return total_;
}

void HeldBytes::visit(const Value& value) {
    if (!isNew(value.identity())) return;
    if (value.isText()) {
        total_ += MemoryBudget::kMemberBytes + value.text().size();
    } else if (value.isList()) {
        total_ += MemoryBudget::kMemberBytes * (1 + value.size());
        values_.insert(values_.end(), value.items().begin(), value.items().end());
    } else if (value.isRecord()) {
        total_ += MemoryBudget::kMemberBytes;
        for (const auto& [key, member] : value.entries()) {
            total_ += MemoryBudget::kMemberBytes + key.size();
            values_.push_back(member);
        }
    } else if (const Ref<VmFunc> function = value.object<VmFunc>()) {
        total_ += MemoryBudget::kMemberBytes * (1 + function->args.size());
        if (function->parentScope) frames_.push_back(function->parentScope.get());
    }
}

void HeldBytes::visit(const StackFrame& frame) {
    // Several closures can share a scope, and a frame can be reached again through its own
    // variables; the identity check counts it once and ends such cycles.
    if (!isNew(&frame)) return;
    total_ += MemoryBudget::kMemberBytes * (1 + frame.vars.size());
    for (const StackFrame::Variable& variable : frame.vars) values_.push_back(variable.value);
    if (frame.parent) frames_.push_back(frame.parent.get());
}

}  // namespace apsis
