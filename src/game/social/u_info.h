// The card in a room's top-left corner: a player's picture, money and level. It follows the player's record,
// and every gain or loss flies off it.
//
//     make<UInfo>(room, params);  // the room owns it
#pragma once

#include <optional>

#include "display/sprite.h"
#include "game/social/login_notices.h"

namespace apsis {

struct TransitionParams;

class UInfo : public UISprite, public LoginNotices {
public:
    // Goes to the player's mail room, also from inside it.
    static void openPochta(TUser* user);

    UInfo(const Ref<UISprite>& stg, const TransitionParams& transition_params);

    void updateView(bool withFlyOffs = true);

    TUser* const currentUser;

private:
    struct Purse {
        const char* icon;
        Ref<UISprite> label;
        std::optional<double> shown;
    };

    void addPurse(Purse& purse, const char* hint_key, double y);
    void addLevel();
    void addTournamentBadge();
    void updateAvatar();
    void updateSubstitutes();
    void updatePurse(Purse& purse, double amount, bool withFlyOffs);
    void updateExperience(bool withFlyOffs);

    Purse money_game_ = {"money_game", {}, {}};
    Purse money_real_ = {"money_real", {}, {}};
    Ref<UISprite> lvl_label_;
    Ref<UISprite> bar_exp_;
    Ref<UISprite> ua_ppic_;
    std::optional<int> prev_exp_cur_;
    std::optional<int> prev_level_;
};

}  // namespace apsis
