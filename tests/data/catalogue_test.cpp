/*
 * Checks the item catalogue: reading and writing item references, choosing and scaling a profile,
 * sorting, searching by conditions, and duplicate ids. The fixture has already loaded entries 10
 * and 11, and configure() adds to them, so counts in these tests may include entries that their
 * own text does not show. TArtikul::parseIdd() is where the parts meet: it takes a reference,
 * applies a replacement if there is one, then looks up the entry and its profile.
 */
#include "data/database_fixture.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Catalogue = DatabaseTest;

TEST(ItemReference, ReadsBackWhatItWrites) {
    // The order is count, id, profile, multiplier, and a part equal to its default is left out.
    // The second case keeps the empty profile between the bars, because otherwise 0.5 would be
    // read as a profile.
    const std::pair<std::string_view, ItemReference> cases[] = {
        {"105", {105, "", 1, 1}},
        {"105||0.5", {105, "", 0.5, 1}},
        {"3x105|sell", {105, "sell", 1, 3}},
        {"3x105|buy_xmas|-2", {105, "buy_xmas", -2, 3}},
    };
    for (const auto& [text, reference] : cases) {
        EXPECT_EQ(reference.toString(), text);
        EXPECT_EQ(ItemReference::split(text).toString(), text);
    }
}

TEST(ItemReference, ReadsNonsenseAsZero) {
    EXPECT_EQ(ItemReference::split("").object_id, 0);
    EXPECT_EQ(ItemReference::split("").count, 1);
    EXPECT_EQ(ItemReference::split("abc|buy").object_id, 0);
    // A count that is present but unreadable becomes 0, while a missing count is 1.
    EXPECT_EQ(ItemReference::split("ax7").count, 0);
    // The empty third part means a multiplier of 1, and the text after the third bar is ignored.
    EXPECT_EQ(ItemReference::split("7|||junk").mul, 1);
    // Only the first "x" divides the count from the id.
    EXPECT_EQ(ItemReference::split("2x3x5").object_id, 0);
    EXPECT_EQ(ItemReference::split("2x3x5").count, 2);
}

TEST_F(Catalogue, ChoosesTheDefaultProfile) {
    configure(R"({"_artikuls": [
        {"_id": 1, "profiles": {"sell": {}, "buy": {}, "apply": {}}},
        {"_id": 2, "profiles": {"buy_skidka": {"primary": "1"}, "buy": {}}},
        {"_id": 3, "profiles": {"sell": {}, "use": null}}]})");

    // An unknown profile falls back to the default, which is "buy" here although "sell" stands
    // first. In entry 2 the primary mark beats "buy". getProfileRaw() makes no such fallback.
    EXPECT_EQ(TArtikul::parseIdd("1|unknown").profile->id, "buy");
    EXPECT_EQ(TArtikul::parseIdd("2").profile->id, "buy_skidka");
    EXPECT_FALSE(TArtikul::getArtikulById(1)->getProfileRaw("unknown"));
    EXPECT_FALSE(TArtikul::parseIdd("3").isTappable());
    // There is no entry 4, yet the parsed result can still be asked without a check beforehand.
    EXPECT_FALSE(TArtikul::parseIdd("4").isTappable());
}

TEST_F(Catalogue, ScalesPricesTowardZeroInACopy) {
    configure(R"({"_artikuls": [{"_id": 1, "profiles": {
        "buy": {"mgame": 15, "mreal": "3", "mexp": 9, "energy": 5, "cnt": 5, "batch": ["10"]}}}]})");

    const ParsedIdd parsed = TArtikul::parseIdd("2x1|buy|-0.5");
    // The 2 of the reference times the profile's cnt of 5 gives 10. Prices are multiplied by -0.5
    // and cut toward zero, so 15 gives -7.5 and then -7; energy and cnt stay as they are.
    EXPECT_EQ(parsed.count, 10);
    EXPECT_EQ(parsed.profile->mgame, -7);
    EXPECT_EQ(parsed.profile->record, parseJson(R"({"id": "buy", "mgame": -7, "mreal": -1, "mexp": -4,
                                                    "energy": 5, "exp": 0, "cnt": 5, "batch": ["10"]})"));
    // The catalogue's own profile must still say 15, or each scaled lookup would change the price
    // for later ones.
    EXPECT_EQ(TArtikul::parseIdd("1").profile->record["mgame"], Value(15));
}

TEST_F(Catalogue, PenaltyReplacesWholeReferencesOnce) {
    // The result of the first replacement is itself a key, so a repeated lookup would end at "12".
    // The count in "2x10|buy" makes the text differ from the key, and it stays as it is.
    TArtikul::ARTIKUL_MODIFIERS = parseJson(R"({"10|buy": "11|buy", "11|buy": "12"})");
    EXPECT_EQ(TArtikul::parseIdd("10|buy").idd, "11|buy");
    EXPECT_EQ(TArtikul::parseIdd("2x10|buy").idd, "2x10|buy");
}

TEST_F(Catalogue, SortsUnlistedEntriesFirstAndThenByTheOrderList) {
    configure(R"({"_artikuls_order": [[3], 1, "105"],
                  "_artikuls": [{"_id": 1, "sort_order": 12}, {"_id": 3}, {"_id": 105}]})");

    TArtikul::List entries = TArtikul::getArtikulsByType(0);
    TArtikul::sortBy_order(entries);
    std::vector<std::string> keys;
    for (const TArtikul* entry : entries) keys.push_back(entry->sort_order);
    // The first three digits are the place in the order list, counted from 1, or 0 if unlisted;
    // the other five are sort_order, or the id where none is given. Entry 105 counts as unlisted
    // because the list names it as text.
    EXPECT_THAT(keys, ElementsAre("00000105", "00100003", "00200012"));
}

TEST_F(Catalogue, ConditionsSeeEntries) {
    configure(R"({"_artikuls": [{"_id": 1, "type": 2, "flags": "notstackable", "cl_lvlmin": "4"}]})");

    // Entry 10 from the fixture has type 2 as well, which makes two. "nots" below tells them
    // apart, as it occurs only in "notstackable".
    EXPECT_EQ(TArtikul::getArtikulsByDsq(parseJson(R"({"type.eq": 2})")).size(), 2u);
    TArtikul* entry = TArtikul::getArtikulByDsq(parseJson(R"({"type.eq": 2, "flags.contain": "nots"})"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->toValue()["isStackable"], Value(1));
    EXPECT_EQ(entry->toValue()["level_min"], Value(4));
}

TEST_F(Catalogue, AlertsOnlyAboutDuplicatesWithinOneConfiguration) {
    const TArtikul* first = TArtikul::getArtikulById(10);
    configure(R"({"_artikuls": [{"_id": 10}, null, {"_id": 0}, {"title": "no id"}]})");
    EXPECT_THAT(core.alerts, IsEmpty());
    // The same id in a later configuration is no duplicate: no alert is raised, and the existing
    // object stays, so pointers to it remain good.
    EXPECT_EQ(TArtikul::getArtikulById(10), first);

    configure(R"({"_artikuls": [{"_id": 7, "title": "first"}, {"_id": 7, "title": "second"}]})");
    EXPECT_THAT(core.alerts, ElementsAre(HasSubstr("id=7")));
    // Within one text the first entry wins, and the second is only reported.
    EXPECT_EQ(TArtikul::getArtikulById(7)->title, "first");
}

}  // namespace
}  // namespace apsis
