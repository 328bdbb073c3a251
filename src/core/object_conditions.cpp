// The evaluator of condition objects.
#include "base/number.h"
#include "base/text.h"
#include "core/array_util.h"
#include "core/number_util.h"
#include "core/object_util.h"
#include "core/zun.h"

namespace apsis {
namespace {

constexpr double kDrawLimit = 99;

struct Operator {
    std::string_view name;
    bool (*holds)(const Value& field, const Value& test);
};

// Values that cannot be ordered are neither at least nor at most each other, hence the two fallbacks.
constexpr Operator kOperators[] = {
    {".eq", [](const Value& field, const Value& test) { return field.looseEquals(test); }},
    {".ge", [](const Value& field, const Value& test) { return field.compare(test).value_or(-1) >= 0; }},
    {".le", [](const Value& field, const Value& test) { return field.compare(test).value_or(1) <= 0; }},
    {".null", [](const Value& field, const Value& test) { return field.isNil() == test.truthy(); }},
    {".inrange",
     [](const Value& field, const Value& test) {
         // Both ends belong to the range.
         return zun::coalesceN(test[0]) <= field.toNumber() && field.toNumber() <= zun::coalesceN(test[1]);
     }},
    {".anyof", [](const Value& field, const Value& test) { return zunArrayUtil::indexOf(test, field) >= 0; }},
    {".contain",
     [](const Value& field, const Value& test) { return contains(field.toText(), test.toText()); }},
};

// Nothing when the key names no operator.
std::optional<bool> clauseHolds(std::string_view key, const Value& field, const Value& test) {
    // Stays empty until an operator is found, which lets the caller tell a payload key from a
    // clause that fails.
    std::optional<bool> holds;
    for (const Operator& op : kOperators) {
        // Names are searched anywhere in the key, so one key can carry several operators. Once one
        // of them holds, the others are not evaluated.
        if (contains(key, op.name)) holds = holds.value_or(false) || op.holds(field, test);
    }
    // Inverts the combined result, so the clause then holds when none of its operators does:
    // "type.not.anyof" with [1, 2] holds for a type of 3.
    if (holds && contains(key, ".not")) return !*holds;
    return holds;
}

// A gate of 30 holds for the draws 30 to 98, that is 69 out of 99. A value that cannot be compared
// with the draw lets the gate hold.
bool gateHolds(const Value& prob, const DsqContext* context) {
    const bool is_fixed = context && context->prob;
    const int draw = toInt(is_fixed ? *context->prob : zunNumberUtil::randomFloat(0, kDrawLimit));
    return prob.compare(draw).value_or(0) <= 0;
}

void note(DsqContext& context, bool holds, Value description) {
    ++context.checked_conditions;
    ++(holds ? context.passed_conditions : context.failed_conditions);
    (holds ? context.passed_conditions_desc : context.failed_conditions_desc).push(std::move(description));
}

}  // namespace

// Evaluates every clause even after a failure, so that the context receives the complete counts
// and descriptions.
bool zunObjectUtil::testIfDsqValid(const Value& obj2test, const Value& dsqClauses, bool needAllToValid,
                                   DsqContext* context) {
    int passed = 0;
    int failed = 0;
    if (const Value prob = dsqClauses["prob"]; !prob.isNil()) {
        const bool holds = gateHolds(prob, context);
        ++(holds ? passed : failed);
        if (context) note(*context, holds, Value::list({"prob"}));
    }
    for (const auto& [key, test] : dsqClauses.entries()) {
        const std::size_t dot = key.find('.');
        // Also passes over "prob", which has no dot and was counted above.
        if (dot == 0 || dot == std::string::npos) continue;
        // The field name ends at the first dot, so "a.b.ge" tests field "a".
        const std::string_view name(key.data(), dot);
        const Value field = obj2test[name];
        const std::optional<bool> holds = clauseHolds(key, field, test);
        if (!holds) continue;
        ++(*holds ? passed : failed);
        if (context) note(*context, *holds, Value::list({name, test, field, key}));
    }
    // Without needAllToValid a single pass is enough, and the gate counts as one.
    return passed > 0 && (failed == 0 || !needAllToValid);
}

}  // namespace apsis
