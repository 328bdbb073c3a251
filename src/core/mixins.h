// The process-wide hook table: the services that any code may call without knowing who provides them.
// Start-up installs the real functions; until then every hook does nothing.
//
//     zunMixins::WARN("assetTexture: unknown name", name);
//     zunMixins::FATAL("bad story file", {.antispam = url, .error_code = IConstants::ERRC_SYSTEM_BADJSON});
//     zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_ARTFCHANGED);
//     zunMixins::STAT_HIT({.manual = true, .page = zunConfigs::GA_PATHS.WIKI + page});
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/signal.h"
#include "base/value.h"
#include "core/constants.h"
#include "core/hook.h"

namespace apsis {

class IGameHost;
class IGameHostBridge;
class Node;
class Platform;
class Stage;
struct HttpRequest;

// What is known about a fatal error. An empty text stands for a field that is not given.
struct FatalRecord {
    std::optional<bool> admin_warn;  // false sends no report to the administrators
    std::string antispam;            // each key is reported once per process
    std::string debug_info;          // filled by the hook
    std::string debug_logs;          // filled by the hook
    std::optional<int> error_code;
    std::string error_event;    // the failed event, described
    std::string error_message;  // the technical message for the report
    std::string exception;      // what() of the caught exception
    std::function<void()> help_action;
    std::string help_label;  // with help_action, replaces the dialog's support button
    std::string message;     // filled by the hook
    bool silent = false;     // no dialog, once the login has been handled
    bool stvorki = false;    // close the shutters under the dialog

    // The given fields as a record, for the log and for text macros.
    Value toValue() const;
};

// One statistics hit: a page view, an event, or a step of an A/B test. Fields that are not given are not
// sent.
struct StatHitRecord {
    std::string abtest;
    Value dimension1, dimension2, dimension3;
    std::string event_action;
    std::string event_category;
    Value event_int;
    std::string event_label;
    bool manual = false;  // the player did it, so it counts as an interaction
    Value metric1, metric2, metric3;
    std::string page;
    Value user_session;
    std::string zzz_page;  // a page that is only logged

    Value toValue() const;
};

using GlobalListener = std::function<void(std::string_view event, const Value& data)>;

// How the desktop and mobile builds adjust what is loaded. Both are empty in a web page: test before calling.
struct HostSetups {
    std::function<void(HttpRequest& request)> setupUrlRequest;
    std::function<std::string(const std::string& url)> urlRewrite;
};

struct zunMixins {
    // (message, debug value). A message begins with the class or function that speaks, and a colon.
    static inline HookWithDetail<std::string_view, const Value&> LOG;
    static inline HookWithDetail<std::string_view, const Value&> WARN;

    // (message, record). The message may be empty: the dialog then takes its text from the error code.
    static inline HookWithDetail<std::string_view, FatalRecord> FATAL;

    // Shows a text in an alert dialog and gives the dialog, which its layer owns.
    static inline Hook<Node*(std::string_view text)> ALERT;

    // (event, data). Listeners run inside the broadcast, in the order in which they subscribed.
    static inline HookWithDetail<std::string_view, const Value&> GLOBAL_BROADCAST;
    static inline Hook<ListenerId(std::string_view event, GlobalListener listener)> GLOBAL_SUBSCRIBE;
    static inline Hook<void(std::string_view event, ListenerId id)> GLOBAL_UNSUBSCRIBE;

    static inline Hook<void(const StatHitRecord& hit)> STAT_HIT;

    // The current player, if there is one: `PLAYER().object<TUser>()`, or by field, `PLAYER()["gender"]`.
    static inline Hook<Value()> PLAYER;

    // The slots do not own what they point to. Each is null until start-up sets it.
    static inline Stage* STAGE_2D = nullptr;   // the window's stage: frames, keys, the preloader, the console
    static inline Stage* STAGE_GPU = nullptr;  // the stage of the game's screens
    static inline Platform* NATIVE_APP = nullptr;
    static inline IGameHost* HOST = nullptr;
    static inline IGameHostBridge* HOST_BRIDGE2JS = nullptr;
    static inline HostSetups HOST_SETUPS;

    // A record of process-wide flags that features share by name.
    static inline Value SINGLETONS = Value::record();
};

}  // namespace apsis
