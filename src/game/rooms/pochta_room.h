// The mail room. In a friend's, the player sends them an item with a line of text; in their own, they page
// through the gifts that wait and the letters of the last ten that they took.
#pragma once

#include <optional>

#include "game/rooms/common/player_room.h"

namespace apsis {

class PochtaRoom : public FramedRoom {
public:
    static constexpr int kSendForm = -2;

    static bool stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params);

    explicit PochtaRoom(const TransitionParams& params);

    void updateView(bool reset) override;
    // By default the send form on a visit, and the first letter at home.
    void createObmenMenu(std::optional<int> page_id = {});

private:
    void fetchMailbox();
    void showLetter(const Value& entry, int page);
    void addPager(int page, int page_count);
    void showRoomInfo();
    void fillBay(const Ref<UISprite>& panel);

    Ref<UISprite> content_;
    Ref<UISprite> content2_;
};

}  // namespace apsis
