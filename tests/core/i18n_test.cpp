/*
 * Checks how zunI18nMan finds a text by key and how it fills in the macros written as %(...).
 * Tables are loaded as JSON text into a static manager, so each test gets a fresh CoreEnvironment
 * and loads the same "ru" table. The static functions report a missing text by nullopt or a
 * default, while the free functions _l and _lh give text ready for display. Problems are read back
 * from the logs and warnings that the environment collects.
 */
#include "core/i18n.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "support/core_environment.h"
#include "support/fake_host.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class I18n : public testing::Test {
protected:
    I18n() {
        // The table holds the awkward cases on purpose: QUOTE includes HELLO, PING and PONG
        // include each other, PAY has a variant for a host and for each platform, and ERROR:-1 is
        // present but empty.
        zunI18nMan::addLocale("ru", R"json({
            "HELLO": "Привет, %(nick)!", "EMPTY": "", "QUOTE": "«%(#HELLO)»",
            "PING": "а%(#PONG)", "PONG": "б%(.x? #[PING])",
            "PAY": "общий", "PAY:TEST": "хост", "PAY:MOBILE": "телефон", "PAY:STANDALONE": "компьютер",
            "ERROR": "код %(code)", "ERROR:-1": "", "ERROR:-2": "сбой", "WON": "%(.gender? 1[победил] 2[победила])"
        })json");
    }

    CoreEnvironment core;
    FakeHost host;
};

TEST_F(I18n, TellsAMissingTextFromAnEmptyOne) {
    EXPECT_EQ(zunI18nMan::_("NONE"), "NONE");
    EXPECT_EQ(zunI18nMan::_("NONE", ""), "");
    // A stored empty text counts as found, so the default is not used.
    EXPECT_EQ(zunI18nMan::_("EMPTY", "default"), "");
    EXPECT_EQ(zunI18nMan::_l("NONE"), std::nullopt);
    // A default is returned as written: its macro is not expanded although the parameter is there.
    EXPECT_EQ(_l("NONE", {{"a", 1}}, "%(a)"), "%(a)");
    EXPECT_EQ(_("HELLO"), "Привет, %(nick)!");
    EXPECT_THAT(core.warnings, IsEmpty());

    // A missing key without a default shows as an empty text and leaves a warning; none of the
    // lookups above did.
    EXPECT_EQ(_l("NONE"), "");
    EXPECT_THAT(core.warnings, ElementsAre("i18n: no text for NONE"));
}

TEST_F(I18n, LaterTablesAddKeysButReplaceNone) {
    // Looks the key up before it exists, so that the table added next must also reach a key
    // already asked for and missed.
    EXPECT_EQ(zunI18nMan::_l("NEW"), std::nullopt);
    zunI18nMan::addLocaleDict(std::nullopt, Value::record({{"PAY", "чужой"}, {"NEW", "новый"}}));
    EXPECT_EQ(_l("PAY"), "общий");
    EXPECT_EQ(_l("NEW"), "новый");
}

TEST_F(I18n, ReportsBadTables) {
    zunI18nMan::addLocaleDict(std::nullopt, Value());
    // The byte order mark before the braces does not upset the parser: the only JSON warning
    // checked below comes from the torn table.
    zunI18nMan::addLocale("en", "\xEF\xBB\xBF{}");
    zunI18nMan::switchLocale("en");
    EXPECT_EQ(zunI18nMan::_("PAY"), std::nullopt);
    EXPECT_THAT(core.logs,
                ElementsAre("Localization for [null] is invalid!", "Localization for [en] not found!"));

    zunI18nMan::addLocale("en", "{torn");
    EXPECT_EQ(_l("PAY"), "???");
    EXPECT_THAT(core.warnings, ElementsAre("i18n: addFile json error", "i18n: null in translate"));
}

TEST_F(I18n, PrefersHostThenPlatformVariantsThenShorterKeys) {
    zunConfigs::IS_MOBILE = zunConfigs::IS_STANDALONE = 1;
    EXPECT_EQ(_lh("PAY"), "хост");
    // The shortened key is looked up plainly: dropping ":CARD" gives the common text, not the
    // host's variant of PAY.
    EXPECT_EQ(_lh("PAY:CARD"), "общий");
    host.config.set("host_id", "OTHER");
    EXPECT_EQ(_lh("PAY"), "телефон");
    zunConfigs::IS_MOBILE = 0;
    EXPECT_EQ(_lh("PAY"), "компьютер");

    // Parts are cut off from the end until a text is found, so "ERROR:-2:LATE" ends at "ERROR:-2".
    // An empty text does not stop the search: "ERROR:-1" passes on to "ERROR".
    EXPECT_EQ(_lh("ERROR:-2:LATE"), "сбой");
    EXPECT_EQ(_lh("ERROR:-1", {{"code", -1}}), "код -1");
    EXPECT_EQ(zunI18nMan::_lh("NONE:A:B"), std::nullopt);
}

