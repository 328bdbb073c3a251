// One tile of the friends bar: a player's picture, score and nick, whose tap offers a visit, a duel or to
// spy; or else a slot that invites a friend.
#pragma once

#include "display/sprite.h"
#include "game/social/friends/friend_entries.h"

namespace apsis {

class FriendTile : public UISprite {
public:
    static constexpr double kWidth = 82;
    static constexpr double kHeight = 120;

    explicit FriendTile(FriendEntry entry);

    bool hasKillBonus() const { return !kill_bonus_.empty(); }

private:
    void addInvitation();
    void addCaptions();
    int score() const;
    std::string hintText() const;
    void onFriendClick();
    Ref<UISprite> createActions();

    void visit();
    void challenge();
    void toggleSpying();

    FriendEntry entry_;
    std::string kill_bonus_;
};

}  // namespace apsis
