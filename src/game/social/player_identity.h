// The name and the picture by which a player is shown and sent to others. Part of `UFriends`.
//
// Both are the player's own choice: pass them through `neutralizeMarkup` and `neutralizePicture` before they
// go into a label.
#pragma once

#include <string>
#include <string_view>

namespace apsis {

class TUser;

class PlayerIdentity {
public:
    // The badge levels of a picture reference.
    static constexpr int kNoBadges = 0;
    static constexpr int kAllBadges = 1;
    static constexpr int kLeaderAndSideBadges = 2;
    static constexpr int kSideBadge = 3;

    // At most 15 characters and a trim mark. A current player without a nick is given one for good.
    static std::string getUserWarNick(TUser* user);
    // A picture's address followed by the markers of its badges. A null `user` is the current player.
    static std::string getRefpp4UserImg(const TUser* user = nullptr, int withZnaks = kAllBadges,
                                        int bigpik = 0);

    // The level as the cards and tiles show it: from 1, which stands in before the first record, to 999.
    static int shownLevel(const TUser& user);
};

}  // namespace apsis
