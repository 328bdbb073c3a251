// The player's home and the first screen after login: the story's chapter list, and the ways to the city, the
// gallery and the inventory. It plays the first talk and hands a newcomer over to the tutorial.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/state_man.h"

namespace apsis {

class ComixTOC;
class UIAreaScrollable;
struct ChapterListHost;

class StationRoom : public UISprite {
public:
    // Container tags.
    static constexpr const char* kExitButtonTag = "station_closebt";
    static constexpr const char* kEntranceTag = "uiUserStationBt";  // Of a button that leads here.
    // Set for the process once a newcomer has taken the tutorial that the way out offered.
    static constexpr const char* kTutorialChosenFlag = "_NoobTutorIsManual";

    static std::vector<std::string> stateAssetsList(TransitionParams& transition_params);
    static bool stateController(zunStateMan::Phase phase, zunStateMan& state_man,
                                TransitionParams& transition_params);

    // Makes the button tagged `kEntranceTag` flicker when a talk waits to be read.
    static void updateStorylineBt();

    static bool onTutorialCanbeInited(std::string_view tutr_id);
    // Queues the first battle and shows the way to it.
    static void onTutorialInited(std::string_view tutr_id);

    explicit StationRoom(const TransitionParams& params);
    ~StationRoom() override;

    void updateStorylineView();
    // Offers the "buy_pass" of an entry of the chapter table.
    void showBuyPass(const Value& talk_meta);
    void showArts();

    TUser* const currentUser;
    const bool isUserHome;
    Ref<ComixTOC> ctoc;

private:
    void addBackdrop();
    void addExitButton();
    void addHomeButtons();
    void addEditorButton();
    void welcome();
    void leave();

    ChapterListHost chapterListHost();
    Ref<UISprite> createPassButton(const Value& talk_meta);
    std::function<void()> passOffer(const Value& talk_meta);

    // True when the first talk takes care of the music.
    bool startFirstTalk();
    int takeOverTalkEnd(const std::string& action);
    static bool mustLearnBeforeLeaving();
    static void offerTutorial();

    Ref<UISprite> bg_main2_;  // Holds the chapter list.
    Ref<UISprite> bg_main3_;  // Above the panels.
    Ref<UIAreaScrollable> storyline_root_;
};

}  // namespace apsis
