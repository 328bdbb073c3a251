#include "script/inspector.h"
#include "script/promise.h"
#include "script/script_fixture.h"

namespace apsis {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

struct Machine : testing::Test, ScriptFixture {
    // What `later()` gives to scripts from now on.
    Ref<Promise> promiseLater() {
        const auto promise = make<Promise>();
        tavi.setGlobal("later", Value::function([promise](const Value::List&) { return Value(promise); }));
        return promise;
    }

    VM& vm = *tavi.vm;
};

TEST_F(Machine, KeepsGlobalsAndLeftoversAcrossScriptsAndFailures) {
    const Value state = Value::record({{"trust", 1}});
    tavi.setGlobals(Value::record({{"state", state}}));
    tavi.doString("var n = 5; function more(by) { state.trust += by; return n; }; more(1);");
    EXPECT_NE(failureOf("more(10); n = 6; more([null.x]);"), "");
    tavi.doString("print(more(100));");

    EXPECT_THAT(printed, ElementsAre("6"));
    EXPECT_EQ(state["trust"], Value(112));
    EXPECT_EQ(vm.operands().front(), Value(5));
}

TEST_F(Machine, StopsAScriptThatHoldsTooMuchAndRunsTheNext) {
    vm.memory_limit = std::size_t{1} << 20;
    for (const char* script : {
             "a = []; while (true) { a.push('' + a.length); };",
             "a = []; while (true) { a[a.length] = [a.length]; };",
             "a = []; function mk() { var n = 0; return function() { return n; }; }; while (true) { "
             "a.push(mk()); };",
             "a = null; function f() { return 1; }; while (true) { f(); };",
         }) {
        EXPECT_EQ(failureOf(script), "Error: Script takes too much memory") << script;
    }
    // What is thrown away at once does not count, and the leftovers of the last have gone.
    tavi.doString("a = null; s = ''; for (i = 0; i < 3000; i += 1) { s = s + 'x'; }; print(s.length);");
    EXPECT_THAT(printed, ElementsAre("3000"));
}

TEST_F(Machine, RunsWordsThatTheCompilerNeverEmits) {
    vm.load(Code::fromList(Value::list(
        {"LIT",  1,     "LIT", "v",     "PUTLOCAL", "LIT", "v",   "GET",  "LIT",  2,
         "SWAP", "LIT", 1,     "INDEX", "MARK",     "LIT", "odd", "HASH", "DROP", "PUSH_RESUME_PROMISE"})));
    EXPECT_THAT([&] { vm.run(); }, testing::ThrowsMessage<ScriptError>(
                                       "Error: VM got unknown operator ``PUSH_RESUME_PROMISE''"));
    EXPECT_EQ(vm.operands(), (Value::List{2, 1, 2}));
    EXPECT_TRUE(vm.global("v").isMissing());
}

TEST_F(Machine, HaltsResumesAndCompletesOnce) {
    int completions = 0;
    vm.onComplete([&] { ++completions; });
    tavi.doString("function twice(x) { return 2 * x; }; halt(); print('rest');");
    EXPECT_EQ(completions, 0);
    tavi.run();
    EXPECT_THAT(printed, ElementsAre("rest"));

    vm.callScriptFunction("twice", {21});
    EXPECT_EQ(vm.operands().back(), Value(42));
    EXPECT_EQ(completions, 1);
    EXPECT_THROW(vm.callScriptFunction("nothing"), ScriptError);
}

TEST_F(Machine, AwaitsAPromise) {
    const std::pair<Value::List, const char*> cases[] = {{{}, "null"}, {{7}, "7"}, {{1, 2}, "1,2"}};
    for (const auto& [results, text] : cases) {
        const Ref<Promise> promise = promiseLater();
        tavi.doString("function get() { return await later(); }; print(get()); await later(); print('end');");
        EXPECT_THAT(printed, IsEmpty());
        promise->fulfill(results);
        promise->fulfill({"again"});
        EXPECT_THAT(std::exchange(printed, {}), ElementsAre(text, "end"));
    }
    EXPECT_THAT(vm.operands(), IsEmpty());
}

TEST_F(Machine, IgnoresAResumptionWhoseScriptWasReplaced) {
    const Ref<Promise> promise = promiseLater();
    tavi.doString("await later(); print('stale');");
    tavi.doString("halt(); print('halted');");
    promise->fulfill({1});
    EXPECT_THAT(printed, IsEmpty());
    EXPECT_THAT(vm.operands(), IsEmpty());
}

TEST_F(Machine, TracesWithoutChangingResults) {
    tavi.verbose();
    tavi.doString("function f(a) { return a + 1; }; x = f(1); _trace('x is', x);");
    EXPECT_EQ(vm.global("x"), Value(2));
    EXPECT_THAT(traced, Contains(StartsWith("[Parser] ## GENERATED: LIT f MARK")));
    EXPECT_THAT(traced, Contains(HasSubstr("] | 1 -> (1 *fn*)")));
    EXPECT_THAT(traced, Contains(HasSubstr("] \x1b[1;36mx is 2\x1b[1;0m")));
}

TEST(MachineMemory, FreesFramesThatTheirOwnClosuresHold) {
    Weak<Promise> helped, escaped;
    {
        Interpreter tavi(
            "function helper(kept) { function inner() {}; };"
            "function escape(kept) { var list = 1 && [function () {}]; };");
        const auto pass = [&tavi](const char* function, Weak<Promise>& watch) {
            const auto marker = make<Promise>();
            watch = marker;
            tavi.vm->callScriptFunction(function, {marker});
        };
        pass("helper", helped);
        pass("escape", escaped);
        EXPECT_TRUE(helped.expired());
    }
    EXPECT_TRUE(escaped.expired());
}

TEST(Promises, Chain) {
    const auto first = make<Promise>(), inner = make<Promise>(), failing = make<Promise>();
    const Ref<Promise> chained =
        first->then([](const Value& value) { return value.toInt() + 1; })->then([&](const Value& value) {
            EXPECT_EQ(value, Value(2));
            return Value(inner);
        });
    first->fulfill({1});
    EXPECT_FALSE(chained->fulfilled());
    inner->fulfill({"done"});
    chained->fail();
    EXPECT_TRUE(chained->fulfilled());
    EXPECT_EQ(chained->values(), Value::List{"done"});

    const Ref<Promise> explained = failing->then({}, [](const Value& reason) { return reason.text() + "!"; });
    const Ref<Promise> unexplained = failing->then({});
    failing->fail({"no"});
    EXPECT_TRUE(explained->failed());
    EXPECT_EQ(explained->values(), Value::List{"no!"});
    EXPECT_TRUE(unexplained->values().at(0).isNull());
}

TEST(Inspecting, RendersAndMatchesValuesThatContainThemselves) {
    const Value record = Value::record({{"a", 1}, {"b", Value::list({nullptr, "x"})}});
    record.set("self", record);
    EXPECT_EQ(Inspector::jsonify(record), "{a:1, b: [*null*, x ] , self:*recursion*}");
    EXPECT_EQ(Inspector::inspect(Value::list({1, 2}), {.multiline = true, .separator = ","}),
              "[\n    1,\n    2\n]");
    EXPECT_EQ(Inspector::keys_str(record), "a, b, self");
    EXPECT_TRUE(Inspector::structureMatch(record, record));
    EXPECT_TRUE(Inspector::structureContains(record, Value::record({{"a", "1"}})));
    EXPECT_FALSE(Inspector::structureMatch(record, Value::record({{"a", "1"}})));
    record.clear();
}

}  // namespace
}  // namespace apsis
