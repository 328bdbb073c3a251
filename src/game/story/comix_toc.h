// The chapter list's controller. A screen that hosts the story makes one: it builds the list, takes a talk
// from the tap through its preload to the player, saves it when it is finished and goes on to the next.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "core/hook.h"
#include "game/story/game_comix.h"
#include "game/story/story_progress.h"

namespace apsis {

class UIAreaScrollable;
class UISprite;

// What the host screen tells and is told. Any callback may be left empty.
struct ChapterListHost {
    // From `onNextAction`: the host leaves the end of the talk to the chapter list.
    static constexpr int kNotTakenOver = -1000;

    Hook<Ref<UISprite>(const Value& talk_meta)> getOpenTalkBt;  // For the first closed row; may give none.
    Hook<void()> onComixShown;                                  // A finished talk has been saved.
    // What the talk's scripts asked for, or empty. A result above -99 is the player's close result.
    std::function<int(const std::string& action)> onNextAction;
    Hook<void(const TalkStatus& next)> onNextClosedScreenplay;
    Hook<void()> onNextNoScreenplay;
    Hook<void(const std::string& id)> onStartedScreenplay;
    Hook<void()> onStoppedScreenplay;
    Weak<UISprite> parent_root;  // Hidden while a talk plays.
    double toc_x_off = 0;        // Of the rows.
    double toc_xbt_off = 0;      // Of the centres of their buttons, from `toc_x_off`.
};

struct PreloadOverloads {
    std::optional<std::string> bg_url;
    std::optional<TalkStatus> chap_toc;  // Its chapter and name go on the shutters.
};

class ComixTOC : public RefCounted, public StoryProgress {
public:
    explicit ComixTOC(ChapterListHost host) : ovl(std::move(host)) {}

    // ---- The list

    // The container tag of the button of a talk that is open and unread.
    static constexpr const char* kUnreadButtonTag = "unread_part_bt";

    // None without a chapter table.
    Ref<UIAreaScrollable> generateStoryTOC();
    // Saves a finished (`ok`) talk and the story variables.
    bool markComixShown(const std::string& id, bool ok, const Value& chap_state, const Value& user_state);

    // ---- Playing

    // The story preloads and shutter pauses in progress. While there are any, no talk starts.
    static inline int isInPreloading = 0;
    static bool isScreenplayPreloading() { return isInPreloading > 0; }

    // Whether the start is under way: not during a preload, nor for a talk that is not ready or not listed.
    bool initScreenplay(const TalkStatus& status, bool isManual = false);
    bool initScreenplayRaw(std::string_view id, bool isManual = false);

    // In a core state: 0 or absent shows a talk as it is, 1 first loads its file and pictures, and 2 does
    // that behind the shutters.
    static constexpr const char* kPreloadModeKey = "_test_preload";
    static constexpr int kPreloadBehindShutters = 2;

    // Empty for a talk that is not listed.
    static std::string calcScreenplayUrl(std::string_view id);
    // Gives 1 when the talk is on screen, and 0 when it waits for a preload or has failed.
    static int showScreenplayWithPreload(const std::string& id, const Value& core_state, OnTalkClosed onOk,
                                         const PreloadOverloads& overloads = {});

    ChapterListHost ovl;

private:
    struct Reading {
        std::string id;
        Value core_state;
        std::int64_t start_ts = 0;
    };

    int finishScreenplay(const Reading& reading, bool ok, const Value& chap_state, const Value& user_state);
    void chainTo(const TalkStatus& next);
    void returnToHost();
    void showHost(bool shown) const;
};

}  // namespace apsis
