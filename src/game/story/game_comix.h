// The story player: shows one illustrated talk at a time over the whole screen. docs/story.md tells how talks
// are written; `ComixTOC` decides which one plays and loads it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "base/value.h"
#include "game/story/story_index.h"
#include "game/story/story_scripts.h"

namespace apsis {

class UISprite;

// Told that the reader has finished (`ok`) or skipped the talk. A result below 0 keeps the talk on screen
// until `HideScreenplay`.
using OnTalkClosed = std::function<int(bool ok, const Value& chap_state, const Value& user_state)>;

// A state record that is not given starts empty.
struct TalkOverloads {
    Value corestate;
    OnTalkClosed onOk;
    std::string page_id;  // The talk's id when there is no `screenplay_id`.
    std::string screenplay_id;
    Value settings;  // A record that wins over the default settings and the refs: "bg_url", "uistate" ...
    Value storystate;
    Value userstate;
};

struct ScreenplayResult {
    std::vector<std::string> asset_list;           // The talk's pictures; one may be listed twice.
    std::vector<std::string> asset_notfound_list;  // The macros that no ref defines.
    Ref<UISprite> root;                            // None after a dry run.
};

class GameComix_v2 : public StoryIndex, public StoryScripts {
public:
    static constexpr const char* COMIX_SPRITE_TAG = "gcomx";

    // A new record of the settings that a talk has unless its caller says otherwise, the skin's among them.
    static Value config_default_talks();

    static GameComix_v2& inst();

    static bool isScreenPlayActive();
    static ScreenplayResult ShowScreenplay(const Value& talk, const Value& index, TalkOverloads overloads,
                                           bool dry_run = false) {
        return inst().startScreenplay(talk, index, std::move(overloads), dry_run);
    }
    static void HideScreenplay(bool animated = false) { inst().stopScreenplay(animated); }

    // Opens the talk, a list of phrases, in place of any open one. A dry run shows nothing: it lists the
    // pictures to preload and reports undefined refs.
    ScreenplayResult startScreenplay(const Value& talk, const Value& index, TalkOverloads overloads,
                                     bool dry_run);
    void stopScreenplay(bool animated);

private:
    GameComix_v2() = default;

    Value talk_styles_;  // A talk whose text block has no styles keeps those of the one before.
};

}  // namespace apsis
