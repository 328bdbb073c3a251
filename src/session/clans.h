// Reading and changing clans. Every clan that an answer carries is cached, and its players are unpacked.
// Part of `Core`. A clan is {clan_id, stats: {owner, title, ppic, stat_kills, stat_wins, stat_real},
// members}.
#pragma once

#include <string_view>

#include "core/interfaces.h"

namespace apsis {

class TUser;

class Clans {
public:
    // The top clans, as the answer's `clans`. A failed read never answers; `onError` ends the wait of a
    // caller that is busy meanwhile.
    static void clanList(AnswerHandler onOk, AnswerHandler onError = {});
    // With an empty `clan_id`, the clan of `onuser`. Fails like `clanList`.
    static void clanLoad(std::string_view clan_id, AnswerHandler onOk = {}, const TUser* onuser = nullptr,
                         AnswerHandler onError = {});

    // The cached clan, or null. `allow_pp` accepts the copy that the last reset dropped.
    static Value clanCache(std::string_view clan_id, bool allow_pp = false);
    static void clanCacheReset(std::string_view clan_id);

    // Without a "clan_id" it founds a clan. A failure ends in the error dialog.
    static void clanPush(const Value& params, AnswerHandler onOk = {});
    static void clanUpdate(std::string_view clan_id, const Value& params, AnswerHandler onOk = {});
    static void clanAddUser(std::string_view clan_id, std::string_view ref_nick, AnswerHandler onOk = {});
    static void clanDelUser(std::string_view clan_id, std::string_view ref_nick, AnswerHandler onOk = {});
};

}  // namespace apsis
