/*
 * Checks the helpers for dynamic values: merging and copying records, a stable text form, JSON
 * parsing, path lookup and the conditions that test a record's fields. Most cases are written as
 * JSON and parsed on the spot, so each one gets fresh values. That matters because Values share
 * their lists and records, and some helpers change what they are given. Problems in JSON or paths
 * are read from the logs and warnings of a CoreEnvironment.
 */
#include "core/object_util.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "support/core_environment.h"

namespace apsis {
namespace {

using Util = zunObjectUtil;

TEST(ObjectUtil, MergesWithTheFirstValueWinningAndSourcesUntouched) {
    // Null gives way to a later source, but 0, false and an empty text count as set. Nested
    // records are merged field by field and lists are not joined. Where a record meets a plain
    // value, the record wins from either side.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"a":null,"b":1}, null, {"a":2,"b":3,"c":{"x":1}}, {"c":{"x":5,"y":2}}])",
         R"({"a":2,"b":1,"c":{"x":1,"y":2}})"},
        {R"([{"a":0,"b":false,"c":"","d":[1]}, {"a":1,"b":true,"c":"x","d":[2]}])",
         R"({"a":0,"b":false,"c":"","d":[1]})"},
        {R"([{"f":5}, {"f":{"x":1}}])", R"({"f":{"x":1}})"},
        {R"([{"f":{"x":1}}, {"f":5}])", R"({"f":{"x":1}})"},
    };
    for (const auto& [json, expected] : cases) {
        const Value sources = parseJson(json);
        EXPECT_EQ(Util::merged(sources.items()), parseJson(expected));
        // Parses the text again for comparison: merging into a nested record of the first source,
        // instead of into a copy, would show here.
        EXPECT_EQ(sources, parseJson(json));
    }
}

TEST(ObjectUtil, CopiesFiltersAndSwapsFields) {
    const Value source = parseJson(R"({"af.1":[1], "af.2":2, "b.1":3})");
    // In the overriding record 0 replaces the copied value, while null leaves it alone.
    const Value target = Util::cloneObjectShallow(source, parseJson(R"({"af.2":0, "b.1":null})"), true);
    EXPECT_EQ(target, parseJson(R"({"af.1":[1], "af.2":0, "b.1":3})"));
    // The copy is shallow: both records refer to the same list.
    EXPECT_TRUE(target["af.1"].strictEquals(source["af.1"]));
    // A key has to match both the beginning and the end given: "af.2" fails on the end and "b.1"
    // on the beginning.
    EXPECT_THAT(Util::getKeys(source, "af", ".1"), testing::ElementsAre("af.1"));

    Util::swapFields(source, target, "af.2");
    EXPECT_EQ(Value::list({source["af.2"], target["af.2"]}), Value::list({0, 2}));
    // With no record on the other side, the field is simply taken away.
    Util::swapFields(source, nullptr, "b.1");
    EXPECT_TRUE(source["b.1"].isMissing());
}

TEST(ObjectUtil, WritesTheStableFormExactly) {
    // Numbers are rounded up to thousandths: 0.0001 becomes 0.001, -1.2345 becomes -1.234, and
    // -0.0001 becomes 0 without a sign. Keys are ordered as text, so "10" comes before "9". They
    // are compared by UTF-16 units, which puts the rocket, starting with D83D, before FF21, the
    // reverse of code point order.
    const std::pair<const char*, const char*> cases[] = {
        {"[0.0001, -1.2345, 5, -0.0001, 1e16]", "[0.001,-1.234,5,0,10000000000000000]"},
        {"2.007", "2.008"},  // 2.007 * 1000 is a hair above 2007
        {R"({"b":[1,2.0001], "a":"x,y", "c":null})", "{a:x,y,b:[1,2.001],c:null}"},
        {R"({"9":true, "10":[null,[],{}]})", "{10:[null,[],{}],9:true}"},
        {R"({"\uFF21":1, "🚀":2, "я":3, "Я":4})", "{Я:4,я:3,🚀:2,\uFF21:1}"},
    };
    for (const auto& [json, expected] : cases) EXPECT_EQ(Util::stableRepr(parseJson(json)), expected);

    const Value odd =
        Value::list({Value(), make<Object>(), Value::function([](const Value::List&) { return Value(); })});
    // The list now contains itself; the inner occurrence is written as an empty list, which ends
    // the recursion.
    odd.push(odd);
    EXPECT_EQ(Util::stableRepr(odd), "[null,{},,[]]");
    // Breaks the cycle, as a list that holds a reference to itself would not be freed.
    odd.clear();
}

TEST(ObjectUtil, BadJsonThrowsUnlessThereIsADefault) {
    const CoreEnvironment core;
    EXPECT_THROW(Util::fromJSON("{"), JsonError);
    // With a default the failure goes to the log and the default is returned.
    EXPECT_EQ(Util::fromJSON("{", 0), 0);
    EXPECT_THAT(core.logs, testing::ElementsAre(testing::StartsWith("JSON parsing failed, error=")));
}

