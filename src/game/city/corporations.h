// The three corporations: which of them the player belongs to, their scores of the week, and who controls
// each location. A corporation's index counts from 0; its number, which names its ladder, logo and texts,
// counts from 1. Part of `MainCity`.
#pragma once

#include <map>
#include <string>

#include "base/value.h"

namespace apsis {

class TUser;

class Corporations {
public:
    static constexpr int kCorporationCount = 3;
    static constexpr int kNoCorporation = -1;

    // The counters of the control ladder; missing until it has answered.
    static inline Value last_corpcontrol_data;
    // The index of the corporation that was last seen to lead each location.
    static inline std::map<int, int> last_corpcontrol_perloc;

    // As an index; a null `user` is the current player.
    static int homeCorporation(const TUser* user = nullptr);

    // The pictures of a corporation's logo and of its small form.
    static std::string corporationLogo(int corporation);
    static std::string smallCorporationLogo(int corporation);

    // Opens the dialog in which the player chooses a corporation, a nick and a picture.
    static void selectCorporationZERO(TUser* user);
    // Stores the `corp_id` of `item`, if it has one. An empty nick stands for the player's own.
    static void selectCorporationT(TUser* currentUser, const Value& item, std::string usernick);
    // Reads the week's scores, anew when asked to or after five minutes, and ranks the city's logos by them.
    static void updateOmbCorpControl(bool resetLadders = false);
};

}  // namespace apsis
