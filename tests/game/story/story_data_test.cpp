/*
 * Checks the data side of the story: merging the index from several files, running scripts against
 * the saved records, expanding short phrases and listing assets without showing anything. Values
 * are shared when copied, so several tests compare records before and after a call to see what was
 * changed in place. Problems are gathered as fatal messages, and a test takes them out to compare
 * the exact wording.
 */
#include "core/number_util.h"
#include "game/story/player/phrase_expander.h"
#include "game/story/talk_fixture.h"

namespace apsis {
namespace {

using StoryData = TalkFixture;

TEST_F(StoryData, MergesPartsAndPicksSections) {
    // The map is walked in the order of the names, so a.json is listed before b.json and the
    // scripts join in that order too.
    const std::map<std::string, std::string> files = {
        {"a.json", R"({"refs_10": {"x": "ten", "y": "first"}, "viewport_poi": {"left": {"zorder": 1, "k": 1}},
                       "refs_3": {"validIf": {}, "x": "never"}})"},
        {"b.json",
         R"({"refs_2": {"x": "two"}, "refs_10": {"y": "second"}, "viewport_poi": {"left": {"zorder": 2}},
                       "refs_w": {"validIf": {"sizeclass.eq": "wide"}, "z": "wide"}})"},
        {"a.tavi", "a = 1;"},
        {"b.tavi", "b = 2;"},
        {"empty.json", "{}"}};
    const Value parts = Value::list();
    for (const auto& [name, text] : files) {
        parts.push("http://story/" + name);
        machine.http().route("http://story/" + name,
                             [body = text](const HttpRequest&) { return HttpResponse{.body = body}; });
    }
    GameComix_v2::config_dsl.vn_compaunds_parts = parts;
    // This is what makes refs_w valid. The section with an empty validIf is not used at all.
    GameComix_v2::config_dsl.vn_sizeclass = "wide";
    zunAssetMan::preloadPrepare({});
    // The index is built from files that are already loaded, so they have to be preloaded and
    // given time first.
    for (const std::string& url : GameComix_v2::getStorylineUrls()) zunAssetMan::preloadEnqAsset(url);
    zunAssetMan::preloadStart();
    run(500);

    const Value merged = GameComix_v2::getStorylineAssetmap();
    const Value refs = merged["all_refs"];
    // For x the section refs_2 wins over refs_10, and for y the later file wins within the same
    // section.
    EXPECT_EQ(Value::list({refs["x"], refs["y"], refs["z"]}), Value::list({"two", "second", "wide"}));
    // Records are merged key by key: zorder comes from the second file while k survives from the
    // first.
    EXPECT_EQ(refs["viewport_poi"]["left"], parseJson(R"({"zorder": 2, "k": 1})"));
    EXPECT_EQ(merged["tavi_script"], Value("a = 1;b = 2;"));
    // A file with an empty record counts as one that failed to load.
    EXPECT_THAT(takeFatals(), ElementsAre("Error loading story index: [http://story/empty.json]"));
    // The version in the address is a checksum of the address of the first part, not of its
    // content.
    EXPECT_EQ(GameComix_v2::storyFileUrl("t.json"),
              fmt::format("http://story/t.json?v={}", zunNumberUtil::crc16("http://story/a.json")));
}

TEST_F(StoryData, ScriptsReachTheRecordsOfTheLatestBinding) {
    const Value chapter = Value::record();
    story_state.set("old", "7");
    // Binds other records first; the script below must write to those of the second call.
    GameComix_v2::getTavi({}, Value::record());
    Interpreter& tavi = GameComix_v2::getTavi(core_state, user_state, story_state, chapter);
    // The chapter has no old yet, so the 7 comes from the story state, and 7 + 0 + 0.9 is cut to
    // 7. A null is stored as an empty string. The empty jump does not replace the label set before
    // it, and nothing after the exit runs, so never is not set.
    GameComix_v2::executeTavi(core_state, tavi, R"(
        _user_setInt('sum', _chapter_getInt('old') + _user_getInt('none') + 0.9); _user_setStr(1, null);
        _chapter_setStr('old', 8); _chapter_state.copy = _chapter_getStr('old'); _tmp.v = _v;
        _vm_jumpTo('there'); _vm_jumpTo(''); _vm_setCoreAttr('k', ''); _vm_alert('hi');
        _vm_exitChapter(1); _user_setInt('never', 1);)");

    EXPECT_EQ(user_state, parseJson(R"({"sum": 7, "1": ""})"));
    // The write went to the chapter as a string, and the read after it found that value rather
    // than the 7 of the story state.
    EXPECT_EQ(chapter, parseJson(R"({"old": "8", "copy": "8"})"));
    EXPECT_EQ(core_state["_next_label"], Value("there"));
    EXPECT_TRUE(core_state["_tmp_state"]["v"].isNumber());
    EXPECT_FALSE(core_state.has("k") || core_state.has(GameComix_v2::kNeedsBootstrapKey));
    EXPECT_THAT(core.alerts, ElementsAre("hi"));
    EXPECT_THAT(takeFatals(), ElementsAre(testing::StartsWith("Error parsing Tavi: ")));
}

