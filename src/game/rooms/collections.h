// Sets of owned items that are traded for a prize. Part of `MstrsRoom`.
//
// The game parameter "_collections" lists them as {title, prize: [reference], required_parts}.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display/sprite.h"
#include "game/rooms/requirements.h"

namespace apsis {

struct Collection {
    std::string title;
    std::string prize_idd;
    TArtikul* prize = nullptr;
    Value required_parts;
};

struct ReadyCollection {
    int index = -1;  // -1 when there is none to offer.
    bool complete = false;
};

struct AssemblyOptions {
    std::function<void()> onFailed;  // The server refused the prize, or never answered.
    std::function<void()> onOk;
};

class Collections : public Requirements {
public:
    // Those that name only what the catalogue has. The others are warned of, once.
    static std::vector<Collection> listCollections(const TUser* user);
    static int timesAssembled(const TUser* user, const Collection& collection);
    // Of those never assembled, the one with the most parts. The search ends at the first complete one that
    // beats all before it.
    static ReadyCollection getReadyCollection(const TUser* user);

    // Consumes the list's materials and taps the prize, all between one pair of fences. False when nothing
    // was sent. Without a share event, a fanfare plays instead.
    static bool payByRequirement(TUser* user, const std::string& artk_idd, const Value& req_list,
                                 const std::string& share_event = {}, AssemblyOptions overloads = {});
    // The parts whirl into the middle of `prnt`, and the prize comes out.
    static void animateWin(const Ref<UISprite>& prnt, int targ_artk_id,
                           const std::vector<int>& parts_artk_ids);

protected:
    static void countAssembly(TUser* user, const Collection& collection);
};

}  // namespace apsis
