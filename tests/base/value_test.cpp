/*
 * Value is a dynamic type with loose conversions much like those of JavaScript, and these tests
 * fix its rules along with those of the JSON reader and writer. Copies of a Value share one list
 * or record, so a change through one handle shows in the others, and even a const Value can be
 * changed. A list can therefore contain itself, and tests that build such a ring clear it at the
 * end so that it does not keep itself alive.
 */
#include "base/value.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "base/number.h"

namespace apsis {
namespace {

TEST(Value, ConvertsBetweenKinds) {
    struct Case {
        Value value;
        const char* text;
        // Kept as text because NaN does not equal itself.
        const char* number;
        bool truthy;
    };
    // An empty list converts to empty text and so to 0, yet it is truthy. Missing and null items
    // inside a list are written as nothing, unlike a null on its own.
    const Case cases[] = {
        {Value(), "undefined", "NaN", false},
        {nullptr, "null", "0", false},
        {true, "true", "1", true},
        {-0.0, "0", "0", false},
        {kNaN, "NaN", "NaN", false},
        {"", "", "0", false},
        {"0", "0", "0", true},
        {" 0x1F ", " 0x1F ", "31", true},
        {"12px", "12px", "NaN", true},
        {Value::list(), "", "0", true},
        {Value::list({7}), "7", "7", true},
        {Value::list({1, nullptr, Value::list({2, "a"})}), "1,,2,a", "NaN", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.toText(), c.text);
        EXPECT_EQ(numberToText(c.value.toNumber()), c.number) << c.text;
        EXPECT_EQ(c.value.truthy(), c.truthy) << c.text;
    }
}

// A list held many times is written once and copied, but only where its text cannot depend on the lists
// around it: one that reaches a list still being written reads differently along each way to it.
TEST(Value, ListsHeldManyTimesReadAsWhenWalked) {
    Value doubled = Value::list({1});
    for (int step = 0; step < 3; ++step) doubled = Value::list({doubled, doubled});
    EXPECT_EQ(doubled.toText(), "1,1,1,1,1,1,1,1");
    // The full text would need 2^60 ones, so it has to be cut short, but only after more than 2^24
    // bytes.
    for (int step = 3; step < 60; ++step) doubled = Value::list({doubled, doubled});
    EXPECT_GT(doubled.toText().size(), std::size_t{1} << 24);

    const Value p = Value::list({1});
    const Value l = Value::list({2, p});
    p.push(l);
    // A list met again while it is being written gives empty text. So p reads as "1,2," and l as
    // "2,1,", although each contains the other.
    EXPECT_EQ(Value::list({p, l}).toText(), "1,2,,2,1,");
    p.clear();
}

TEST(Value, ComparesLooselyAndInOrder) {
    const Value list = Value::list({5});
    // Null equals undefined but not 0. A list is compared with a scalar by its text, but with
    // another list by identity. Two texts must match exactly, so "5.0" differs from "5".
    const std::tuple<Value, Value, bool> equalities[] = {
        {nullptr, Value(), true}, {nullptr, 0, false}, {"5", 5, true},      {"", 0, true},
        {true, "1", true},        {list, "5", true},   {list, 5, true},     {list, Value::list({5}), false},
        {list, list, true},       {kNaN, kNaN, false}, {"5.0", "5", false},
    };
    for (const auto& [a, b, equal] : equalities) {
        EXPECT_EQ(a.looseEquals(b), equal) << a << " and " << b;
        EXPECT_EQ(b.looseEquals(a), equal) << b << " and " << a;
    }
    // Two texts compare character by character, so "10" comes before "9", but against a number the
    // text is converted first. Undefined becomes NaN and has no order.
    EXPECT_EQ(Value("10").compare("9"), -1);
    EXPECT_EQ(Value("10").compare(9), 1);
    EXPECT_EQ(Value(nullptr).compare(0), 0);
    EXPECT_EQ(Value().compare(0), std::nullopt);
}

TEST(Value, AnyReadOrWriteIsSafe) {
    const Value data = parseJson(R"({"list": [1, 2], "7": "seven", "n": 3})");
    EXPECT_TRUE(data["none"]["deeper"][4].isMissing());
    EXPECT_TRUE(data["list"][-1].isMissing());
    EXPECT_EQ(data["list"]["1"], 2);
    EXPECT_EQ(data[7], "seven");

    // Setting a key on a number does nothing, nor does an index of two billion, which would need a
    // huge list. Index 3 is near enough: the list grows and the gap at 2 is written as null.
    data["n"].set("key", 1);
    data["list"].set(2'000'000'000, 1);
    data["list"].set(3, 4);
    EXPECT_EQ(toJson(data), R"({"list":[1,2,null,4],"7":"seven","n":3})");
}

TEST(Value, LargeRecordsKeepOrderAndLookupThroughErasure) {
    const Value record = Value::record();
    for (int i = 99; i >= 0; --i) record.set(i, i);
    // Erasing 50 moves the entries after it, so looking up 49 at the end checks that their
    // positions were updated. Setting 50 again puts it last, while overwriting 99 keeps it first.
    EXPECT_TRUE(record.erase("50"));
    record.set("50", "back");
    record.set("99", "first");

    EXPECT_EQ(record.size(), 100U);
    EXPECT_EQ(record.entries().front().second, "first");
    EXPECT_EQ(record.entries().back().first, "50");
    EXPECT_EQ(record["49"], 49);
}

TEST(Value, CopiesShareOrNot) {
    const Value original = parseJson(R"({"inner": {"n": 1}})");
    const Value shallow = original.shallowCopy();
    const Value deep = original.deepCopy();
    // The shallow copy shares the inner record and sees the 2, while the deep copy keeps the 1.
    // Neither gets the key added to the outer record.
    original["inner"].set("n", 2);
    original.set("added", true);

    EXPECT_EQ(toJson(shallow), R"({"inner":{"n":2}})");
    EXPECT_EQ(toJson(deep), R"({"inner":{"n":1}})");
}

TEST(Value, AsRecordKeepsARecordAndReplacesTheRest) {
    const Value record = Value::record({{"n", 1}});
    // A record returns itself, so the write reaches the original. Any other kind gives a new
    // record and stays as it was.
    record.asRecord().set("m", 2);
    EXPECT_EQ(toJson(record), R"({"n":1,"m":2})");
    for (const Value& other : {Value(), Value(nullptr), Value(0), Value(""), Value::list({1})}) {
        const Value fresh = other.asRecord();
        fresh.set("k", 1);
        EXPECT_EQ(toJson(fresh), R"({"k":1})");
        EXPECT_FALSE(other.isRecord());
    }
}

TEST(Json, RoundTripsTextAndOrder) {
    const std::string text =
        R"({"z":"a/b 100% Привет 😀","a":[1.5,-2,1e+21,true,null,{}],"q":"\"\\\n\u0001"})";
    EXPECT_EQ(toJson(parseJson(text)), text);
    EXPECT_EQ(toJson(parseJson(R"({"a":[1,[]]})"), 1), "{\n \"a\": [\n  1,\n  []\n ]\n}");
    // An undefined field is left out, NaN becomes null and an invalid byte becomes U+FFFD.
    EXPECT_EQ(toJson(Value::record({{"gone", Value()}, {"nan", kNaN}, {"bad", "\xFF"}})),
              "{\"nan\":null,\"bad\":\"\uFFFD\"}");
}

TEST(Json, RefusesBrokenDeepAndCyclicData) {
    // The 100,000 open brackets must be refused without exhausting the stack. The explicit lengths
    // keep the zero bytes inside the strings, which would otherwise end at the first one.
    for (const std::string& text :
         {std::string(), std::string("{\"a\":"), std::string("[1] x"), std::string(100'000, '['),
          std::string("[1]\0x", 5), std::string("{\"a\":1}\0", 8), std::string("[\"a\0b\"]", 7)}) {
        EXPECT_FALSE(tryParseJson(text).has_value()) << text.substr(0, 10);
    }
    try {
        parseJson("{\n  \"a\": oops}");
        FAIL();
    } catch (const JsonError& error) {
        EXPECT_NE(std::string(error.what()).find("line 2, column 8"), std::string::npos) << error.what();
    }

    const Value cyclic = Value::list({1});
    cyclic.push(cyclic);
    // JSON has no way to write a cycle and throws, whereas toText writes the inner reference as
    // nothing.
    EXPECT_THROW(toJson(cyclic), JsonError);
    EXPECT_EQ(cyclic.toText(), "1,");
    cyclic.clear();
}

}  // namespace
}  // namespace apsis
