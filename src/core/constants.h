// Error codes, global event names and host action reasons that every layer shares.
#pragma once

namespace apsis {

struct IConstants {
    // Zero is success and every failure is negative. Servers may answer with further codes of their own.
    static constexpr int ERRC_SYSTEM_OK = 0;
    static constexpr int ERRC_SERVER_WRONGCLIENT = -200;  // the configuration is for another client version
    static constexpr int ERRC_SERVER_OLDSESS = -210;      // the server declared the session outdated
    static constexpr int ERRC_SYSTEM_UNKNOWN = -999;      // a failure without a code of its own
    static constexpr int ERRC_SYSTEM_EXCEPTION = -1002;
    static constexpr int ERRC_SERVER_RTSERVSECUR = -1003;    // the real-time service refused us
    static constexpr int ERRC_SYSTEM_BADASSET = -1004;       // also an I/O error of a main-API request
    static constexpr int ERRC_SYSTEM_BADASSET_SEC = -1005;   // a security error of a main-API request
    static constexpr int ERRC_SYSTEM_OLDCONNECTION = -1006;  // a battle lookup could not be sent
    static constexpr int ERRC_SYSTEM_BADJSON = -1007;
    static constexpr int ERRC_SYSTEM_BADCONFIG = -1008;
    static constexpr int ERRC_SYSTEM_BADLOGIN = -1009;
    static constexpr int ERRC_SYSTEM_GPUFAIL = -1010;
    static constexpr int ERRC_SYSTEM_BADACTION = -1011;  // the player did something forbidden

    // Global events that carry the player.
    static constexpr const char* EVNT_USER_LOGON_DONE_OK = "EVNT_USER_LOGON_DONE_OK";
    static constexpr const char* EVNT_USER_SESSION_STARTED = "EVNT_USER_SESSION_STARTED";
    static constexpr const char* EVNT_USER_PROPSCHANGED = "EVNT_USER_PROPSCHANGED";
    static constexpr const char* EVNT_USER_INFOUPDATED = "EVNT_USER_INFOUPDATED";

    // Carries {mode: 1 or 2}, or nothing.
    static constexpr const char* EVNT_USER_FRENDSUPDATED = "EVNT_USER_FRENDSUPDATED";

    // Global events without data.
    static constexpr const char* EVNT_USER_HOST_FETCHED = "EVNT_USER_HOST_FETCHED";
    static constexpr const char* EVNT_USER_LOGON_DONE_FAIL = "EVNT_USER_LOGON_DONE_FAIL";
    static constexpr const char* EVNT_USER_ARTFCHANGED = "EVNT_USER_ARTFCHANGED";
    static constexpr const char* EVNT_USER_CLEARSCHANGED = "EVNT_USER_CLEARSCHANGED";
    static constexpr const char* EVNT_WS_CONNECTIONOK = "EVNT_WS_CONNECTIONOK";
    static constexpr const char* EVNT_WS_CONNECTIONFAIL = "EVNT_WS_CONNECTIONFAIL";
    static constexpr const char* EVNT_APP_ACTIVATE = "EVNT_APP_ACTIVATE";
    static constexpr const char* EVNT_APP_DEACTIVATE = "EVNT_APP_DEACTIVATE";
    static constexpr const char* EVNT_MUSIC_BEAT = "MUSIC_BEAT";

    // Things to boast about. They are queued for sharing, never broadcast.
    static constexpr const char* EVNT_GAME_NEWLEVEL = "GE_NEWLEVEL";
    static constexpr const char* EVNT_GAME_PAYMENTOK = "GE_PAYMENT";
    static constexpr const char* EVNT_GAME_INVIT = "GE_INVIT";
    static constexpr const char* EVNT_GAME_WIN = "GE_WIN";

    // Reasons for IGameHost::hostAction.
    static constexpr const char* EVNT_JSBRIDGE = "EVNT_JSBRIDGE";  // the page called us: {wparam, lparam}
    static constexpr const char* HOST_API_REASON_FATALERROR = "FATALERROR";
    static constexpr const char* HOST_API_REASON_LOAD_GD = "LOAD_GD";                 // {ttl, onOk, onNotOk}
    static constexpr const char* HOST_API_REASON_LOAD_GD_OK = "LOAD_GD_OK";           // {onOk}
    static constexpr const char* HOST_API_REASON_OPENURL = "OPEN_URL";                // {url}
    static constexpr const char* HOST_API_REASON_EXTERNALPLAYER = "EXTERNAL_PLAYER";  // {url, type, track}
    static constexpr const char* HOST_API_REASON_ADMINWARN = "ADMINWARN";             // {message}

    // Reasons for IGameHost::hostShare.
    static constexpr const char* HOST_API_REASON_INVITE = "INVITE";
    static constexpr const char* HOST_API_REASON_WALLPOST = "WPOST";
    static constexpr const char* HOST_API_REASON_USERNOTF = "UNOTF";
    static constexpr const char* HOST_API_REASON_USERFNOTF = "FNOTF";
};

}  // namespace apsis
