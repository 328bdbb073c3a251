// Merging, copying, printing and querying of loosely typed records.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis {

// What an evaluation of conditions found. Results add up over the evaluations that share a context.
struct DsqContext {
    std::optional<double> prob;  // when given, stands in for the random draw

    int checked_conditions = 0;
    int passed_conditions = 0;
    int failed_conditions = 0;

    // Lists of [field, test value, field's value, key], or of ["prob"] for the random gate.
    Value passed_conditions_desc = Value::list();
    Value failed_conditions_desc = Value::list();
};

class zunObjectUtil {
public:
    // A new record in which each key has the first value that is not null, so options go before defaults.
    // Records under one key merge in depth, and a later record displaces an earlier text, number or boolean.
    static Value merged(const Value::List& objs);

    // Copies the keys of `obj` into `objTo`, or into a new record, and gives that.
    static Value cloneObjectShallow(const Value& obj, Value objTo = {}, bool objToOnlyIfNull = false);
    static Value cloneObjectDeeply(const Value& obj);

    static std::vector<std::string> getKeys(const Value& obj, std::string_view byPrefix = {},
                                            std::string_view byInstring = {});
    static void swapFields(Value obj1, Value obj2, std::string_view fld);

    // "{a:x,b:[1,2.001],c:null}": sorted keys, bare texts, numbers rounded up to thousandths. Command
    // signatures are digests of this text, so the servers depend on every detail of it.
    static std::string stableRepr(const Value& obj);

    static std::string toJSON(const Value& obj, bool humanreadable = false);

    // A malformed text throws a JsonError, or is logged and gives `def` when that is not null.
    static Value fromJSON(std::string_view jsonstr, const Value& def = {});

    // Walks a list of steps: a number indexes a list, a text names a field, and [key, value] picks the first
    // record of a list with that field. Null at a dead end, with a warning when a step does not fit.
    static Value jsonpathGet(const Value& holder_object, const Value& jsonpath_steps);

    // Tests a record against a condition such as {"level.ge": 5, "type.not.anyof": [1, 2], "prob": 30}.
    //
    // A key is a field and operators: .eq, .ge, .le, .null, .inrange, .anyof, .contain. The clause holds when
    // one of them does, and .not inverts that. "prob" FAILS when it is above a draw from 0 to 98. Other keys
    // are payload. A condition without clauses never holds.
    static bool testIfDsqValid(const Value& obj2test, const Value& dsqClauses, bool needAllToValid = true,
                               DsqContext* context = nullptr);
    static bool testIfDsqValidForAllClause(const Value& obj2test, const Value& dsqClauses,
                                           DsqContext* context = nullptr) {
        return testIfDsqValid(obj2test, dsqClauses, true, context);
    }
    static bool testIfDsqValidForAnyClause(const Value& obj2test, const Value& dsqClauses,
                                           DsqContext* context = nullptr) {
        return testIfDsqValid(obj2test, dsqClauses, false, context);
    }
};

}  // namespace apsis