TEST(ObjectUtil, WalksPathsAndWarnsOfStepsThatDoNotFit) {
    const Value holder = parseJson(R"([{"a":1}, {"a":2,"b":[7]}])");
    const struct {
        const char* path;
        Value expected;
        std::string warning;
    } cases[] = {
        {R"([1,"a"])", 2},
        {R"([["a","2"],"b",0])", 7},
        {"[]", holder},
        {R"(["a",0])", nullptr},
        {"[0,0]", nullptr, "jsonpathGet: error-index"},
        {R"([0,"a","b"])", nullptr, "jsonpathGet: error-key"},
        {R"([["a",3]])", nullptr, "jsonpathGet: error-keyval"},
        {R"([0,["a",1]])", nullptr, "jsonpathGet: error-keyval-unknown"},
        {"[true]", nullptr, "jsonpathGet: error-unknown"},
    };
    for (const auto& c : cases) {
        // A new environment for each case, so that warnings from the one before are not seen here.
        const CoreEnvironment core;
        EXPECT_EQ(Util::jsonpathGet(holder, parseJson(c.path)), c.expected) << c.path;
        EXPECT_EQ(core.warnings.empty() ? "" : core.warnings.front(), c.warning) << c.path;
    }
}

TEST(Conditions, HoldByTheLooseRules) {
    const struct {
        const char* condition;
        const char* holds_on;
        const char* fails_on;
    } cases[] = {
        {R"({"a.ge":5})", R"({"a":"5"})", R"({"a":4})"},
        {R"({"a.ge":"9"})", R"({"a":10})", R"({"a":"10"})"},
        {R"({"a.ge":0})", R"({"a":null})", "{}"},
        {R"({"a.le":0})", R"({"a":0})", "{}"},
        {R"({"a.eq":null})", "{}", R"({"a":0})"},
        {R"({"a.not.eq":3})", "{}", R"({"a":"3"})"},
        {R"({"a.null":false})", R"({"a":0})", R"({"a":null})"},
        {R"({"a.null.ge":3})", "{}", R"({"a":2})"},
        {R"({"a.contain":"def"})", "{}", R"({"a":null})"},
        {R"({"a.anyof":[1,2,null]})", R"({"a":"2"})", R"({"a":null})"},
        {R"({"a.inrange":["5","10"]})", R"({"a":10})", R"({"a":11})"},
        {R"({"a.inrange":[-5]})", R"({"a":0})", R"({"a":1})"},
        {R"({"a.eq":1, "b.eq":2, "title":"x", "a.noteq":1, ".eq":1})", R"({"a":1,"b":2})", R"({"a":1})"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Util::testIfDsqValid(parseJson(c.holds_on), parseJson(c.condition))) << c.condition;
        EXPECT_FALSE(Util::testIfDsqValid(parseJson(c.fails_on), parseJson(c.condition))) << c.condition;
    }
    for (const bool all : {true, false}) {
        // A condition in which no key is understood fails, whether all clauses are required or any
        // one.
        EXPECT_FALSE(Util::testIfDsqValid(Value::record(), parseJson(R"({"title":"x"})"), all));
    }
}

TEST(Conditions, TheRandomGateFailsAboveTheDraw) {
    // Fixes the draw instead of leaving it to chance. It is cut to a whole number first, so 50.9
    // counts as 50: a gate of 50 passes and one of 50.5 does not.
    DsqContext context{.prob = 50.9};
    EXPECT_TRUE(Util::testIfDsqValid({}, Value::record({{"prob", 50}}), true, &context));
    EXPECT_FALSE(Util::testIfDsqValid({}, Value::record({{"prob", 50.5}}), true, &context));
    // Without a context each call makes its own draw. A gate of 0 lets every draw through, and the
    // draw does not reach 99. ASSERT stops at the first failure instead of reporting up to a
    // thousand.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(Util::testIfDsqValid({}, Value::record({{"prob", 0}})));
        ASSERT_FALSE(Util::testIfDsqValid({}, Value::record({{"prob", 99}})));
    }
}

TEST(Conditions, AContextCollectsOverEvaluations) {
    const Value condition = parseJson(R"({"type.eq":1, "prob":99})");
    // The same context serves both evaluations, and its counts add up: two clauses each time make
    // four, of which the first "type" alone passes.
    DsqContext context;
    EXPECT_TRUE(Util::testIfDsqValidForAnyClause(parseJson(R"({"type":1})"), condition, &context));
    EXPECT_FALSE(Util::testIfDsqValidForAnyClause(parseJson(R"({"type":2})"), condition, &context));
    EXPECT_EQ(context.checked_conditions, 4);
    EXPECT_EQ(context.passed_conditions, 1);
    EXPECT_EQ(context.failed_conditions, 3);
    EXPECT_EQ(context.passed_conditions_desc, parseJson(R"([["type",1,1,"type.eq"]])"));
    // An entry holds the field, the wanted value, the value found and the clause. The random gate
    // is listed before "type" of the second call, so it is checked first although it is written
    // last.
    EXPECT_EQ(context.failed_conditions_desc, parseJson(R"([["prob"], ["prob"], ["type",1,2,"type.eq"]])"));
}

}  // namespace
}  // namespace apsis
