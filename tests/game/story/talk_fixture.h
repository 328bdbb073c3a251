// The player on a bare stage, with a small story index. Pictures under "/p/" are there from the start.
#pragma once

#include "base/json.h"
#include "game/story/game_comix.h"
#include "game/story/player/phrase_display.h"
#include "ui/html_label.h"
#include "ui/toolkit_fixture.h"

namespace apsis {

using testing::ElementsAre;
using testing::IsEmpty;

// Plays one talk at a time through the public player and checks it from outside. A test may edit
// the index, the settings or a state, then calls play, steps with taps or keys, and reads the
// result from the visible nodes under the root. What the closing callback received is kept in
// closings and saved_chapter.
class TalkFixture : public ToolkitFixture {
protected:
    using Texts = std::vector<std::string>;

    TalkFixture() {
        // Each name gets the same existing texture, so the pictures differ by name alone and a
        // test can't tell them apart by size.
        for (const char* name :
             {"day", "night", "splash", "mask", "body", "calm", "joy", "blink", "hat", "icon", "icon2"}) {
            zunAssetMan::assetSetTexture(fmt::format("/p/{}.png", name),
                                         zunAssetMan::assetTexture("btmini_exit"));
        }
    }
    // The talk is reached through static calls and its callback captures this fixture, so it is
    // hidden while the members still exist.
    ~TalkFixture() override { GameComix_v2::HideScreenplay(); }

    // May be called again within a test: the root then points to the new talk, while closings
    // keeps its earlier entries.
    void play(std::string_view talk) {
        const auto onOk = [this](bool ok, const Value& chap_state, const Value&) {
            closings.push_back(ok);
            saved_chapter = chap_state;
            // Read at the time of closing, so a test can set the member after play as well.
            return close_result;
        };
        root = GameComix_v2::ShowScreenplay(parseJson(talk), index,
                                            {.corestate = core_state,
                                             .onOk = onOk,
                                             .screenplay_id = "t1",
                                             .settings = settings,
                                             .storystate = story_state,
                                             .userstate = user_state})
                   .root;
    }

    // Zero or a negative count taps nothing.
    void advance(int phrases = 1) {
        while (phrases-- > 0) tap(kEmptySpot);
    }
    // The frame lets the key take effect before the caller looks at the stage.
    void press(Key key) {
        machine.input().tapKey(key);
        frame();
    }

    // The visible sprites of the talk, from the bottom up.
    template <class T = UISprite>
    std::vector<Ref<T>> shown(const Ref<Node>& under = nullptr) const {
        // Collects depth first: a node comes before its own children and siblings keep their child
        // order, so the last entry is drawn on top. The starting node itself is not included. A
        // null start means the whole talk, so passing a tag lookup that found nothing searches
        // everything.
        std::vector<Ref<T>> found;
        for (const Ref<Node>& child : (under ? under : Ref<Node>(root))->children()) {
            // An invisible node drops its whole subtree, even where the children are marked
            // visible themselves.
            if (!child->visible()) continue;
            if (const Ref<T> match = child.as<T>()) found.push_back(match);
            for (const Ref<T>& inner : shown<T>(child)) found.push_back(inner);
        }
        return found;
    }
    // Their names without folder and extension.
    Texts pictures(const Ref<Node>& under = nullptr) const {
        Texts names;
        for (const Ref<UISprite>& sprite : shown(under)) {
            const std::string& url = sprite->spr_dbgname;
            // For "/p/day.png" the dot is at index 6, so three characters from index 3 give "day".
            // Sprites with other names, such as those of the interface, are left out.
            if (url.starts_with("/p/")) names.push_back(url.substr(3, url.find('.') - 3));
        }
        return names;
    }
    Texts words() const {
        Texts texts;
        for (const Ref<PhraseDisplay>& display : shown<PhraseDisplay>()) texts.push_back(captionOf(display));
        return texts;
    }
    // Needs at least one visible bubble, since back() of an empty vector is undefined.
    Ref<PhraseDisplay> newest() const { return shown<PhraseDisplay>().back(); }
    Ref<UIButton> button(const std::string& label) const {
        for (const Ref<UIButton>& candidate : shown<UIButton>()) {
            if (candidate->label_text == label) return candidate;
        }
        return nullptr;
    }
    Ref<UIButton> nextButton() const { return button(_l("LABEL.COMIX.NEXT")); }
    static Ref<UISprite> tagged(std::string_view tag) { return UIDialogUtil::getContainer(tag); }

    // The technical messages of the fatal errors since the last call.
    Texts takeFatals() {
        Texts messages;
        // The exchange empties the record, so the check in TearDown sees only what came later.
        for (const FatalRecord& fatal : std::exchange(core.fatals, {}))
            messages.push_back(fatal.error_message);
        return messages;
    }
    // A test that expects a fatal error must take it before it ends. This runs before the
    // destructor, so errors raised while the talk is hidden there are not checked.
    void TearDown() override { EXPECT_THAT(takeFatals(), IsEmpty()); }

    static constexpr Point kEmptySpot = {100, 200};

    // The sizes in viewport_textblok feed the positions expected by the wall tests: 100 is the
    // height of a short bubble, 32 that of a title, and 620 / 2 = 310 the half width used for the
    // icons.
    Value index = parseJson(R"json({
        "refs": {"day": "/p/day.png", "night": "/p/night.png", "body": "/p/body.png", "song": "/m/song.mp3", "name": "Кира"},
        "aliases": {
            "kira": {"actor_tag": "kira", "url": "%(body)", "emotion": "/p/calm.png", "url_anim1": "/p/blink.png",
                     "actor_avt": {"avt_nick": "Кира", "avt_url": "/p/icon.png"},
                     "moods": {"joy": {"emotion": "/p/joy.png", "above": "/p/hat.png", "actor_avt": {"avt_url": "/p/icon2.png"}}}},
            "evening": {"url": "%(night)", "music": "%(song)", "@action": [["textwall_clear"]]}
        },
        "viewport_poi": {
            "left": {"fg_pos": [0, 1, 200, -300, 0, 0], "zorder": 1, "fg_scale": [-1, 1]},
            "right": {"fg_pos": [1, 1, -200, -300, 0, 0], "zorder": 2},
            "voice": {},
            "lost": {"fg_pos": [0, 0], "zorder": 10}
        },
        "viewport_textblok": {
            "phrase_ww": 790, "phrase_bg_ww": 620, "phrase_text_ww": 510, "phrase_line_hh": 32, "phrase_min_hh": 100,
            "text_bg": "talk_bubble_cl34_ct30", "text_styles": {"def": {}},
            "text_tags": [{"tag": ["<em>", "</em>"], "color": "#f00"}]
        }
    })json");
    Value settings = Value::record();
    Value core_state = Value::record();
    Value user_state = Value::record();
    Value story_state = Value::record();
    int close_result = 0;

    Ref<UISprite> root;
    std::vector<bool> closings;
    Value saved_chapter;
};

}  // namespace apsis
