// The gallery of the story's art, in three sections. A picture opens once a finished talk has shown it as
// its background.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "display/state_man.h"

namespace apsis {

class UIHtmlLabel;
class UIList;

class VntrofRoom : public UISprite {
public:
    static constexpr const char* kFullViewTag = "troffull";

    static std::vector<std::string> stateAssetsList(TransitionParams& transition_params);
    static bool stateController(zunStateMan::Phase phase, zunStateMan& state_man,
                                TransitionParams& transition_params);

    explicit VntrofRoom(const TransitionParams& params);
    ~VntrofRoom() override;

    // The section is a key of the story index; by default the one that is shown.
    void updateView(bool reset, std::string_view art_section = {});
    // Without an address, only closes the view.
    void showFullScreenImage(const std::string& img_url = {});

    TUser* const currentUser;

private:
    void addReturnButton();
    void addSectionButtons();
    void addList(const Value& names, const Value& refs);
    Ref<UISprite> createOpenCell(const std::string& url);
    bool prepareForPageChange();
    void showPageNumber(int first_shown, int art_count);
    void leave();

    const int loadingidx_ = loadingInProgress;           // The downloads that are not the gallery's.
    const Ref<UISprite> bg_main2_ = UISprite::create();  // Holds the list, under the friends bar.
    Ref<UIList> content_;
    Ref<UIHtmlLabel> page_cnt_;
    std::string activeArtSection_;
    std::vector<std::string> preloadedResources2clean_;
};

}  // namespace apsis
