// The main API's commands, each with what its failure means. Part of `GameServer`.
//
//     GameServer::cmd_RtJoin(params, onOk, onError);
//
// A command leaves with the next batch, and at most one of its handlers runs later, with the answer. A caller
// that would otherwise stay busy for good, with a counter raised or the busy spinner up, passes `onError` to
// end that; no other caller passes one, except to the commands whose failure is theirs to handle.
#pragma once

#include <string_view>

#include "core/interfaces.h"
#include "data/command_names.h"

namespace apsis {

struct Command {
    enum Failure {
        Fatal,               // the error dialog, and then `onError`
        FatalUnlessHandled,  // `onError`, or the error dialog when there is none
        Silent,              // no dialog; only `onError`, and nothing at all without one
    };

    std::string_view method;
    Failure failure;

    void operator()(const Value& cmd_params, AnswerHandler onOk = {}, AnswerHandler onError = {}) const;
};

class Commands {
    using Names = CommandNames;

public:
    static constexpr Command cmd_UserInfo{Names::SERVERCMD_USER_GET, Command::Fatal};
    static constexpr Command cmd_Users{Names::SERVERCMD_USERSGET, Command::Fatal};
    static constexpr Command cmd_Tops{Names::SERVERCMD_USERSTOP, Command::Fatal};
    static constexpr Command cmd_Battlers{Names::SERVERCMD_USERSBTL, Command::Fatal};
    static constexpr Command cmd_UserSet{Names::SERVERCMD_USER_SET, Command::Fatal};
    static constexpr Command cmd_TapArtk{Names::SERVERCMD_ARTK_TAP, Command::Fatal};
    static constexpr Command cmd_TapArtf{Names::SERVERCMD_ARTF_TAP, Command::Fatal};
    static constexpr Command cmd_LadderTap{Names::SERVERCMD_LADDER_TAP, Command::Fatal};
    static constexpr Command cmd_TotzAddPlayer{Names::SERVERCMD_TOTZ_ADDP, Command::Fatal};
    static constexpr Command cmd_TotzAddViewer{Names::SERVERCMD_TOTZ_ADDV, Command::Fatal};
    static constexpr Command cmd_TotzClearSelf{Names::SERVERCMD_TOTZ_CLEAR, Command::Fatal};
    static constexpr Command cmd_GetNews{Names::SERVERCMD_GETNEWS, Command::Fatal};
    static constexpr Command cmd_ClanUpd{Names::SERVERCMD_CLAN_UPD, Command::Fatal};
    static constexpr Command cmd_RtDrop{Names::SERVERCMD_RT_DROP, Command::Fatal};
    static constexpr Command cmd_RtAct{Names::SERVERCMD_RT_ACT, Command::Fatal};

    static constexpr Command cmd_PochtaExchange{Names::SERVERCMD_USERPOCHTA, Command::FatalUnlessHandled};
    static constexpr Command cmd_RtStart{Names::SERVERCMD_RT_INIT, Command::FatalUnlessHandled};
    static constexpr Command cmd_RtJoin{Names::SERVERCMD_RT_JOIN, Command::FatalUnlessHandled};
    static constexpr Command cmd_RtEnd{Names::SERVERCMD_RT_QUERY, Command::FatalUnlessHandled};

    static constexpr Command cmd_Login{Names::SERVERCMD_LOGIN, Command::Silent};
    static constexpr Command cmd_LadderGet{Names::SERVERCMD_LADDER_GET, Command::Silent};
    static constexpr Command cmd_LadderIncCnt{Names::SERVERCMD_LADDER_INCCNT, Command::Silent};
    static constexpr Command cmd_LadderGetStatus{Names::SERVERCMD_LADDER_GETSTATUS, Command::Silent};
    static constexpr Command cmd_LadderGetReplay{Names::SERVERCMD_LADDER_GETREPL, Command::Silent};
    static constexpr Command cmd_LadderSetStatus{Names::SERVERCMD_LADDER_SETSTATUS, Command::Silent};
    static constexpr Command cmd_LadderPostReplay{Names::SERVERCMD_LADDER_POSTREPL, Command::Silent};
    static constexpr Command cmd_WarehGet{Names::SERVERCMD_WAREH_GET, Command::Silent};
    static constexpr Command cmd_WarehAdd{Names::SERVERCMD_WAREH_ADD, Command::Silent};
    static constexpr Command cmd_TotzGet{Names::SERVERCMD_TOTZ_GET, Command::Silent};
    static constexpr Command cmd_TotzDiceCall{Names::SERVERCMD_TOTZ_DICECALL, Command::Silent};
    static constexpr Command cmd_ClanGet{Names::SERVERCMD_CLAN_GET, Command::Silent};
    static constexpr Command cmd_SworldGet{Names::SERVERCMD_SWORLD_GET, Command::Silent};
    static constexpr Command cmd_SworldAttach{Names::SERVERCMD_SWORLD_ATTACH, Command::Silent};
    static constexpr Command cmd_AddUiStat{Names::SERVERCMD_ADDSTAT, Command::Silent};
    static constexpr Command cmd_AddRoMessage{Names::SERVERCMD_ADDMSG, Command::Silent};
    static constexpr Command cmd_AddNotf{Names::SERVERCMD_ADDNOTF, Command::Silent};
    static constexpr Command cmd_AddNews{Names::SERVERCMD_ADDNEWS, Command::Silent};
    static constexpr Command cmd_AddActualFriends{Names::SERVERCMD_ADDFRNDS, Command::Silent};
    static constexpr Command cmd_MarkLvl{Names::SERVERCMD_USERLVL, Command::Silent};
    static constexpr Command cmd_AddChat{Names::SERVERCMD_ADDCHAT, Command::Silent};
    static constexpr Command cmd_PingChat{Names::SERVERCMD_CHATMSG, Command::Silent};

    // Both are fatal.
    static void cmd_UserSetUpdateFence(bool enabled, const Value& cmd_params, AnswerHandler onOk = {});
    static void cmd_GetGifts(AnswerHandler onOk);

    // Reports a failed command's answer as a fatal error.
    static void cmd_fatalError(const Value& response);

    // The commands that are queued or await their answer: all of them, and the item taps among them.
    static int countServerCalls();
    static int countServerMagazCalls();
};

}  // namespace apsis
