/*
 * The list helpers of zunArrayUtil are tested for searching, changing in place, copying and
 * picking by hash or seed. Most work on a Value, whose list is shared, so the in-place helpers are
 * seen through the caller's handle while the copying ones must leave their source alone.
 */
#include "core/array_util.h"

#include <gmock/gmock.h>

#include "base/json.h"

namespace apsis {
namespace {

using Util = zunArrayUtil;

TEST(ArrayUtil, FindsByTextForm) {
    EXPECT_EQ(Util::indexOf(parseJson(R"([1, "2", null, 3])"), "3"), 3);
    // Null is never found, not even in a list that holds it, and the text "null" skips the real
    // null at 0.
    EXPECT_EQ(Util::indexOf(parseJson(R"([null, "null"])"), nullptr), -1);
    EXPECT_EQ(Util::indexOf(parseJson(R"([null, "null"])"), "null"), 1);
    EXPECT_EQ(Util::indexOf(std::vector<std::string>{"1", "2"}, 2), 1);
    // The wanted items are tried in their order: x is absent, then b is found at 1 in the list and
    // is itself number 1 among the wanted.
    EXPECT_EQ(Util::indexOfAny(Value::list({"a", "b"}), Value::list({"x", "b", "a"})), (std::array{1, 1}));
    EXPECT_EQ(Util::indexOfAny(Value::list({"a"}), nullptr), std::nullopt);

    const Value ages = parseJson(R"([[-99, 15, "0_15"], [16, 24, "16_24"]])");
    // Both ends of a range belong to it, so 24 still falls in 16 to 24 and 25 in none.
    EXPECT_EQ(Util::mapInt(24, ages), "16_24");
    EXPECT_EQ(Util::mapInt(25, ages), nullptr);
}

TEST(ArrayUtil, SelectsByAnyClause) {
    const Value actions = parseJson(R"([{"_id":7}, {"_id":"7"}, {"of":{"_id":7}}])");
    const Value condition = parseJson(R"({"_id.eq":7, "never.eq":1})");
    // One matching clause is enough, and 7 matches "7" too. The last argument below makes the
    // search look inside the field "of".
    EXPECT_EQ(Util::selectByDsq(actions, condition), Util::extract(actions, 0, 2));
    EXPECT_EQ(Util::selectByDsq(actions, condition, nullptr, "of"), Util::extract(actions, 2));
}

TEST(ArrayUtil, BuildsAndTrimsInPlace) {
    const Value list = Util::appendInp(nullptr, 5);
    // Already present as the number 5, since items are compared by their text.
    Util::appendInp(list, "5");
    Util::append(list, 6);
    // Appending a list to itself must copy only the items it had at the start, or it would never
    // end.
    Util::appendArray(list, list);
    EXPECT_EQ(list, Value::list({5, 6, 5, 6}));

    EXPECT_EQ(Util::removeByIndex(list, 4), 0);
    EXPECT_EQ(Util::removeByIndex(list, 1), 1);
    // The list is now 5, 5, 6, and trimming on the left keeps the last two. A negative length,
    // further down, empties the list but returns false.
    EXPECT_TRUE(Util::trimArrayLeft(list, 2));
    EXPECT_EQ(list, Value::list({5, 6}));
    EXPECT_TRUE(Util::trimArrayRight(list, 1));
    EXPECT_EQ(list, Value::list({5}));
    EXPECT_FALSE(Util::trimArrayRight(list, -1));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Util::removeByIndex(nullptr, 0), 0);
}

TEST(ArrayUtil, MakesFilteredCopies) {
    const Value texts = Value::list({"a5", 5, "c"});
    EXPECT_EQ(Util::removeBySubstrs(texts, {"5"}), Value::list({"a5", "c"}));
    // With false, "a5" goes and the number 5 stays, the reverse of the default.
    EXPECT_EQ(Util::removeBySubstrs(texts, {"5"}, false), Value::list({5, "c"}));
    EXPECT_EQ(Util::unfoldArrays(parseJson("[1, [2, [3]]]")), parseJson("[1, 2, [3]]"));
    // The result is padded to the requested count, and a given filler replaces nulls too.
    EXPECT_EQ(Util::extract(parseJson("[1, null, 3]"), 0, 4, 0), parseJson("[1, 0, 3, 0]"));
    EXPECT_EQ(Util::extract(Value::list({1}), 0, 2), Value::list({1, Value()}));
    EXPECT_EQ(Util::clone(nullptr), Value::list());
}

TEST(ArrayUtil, PicksByHashAndWeight) {
    const Value items = Value::list({"a", "b", "c"});
    const auto picks = [&](const char* weights) {
        std::string picked;
        for (int hash = 0; hash < 6; ++hash) {
            picked += Util::randomArrayItemWeighted(items, parseJson(weights), hash).toText();
        }
        return picked;
    };
    // Null weighs 0 and the 100 has no item, so the total is 5: hashes 0 and 1 give a, 2 to 4 give
    // c, and 5 wraps to a.
    EXPECT_EQ(picks(R"([2, null, "3", 100])"), "aaccca");
    // Weights are cut to whole numbers, here 1 and 1, and c has none.
    EXPECT_EQ(picks("[1.9, 1.9]"), "ababab");
    // When the total is 0, the weights are ignored and the hash picks evenly.
    EXPECT_EQ(picks("[0, 0]"), "abcabc");
    EXPECT_EQ(Util::randomArrayItem(items, 7), "b");
    EXPECT_EQ(Util::randomArrayItem(Value::list(), 7), nullptr);
}

TEST(ArrayUtil, ShufflesCopiesRepeatablyBySeed) {
    const std::vector<int> cells = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const std::vector<int> shuffled = Util::randomizeDx(cells, 42);
    EXPECT_THAT(shuffled, testing::UnorderedElementsAreArray(cells));
    EXPECT_NE(shuffled, cells);
    EXPECT_NE(shuffled, Util::randomizeDx(cells, 43));
    // Seed 0 gives a new order on each call. With 16 cells an accidental match is very unlikely.
    EXPECT_NE(Util::randomizeDx(cells, 0), Util::randomizeDx(cells, 0));

    const Value list = Value::listOf(cells);
    EXPECT_EQ(Util::randomizeDx(list, 42), Value::listOf(shuffled));
    EXPECT_NE(Util::getRandomized(list), list);
    EXPECT_EQ(list, Value::listOf(cells));
}

}  // namespace
}  // namespace apsis
