// The names of the servers' commands. Part of `GameDBv3`.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace apsis {

// Each constant holds the exact text of a command. That text cannot be worked out from the
// identifier, so use the constant and look up its value here when reading a log or a request. A
// command that needs a signature must also be listed in `SERVERCMD_PCMDS`.
class CommandNames {
public:
    // Session and players.
    static constexpr char SERVERCMD_LOGIN[] = "login";
    static constexpr char SERVERCMD_USER_GET[] = "user_get";
    // This one is in the signed list and `user_get` is not.
    static constexpr char SERVERCMD_USER_SET[] = "user_set";
    static constexpr char SERVERCMD_USER_SETUPDFON[] = "user_updafence_on";
    static constexpr char SERVERCMD_USER_SETUPDFOFF[] = "user_updafence_off";
    static constexpr char SERVERCMD_USERSGET[] = "users_get";
    static constexpr char SERVERCMD_USERSTOP[] = "users_top";
    static constexpr char SERVERCMD_USERSBTL[] = "users_battlers";
    // The identifier says USERS, but the text begins with "user_", unlike the three before it.
    static constexpr char SERVERCMD_USERSVTRN[] = "user_vitrin";
    static constexpr char SERVERCMD_USERLVL[] = "user_lvl";
    static constexpr char SERVERCMD_USERPOCHTA[] = "user_pochta";
    // The text has no "add" in it, unlike the next two.
    static constexpr char SERVERCMD_ADDSTAT[] = "user_uistat";
    static constexpr char SERVERCMD_ADDMSG[] = "user_addmsg";
    static constexpr char SERVERCMD_ADDFRNDS[] = "user_addfrns";

    // Items.
    static constexpr char SERVERCMD_ARTK_TAP[] = "artk_tap";
    // One letter apart from "artk_tap", yet only this one is in the signed list, so mixing them up
    // also changes whether a signature is expected.
    static constexpr char SERVERCMD_ARTF_TAP[] = "artf_tap";

    // Ladders.
    static constexpr char SERVERCMD_LADDER_GET[] = "ladder_get";
    // The only ladder command in the signed list.
    static constexpr char SERVERCMD_LADDER_TAP[] = "ladder_tap";
    static constexpr char SERVERCMD_LADDER_INCCNT[] = "ladder_inccounter";
    static constexpr char SERVERCMD_LADDER_SETSTATUS[] = "ladder_setstatus";
    static constexpr char SERVERCMD_LADDER_GETSTATUS[] = "ladder_getstatus";
    // The identifier says POST, the text "add".
    static constexpr char SERVERCMD_LADDER_POSTREPL[] = "ladder_addrepl";
    static constexpr char SERVERCMD_LADDER_GETREPL[] = "ladder_getrepl";

    // Tournaments.
    static constexpr char SERVERCMD_TOTZ_GET[] = "totz_get";
    static constexpr char SERVERCMD_TOTZ_ADDP[] = "totz_add_player";
    static constexpr char SERVERCMD_TOTZ_ADDV[] = "totz_add_viewer";
    static constexpr char SERVERCMD_TOTZ_CLEAR[] = "totz_clear_self";
    // The only tournament command in the signed list.
    static constexpr char SERVERCMD_TOTZ_DICECALL[] = "totz_dicecall";

    // The shared world.
    static constexpr char SERVERCMD_WAREH_GET[] = "wareh_get";
    static constexpr char SERVERCMD_WAREH_ADD[] = "wareh_add";
    static constexpr char SERVERCMD_GETNEWS[] = "dget_news";
    static constexpr char SERVERCMD_ADDNEWS[] = "dadd_news";
    static constexpr char SERVERCMD_ADDNOTF[] = "dadd_notf";
    static constexpr char SERVERCMD_GETGIFTS[] = "dget_gifts";
    static constexpr char SERVERCMD_CLAN_GET[] = "clan_get";
    static constexpr char SERVERCMD_CLAN_UPD[] = "clan_upd";
    static constexpr char SERVERCMD_ADDCHAT[] = "chat_add";
    // Not the host action `Constants::EVENTID_CHATMSG`, whose text is "CHATMSG".
    static constexpr char SERVERCMD_CHATMSG[] = "chat_upd";
    static constexpr char SERVERCMD_SWORLD_GET[] = "sworld_getactive";
    static constexpr char SERVERCMD_SWORLD_ATTACH[] = "sworld_attachuser";

    // Battles.
    static constexpr char SERVERCMD_RT_INIT[] = "rt_init";
    static constexpr char SERVERCMD_RT_JOIN[] = "rt_join";
    static constexpr char SERVERCMD_RT_DROP[] = "rt_drop";
    static constexpr char SERVERCMD_RT_QUERY[] = "rt_query";
    // `isProtectedCommand` is false for this one and for "rt_drop", and true for the other three
    // battle commands.
    static constexpr char SERVERCMD_RT_ACT[] = "rt_act";

    // The configuration loader.
    static constexpr char SERVERCMD_LOADGD_ZIP[] = "load_gd_zip";
    static constexpr char SERVERCMD_LOADGD[] = "load_gd";
    static constexpr char SERVERCMD_LOADURL[] = "load_url";
    static constexpr char SERVERCMD_ADMINWARN[] = "admin_warn";

    // Answered by the host itself, with the number of pending commands.
    static constexpr char LOCALCMD_STAT[] = "_stat";

    // The commands that carry a signature.
    static constexpr std::array<std::string_view, 7> SERVERCMD_PCMDS = {
        SERVERCMD_USER_SET, SERVERCMD_ARTF_TAP, SERVERCMD_LADDER_TAP,    SERVERCMD_RT_INIT,
        SERVERCMD_RT_JOIN,  SERVERCMD_RT_QUERY, SERVERCMD_TOTZ_DICECALL,
    };

    // The list holds string views, so this compares the characters and not the addresses; the
    // match is exact, including case. The array's size is written out: one name too many does not
    // compile, while a size larger than the number of names would leave an empty entry that an
    // empty command matches.
    static bool isProtectedCommand(std::string_view command) {
        return std::find(SERVERCMD_PCMDS.begin(), SERVERCMD_PCMDS.end(), command) != SERVERCMD_PCMDS.end();
    }
};

}  // namespace apsis