TEST_F(StoryData, AVariableThatCannotBeSavedIsDropped) {
    // One variable contains itself and the other doubles 20 times, to about a million nested
    // lists. Each is dropped alone, and kept survives beside the first.
    play(R"([{"tavi": "_user_state.kept = [{k: 1}]; _user_state.loop = _user_state;"},
             {"tavi": "a = []; for (i = 0; i < 20; i += 1) { a = [a, a]; }; _chapter_state.vast = a;"}])");
    EXPECT_THAT(takeFatals(),
                ElementsAre("the variable loop cannot be saved", "the variable vast cannot be saved"));
    EXPECT_EQ(user_state, parseJson(R"({"chz": [], "kept": [{"k": 1}]})"));
}

TEST_F(StoryData, ExpandsShortFormsWithoutTouchingTheStory) {
    const TalkSettings talk = {.talk_overloads = GameComix_v2::getCombinedRefs(index),
                               .talk_aliases = index["aliases"]};
    // The empty entry between the two semicolons vanishes, spaces are trimmed, and separators
    // inside brackets do not split. The blank after the last semicolon still gives an entry with
    // one empty word.
    EXPECT_EQ(talk.unpackArrayOfArrays("a;;vfl, t0 ,f(x,y;z),%(name); "),
              (StoryEntries{{"a"}, {"vfl", "t0", "f(x,y;z)", "Кира"}, {""}}));

    const char* const json =
        R"({"scene": "evening", "at:left": {"alias": "kira;evening"}, "music2": "/m/b.mp3",
                                 "-<=x:kira:joy": "Да", "---": "Утро"})";
    // The aliases need a deep copy, as a plain one would share the record and change along with
    // it.
    const Value written = parseJson(json), aliases_before = index["aliases"].deepCopy();
    // Stands in for the stage and reports one speaker with the moods of kira, whatever name is
    // asked for.
    PhraseExpander expander(talk, [this](const std::string&) {
        return std::vector<SpeakerOnStage>{{"=|", index["aliases"]["kira"]["moods"]}};
    });
    const Phrase phrase = expander.expand(written);

    // The alias evening supplies both a scene and a music, while the music2 that was written
    // stays. Used for an actor, the same alias does not override the url from kira. The arrow in
    // the short key becomes the direction of the text.
    EXPECT_EQ(Value::list({phrase["scene"]["url"], phrase["music"]["url"], phrase["music2"]["url"],
                           phrase["at:left"]["url"], phrase["text"], phrase["text_dir"], phrase["title"]}),
              Value::list({"%(night)", "/m/song.mp3", "/m/b.mp3", "%(body)", "\"Да\"", "left_icon", "Утро"}));
    EXPECT_EQ(phrase["actor_avt"], parseJson(R"({"avt_nick": "Кира", "avt_url": "/p/icon2.png"})"));
    const StoryEntry swap = {"actor_swapmood", "kira", "joy"};
    // The change of mood is wanted twice, before and after the finishing mark, and the order of
    // the actions counts.
    EXPECT_EQ(phrase.actions, (StoryEntries{{"textwall_clear"}, swap, {"textwall_finmark"}, swap}));
    EXPECT_EQ(written, parseJson(json));
    EXPECT_EQ(index["aliases"], aliases_before);
}

TEST_F(StoryData, ADryRunListsPicturesAndUndefinedRefs) {
    const Value talk = parseJson(R"json([{"scene": "evening", "at:left": "body",
        "text": "%(name) %(ghost) %(ghost) %(player_war_nick) %(.gender? 1[a] or[b]) %(|a|b) %(#OK)"}])json");
    // The final true asks for a dry run, which gathers names and shows nothing.
    const ScreenplayResult result = GameComix_v2::ShowScreenplay(
        talk, index, {.page_id = "t9", .settings = Value::record({{"bg_url", "space_bg"}})}, true);

    // Aliases and references are resolved to their addresses, and the background from the settings
    // comes after those of the talk.
    EXPECT_THAT(result.asset_list, ElementsAre("/p/night.png", "/p/body.png", "space_bg"));
    // The unknown name is listed once for each use. The player's nick, the conditional forms and
    // the # form are not taken for undefined.
    EXPECT_THAT(takeFatals(), ElementsAre("undefined refs found in [t9]\n(ghost),(ghost)"));
    EXPECT_FALSE(GameComix_v2::isScreenPlayActive());
}

}  // namespace
}  // namespace apsis
