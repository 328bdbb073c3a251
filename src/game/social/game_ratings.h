// Who is best: a player's statistics beside the top players', the corporations' ladders and the top clans.
// Also credits the crystals that those ladders count.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "display/sprite.h"
#include "game/minigames/opening_order.h"

namespace apsis {

class TUser;

class GameRatings : public OpeningOrder {
public:
    static constexpr int kOwnCorporation = -1;
    static constexpr int kTraitsPage = 2;
    // What opponents can vote a player to be, in the order of their pictures.
    static constexpr std::array<std::string_view, 6> kTraits = {"es_zagadoch", "es_egoist", "es_hitrost",
                                                                "es_razum",    "es_uporn",  "es_uveren"};

    // The reads of ladders, clans and bets that are under way. The ladder dialogs refuse while it is above
    // 0.
    static inline int corprinprogress = 0;
    // The clans, best first, each with its `clan_id`; missing until they have been read.
    static inline Value tops_clans;

    // A null `user` is the current player. `preliminary` first loads the top list if it is missing. With
    // `at_prn` the dialog is embedded in that sprite.
    static void showUserRating(TUser* user, int page_id, bool preliminary, const Ref<UISprite>& at_prn = {});
    static void showCorpRating(int corp_num);
    static void showArtleRating(bool preliminary = true);
    // Reads `tops_clans` anew, at most every 15 minutes unless forced.
    static void getTopClans(bool forced = false);

    // {trait: its share of the player's votes, from 0 to 1}.
    static Value getUserRatingUserSco(const TUser* user);
    static int getUserRatingByPage(const TUser* user, int page_id);

    // Credits crystals to the player and the corporation. `onClose` runs inside the call, and `okStatedOn`
    // once the ladder has counted them: never, when the count fails.
    static void StatUserOmb(int bonus_real, std::function<void()> okStatedOn,
                            std::function<void()> onClose = {});
    // What a win adds to the corporation's control of a location.
    static int getLocationWinBns(int battle_location);
};

}  // namespace apsis