TEST_F(I18n, VariantLookupWritesTheStandardParameters) {
    const Value params = Value::record({{"gender", 2}});
    // The lookup writes into the caller's own record, which const does not prevent as it covers
    // the handle and not the fields. With no player the given gender 2 stays; a player's gender 0
    // is then written over it as 1.
    EXPECT_EQ(_lh("WON", params), "победила");
    zunMixins::PLAYER = [] { return Value::record({{"gender", 0}}); };
    EXPECT_EQ(_lh("WON", params), "победил");
    EXPECT_EQ(params, parseJson(R"({"gender":1, "host_id":"TEST", "isstandalone":0, "ismobile":0})"));
}

TEST_F(I18n, ExpandsEveryKindOfMacro) {
    // The first source with a value wins. Null passes on to the second source, while 0 and false
    // are printed.
    const Value first = parseJson(R"json({"nick":"Кира", "n":2, "zero":0, "no":false, "blank":"", "nil":null,
                                          "via":"%(n)", "self":"%(self)+", "item2":"щит"})json");
    const Value second = Value::record({{"nick", "Макс"}, {"nil", "второй"}, {"nan", kNaN}});
    // Inner macros go first: "%(item%(n))" becomes "%(item2)". A label must match whole, so 12
    // does not match a value of 2, and it needs a space before it, so "?2[два]" falls through to
    // the "or" branch. A value naming its own macro is expanded a limited number of times, hence
    // the two plus signs. A missing key in a "#" branch gives an empty text, but a key with an
    // empty text goes on to "or".
    const std::pair<const char*, const char*> cases[] = {
        {"%(nick) %(nil) %(zero) %(no) [%(nan)%(unknown)%()]", "Кира второй 0 false []"},
        {"%(via)", "2"},
        {"%(self)", "%(self)++"},
        {"%(item%(n))", "щит"},
        {"%(a(b) 100%(", "%(a(b) 100%("},
        {"%(#QUOTE)%(#NONE)", "«Привет, Кира!»"},
        {"%(.n)", "2"},
        {"%(.n? 12[x] 2[два] or[иначе])", "два"},
        {"%(.n?2[два] or[иначе])", "иначе"},
        {"%(.n? 1[один] *[%(nick)])", "Кира"},
        {"%(.n? 1[один] or_self)", "2"},
        {"%(.n? #[HELLO])", "Привет, Кира!"},
        {"%(.n? #[NONE] or[иначе])", ""},
        {"%(.n? #[EMPTY] or[иначе])", "иначе"},
        {"%(.blank? empty[пусто] null[нет])", "пусто"},
        {"%(.blank? null[нет])", "нет"},
        {"%(.nil? empty[пусто] *[любой] or[иначе])", "иначе"},
        {"%(.unknown? null[нет] or[иначе])", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(zunI18nMan::applyTextMacros(text, {first, second}), expected) << text;
    }
}

TEST_F(I18n, EqualRandomChoicesAgree) {
    std::set<std::string> seen;
    // Two equal lists in one text must pick the same entry, so a mixed pair such as "ab" would
    // show up as an extra element. A hundred rounds make it very unlikely that one of the three is
    // not seen.
    for (int i = 0; i < 100; ++i) seen.insert(zunI18nMan::applyTextMacros("%(|a|b|c)%(|a|b|c)"));
    EXPECT_THAT(seen, ElementsAre("aa", "bb", "cc"));
}

TEST_F(I18n, CountsFoundAndResolvedMacros) {
    zunI18nMan::textmacrosF = zunI18nMan::textmacrosFAH = 0;
    zunI18nMan::applyTextMacros("%(#HELLO) %(.x? 1[a]) %(|a) %() %(typo)", {Value::record({{"nick", ""}})});
    // The text itself has five macros, and the sixth is the %(nick) that HELLO brings in.
    EXPECT_EQ(zunI18nMan::textmacrosF, 6);
    EXPECT_EQ(zunI18nMan::textmacrosFAH, 4);
}

TEST_F(I18n, AValueThatRepeatsItsOwnMacroCannotSwellAText) {
    const std::string text = "%(a)%(a)%(a)%(a)%(a)%(a)";
    // Each full round turns every macro into six, so 24 characters grow to 144, 864, 5184 and
    // 31104. A fifth round would give 186624, so the limit is passed unless expansion stops before
    // it.
    EXPECT_LT(zunI18nMan::applyTextMacros(text, {Value::record({{"a", text}})}).size(), 100'000u);
}

TEST_F(I18n, APlayersWordsCannotMakeAKeyExpandItself) {
    // A key already being expanded gives an empty text when met again, directly here and by way of
    // QUOTE on the next line. PING and PONG end in the same way.
    EXPECT_EQ(_l("HELLO", {{"nick", "%(#HELLO)"}}), "Привет, !");
    EXPECT_EQ(_l("HELLO", {{"nick", "%(#QUOTE)"}}), "Привет, «»!");
    EXPECT_EQ(_l("PING", {{"x", 1}}), "аб");
}

}  // namespace
}  // namespace apsis
