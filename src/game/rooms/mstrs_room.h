// The workshop, where the player pages through the collections and assembles them. Its screen state is
// registered, but no control of the game leads there.
#pragma once

#include <optional>
#include <vector>

#include "game/rooms/collections.h"
#include "game/rooms/common/player_room.h"

namespace apsis {

class MstrsRoom : public FramedRoom, public Collections {
public:
    static bool stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params);

    explicit MstrsRoom(const TransitionParams& params);

    void updateView(bool reset = false) override;
    // By default the one that is shown.
    void collectCollection(const std::optional<Collection>& collection_defn = {});

    int current_collection = 0;

private:
    // The collections that share a title.
    struct Section {
        int collindex;  // Of its first collection.
        Ref<UISprite> btativ;
    };

    void addSectionTabs();
    void addPageButton(std::string_view style, const Placement& at, int step);
    void show(int index);
    void markSection();
    void buildPage(const Collection& collection);

    const std::vector<Collection> collections_;
    std::vector<Section> section_tabs_;
    Ref<UISprite> trof_layer_;
    Ref<UISprite> content2_;
    int shown_collection_ = -1;
    // The items on hand are out of date until the server has answered.
    bool is_assembling_ = false;
};

}  // namespace apsis
