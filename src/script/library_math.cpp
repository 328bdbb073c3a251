/*
 * Builds the object that scripts use for mathematics. getField() compares the name with max and
 * min, then the constants, then the function table, and gives a missing value if nothing fits. A
 * constant comes back as a number, and a function is wrapped anew at each lookup. Arguments are
 * converted to numbers before any calculation.
 */
#include <cmath>
#include <numbers>

#include "base/number.h"
#include "base/random.h"
#include "script/library.h"

namespace apsis {
namespace {

using Arguments = const Value::List&;

struct Constant {
    std::string_view name;
    double value;
};

struct Function {
    std::string_view name;
    // One signature for all, so that a single wrapper can call them; those of one argument ignore
    // `y`.
    double (*apply)(double x, double y);
};

constexpr Constant kConstants[] = {
    {"E", std::numbers::e},
    {"LN10", std::numbers::ln10},
    {"LN2", std::numbers::ln2},
    {"LOG10E", std::numbers::log10e},
    {"LOG2E", std::numbers::log2e},
    {"PI", kPi},
    {"SQRT1_2", std::numbers::sqrt2 / 2},
    {"SQRT2", std::numbers::sqrt2},
};

// The lambda for atan2 names its first argument `y`, which keeps the script's order: atan2(1, 0)
// is a quarter turn, about 1.5708.
constexpr Function kFunctions[] = {
    {"abs", [](double x, double) { return std::abs(x); }},
    {"acos", [](double x, double) { return std::acos(x); }},
    {"asin", [](double x, double) { return std::asin(x); }},
    {"atan", [](double x, double) { return std::atan(x); }},
    {"atan2", [](double y, double x) { return std::atan2(y, x); }},
    {"ceil", [](double x, double) { return std::ceil(x); }},
    {"cos", [](double x, double) { return std::cos(x); }},
    {"exp", [](double x, double) { return std::exp(x); }},
    {"floor", [](double x, double) { return std::floor(x); }},
    {"log", [](double x, double) { return std::log(x); }},
    {"pow", [](double x, double y) { return std::pow(x, y); }},
    {"random", [](double, double) { return sharedRandom().unit(); }},
    {"round", [](double x, double) { return roundHalfUp(x); }},
    {"sin", [](double x, double) { return std::sin(x); }},
    {"sqrt", [](double x, double) { return std::sqrt(x); }},
    {"tan", [](double x, double) { return std::tan(x); }},
};

// The greatest argument for a `sign` of 1, the least for -1.
Value extreme(double sign) {
    return Value::function([sign](Arguments arguments) -> Value {
        // Starts at the worst value, which is also the answer without arguments: minus infinity
        // for max, plus infinity for min.
        double best = -sign * kInfinity;
        for (const Value& argument : arguments) {
            const double number = argument.toNumber();
            // Turning the sign makes the least the greatest: min(3, 1, 2) goes from infinity to 3,
            // then to 1, and 2 loses since -2 > -1 is false. NaN always gets in and stays, because
            // no number compares greater than it.
            if (std::isnan(number) || sign * number > sign * best) best = number;
        }
        return best;
    });
}

// An object and not a record, since all machines share it and none may change it.
class ScriptMath final : public Object {
public:
    Value getField(std::string_view name) const override {
        if (name == "max") return extreme(1);
        if (name == "min") return extreme(-1);
        for (const Constant& constant : kConstants) {
            if (constant.name == name) return constant.value;
        }
        for (const Function& function : kFunctions) {
            if (function.name != name) continue;
            return Value::function([apply = function.apply](Arguments arguments) -> Value {
                return apply(argumentAt(arguments, 0).toNumber(), argumentAt(arguments, 1).toNumber());
            });
        }
        return {};
    }

    std::string toString() const override { return "[object Math]"; }
};

}  // namespace

Value scriptMath() {
    return make<ScriptMath>();
}

}  // namespace apsis
