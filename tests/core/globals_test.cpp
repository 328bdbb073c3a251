/*
 * Checks the global helpers: conversion to a default's kind, text and container lengths,
 * replaceable hooks, the event broadcast, the tracking of living objects and the text of stack
 * traces. Several tests change these from inside their own callbacks, where a callable or a
 * listener list could be altered while in use. The tests that touch shared events or settings
 * first create a CoreEnvironment.
 */
#include <gmock/gmock.h>

#include "base/json.h"
#include "core/diagnostics.h"
#include "core/zun.h"
#include "support/core_environment.h"

namespace apsis {
namespace {

TEST(Zun, CoalescesAndConvertsToTheDefaultsKind) {
    // The default decides the kind of the result: with a number, "12" becomes 12 and true becomes
    // 1, while "abc", NaN and a list fall back to the default. Zero and false are values and are
    // kept, but an empty text gives way to "x". A default of true or null leaves a text or a
    // record as it is.
    const struct {
        Value value, def, expected;
    } cases[] = {
        {"12", 5, 12},        {"abc", 5, 5},          {0, 5, 0},
        {false, true, false}, {"", "x", "x"},         {3, "", "3"},
        {kNaN, 7, 7},         {true, 5, 1},           {Value::list(), 2, 2},
        {Value(), "x", "x"},  {"text", true, "text"}, {Value::record(), nullptr, Value::record()},
    };
    for (const auto& c : cases) EXPECT_EQ(zun::coalesce(c.value, c.def), c.expected) << c.value;
    EXPECT_EQ(zun::coalesceI("", 4), 4);
    // Takes the first value that is neither null nor missing, so 0 wins over 5.
    EXPECT_EQ(zun::nonNull({nullptr, Value(), 0, 5}), 0);
}

TEST(Zun, MeasuresTextsInUtf16Units) {
    EXPECT_EQ(zun::len("Юг🚀"), 4);
    // A null field of a record is counted, but a null Ref in a map, on the next line, is not.
    EXPECT_EQ(zun::len(parseJson(R"({"a": null, "b": 1})")), 2);
    EXPECT_EQ(zun::len(std::map<int, Ref<Object>>{{1, nullptr}, {2, make<Object>()}}), 1);
}

TEST(Hooks, DoNothingUntilInstalledAndMayReplaceThemselves) {
    Hook<int()> hook;
    EXPECT_EQ(hook(), 0);
    // The hook clears itself and then reads what it captured, so the callable must live until its
    // call ends.
    hook = [&hook, kept = std::vector{7}] {
        hook = nullptr;
        return kept.front();
    };
    EXPECT_EQ(hook(), 7);
    EXPECT_EQ(hook(), 0);
}

TEST(Hooks, RecordsKeepZeroAndFalseButNotWhatWasLeftOut) {
    EXPECT_EQ((FatalRecord{.admin_warn = false, .error_code = 0}.toValue()),
              parseJson(R"({"admin_warn": false, "error_code": 0})"));
}

TEST(GlobalEvents, ListenersMayComeAndGoDuringABroadcast) {
    const CoreEnvironment core;
    std::string trace;
    const auto note = [&](std::string_view event, const Value& data) {
        trace.append(event) += data.toText();
    };
    ListenerId removed = 0;
    // Runs in each broadcast of "a". In the first it removes the second listener before its turn
    // and adds a new one that has to wait, so the trace gets only "b0". In the second it gives
    // "b0" again, and the listener added before gives "a2".
    zunMixins::GLOBAL_SUBSCRIBE("a", [&](std::string_view, const Value&) {
        zunMixins::GLOBAL_UNSUBSCRIBE("a", removed);
        zunMixins::GLOBAL_SUBSCRIBE("a", note);
        zunMixins::GLOBAL_BROADCAST("b", 0);
    });
    removed = zunMixins::GLOBAL_SUBSCRIBE("a", note);
    zunMixins::GLOBAL_SUBSCRIBE("b", note);

    zunMixins::GLOBAL_BROADCAST("a", 1);
    zunMixins::GLOBAL_BROADCAST("a", 2);
    zunMixins::GLOBAL_BROADCAST("unheard");
    EXPECT_EQ(trace, "b0b0a2");
}

TEST(RefCounter, CountsTheLivingWhileTrackingIsOn) {
    const CoreEnvironment core;
    zunRefCounter counter("functors", true);
    const zunRefCounter namesake("functors");
    EXPECT_THAT(zunRefCounter::listed(), testing::Contains(&counter));
    EXPECT_THAT(zunRefCounter::listed(), testing::Not(testing::Contains(&namesake)));

    const auto kept = zunFunctor::noop()->withName("kept");
    counter.watch(kept.get());
    // Each temporary functor dies at the end of its statement, so it drops out of the count;
    // watch() must not keep it alive.
    for (int i = 0; i < 100; ++i) counter.watch(zunFunctor::noop().get());
    zunConfigs::MODULES.zunRefCounter.track_refs = false;
    // With tracking off this call adds nothing, and the report still has a single entry.
    counter.watch(kept.get());
    EXPECT_THAT(counter.toString(), testing::MatchesRegex("functors: 1\n#[0-9]+\\. \\[zunFunctor: kept\\]"));
}

TEST(StackTrace, NamesTheErrorAndItsCallers) {
    const std::runtime_error error("out of crystals");
    EXPECT_THAT(GCUtils::stack_gettrace(&error),
                testing::StartsWith("[Stack: debug mode]\nout of crystals\n\tat "));
    EXPECT_THAT(GCUtils::stack_getfuncname(), testing::HasSubstr("test_core"));
    // A depth beyond the end of the stack gives a placeholder line, not an error.
    EXPECT_EQ(GCUtils::stack_getfuncname(1000), "\tat ???");
}

}  // namespace
}  // namespace apsis
