// A session with real dialogs and screen states, against a host whose server the test plays by hand.
#pragma once

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "base/json.h"
#include "core/constants.h"
#include "display/state_man.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/hooks.h"
#include "support/core_environment.h"
#include "support/fake_host.h"
#include "ui/button.h"
#include "ui/game_anims.h"
#include "ui/html_label.h"

namespace apsis {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Tests drive the session by hand: it asks the host for actions and requests, these pile up in
// FakeHost, and a test settles them by name with takeAction, answer or refuse. The constructor
// points process-wide hooks at this object's members, so what the session does to locks, shutters
// and broadcasts can be read back from the fields below.
class SessionTest : public testing::Test {
protected:
    using Names = std::vector<std::string>;

    SessionTest() {
        zunMixins::STAGE_GPU = &view.stage();
        zunMixins::STAGE_2D = &view.overlay();
        zunMixins::PLAYER = [] { return Value(Core::currentUser); };
        // Shows the dialog as well as keeping the record, so a test can check either the alert's
        // text or core.fatals.
        zunMixins::FATAL = [this](std::string_view, FatalRecord record) {
            Core::showFatalError(record);
            core.fatals.push_back(record);
        };
        // The nick here is the same "me" as the uid in player, so the host and the server speak of
        // one user.
        host.config = parseJson(R"({"host_id": "TEST", "client_config_ver": "3", "user_ref_nick": "me",
                                    "user_fname": "Кира", "user_friends_ids": [], "user_allfriends": []})");
        loadStrings();
        addScreens();
        watchHooks();
    }

    // The state manager is static and would carry its screens into the next test. This body runs
    // before the members are destroyed, so the screens go while view still exists.
    ~SessionTest() override { zunStateMan::reset(); }

    // Runs the login up to the unanswered "login".
    void sendLogin() {
        Core::reinitializeCurrentUser();
        deliverConfig();
    }

    // Plays the host's two loading steps, passing the config as the only argument of the first
    // callback. If the session has not asked for a step by then, take throws.
    void deliverConfig() {
        takeAction("LOAD_GD")["onOk"].call({config});
        takeAction("LOAD_GD_OK")["onOk"].call();
    }

    // The whole login, after which the session's own first changes have been sent and everything is
    // forgotten.
    void logIn(std::string_view login_answer = R"({"session": "s"})") {
        sendLogin();
        answer("login", login_answer);
        answerUser();
        // Lets the session's clock run on for 100 ms before its changes are sent, so that timers
        // due by then have fired.
        core.advance(100);
        me = Core::getCurrentUser();
        Core::sendChanges();
        // The last request's props, or a null Value when the session had nothing to send.
        first_changes = host.requests.empty() ? Value() : host.requests.back().params["props"];
        // Without this, a later answer or pending would meet the login's own requests first. Only
        // the requests are cleared: calls, fatals and stat hits gathered during the login stay.
        host.requests.clear();
    }

    // Removes and returns the first entry of that name. With "login", "user_get", "login" waiting,
    // taking "login" leaves "user_get", "login". A name that is not there throws, which fails the
    // test at the wrong step.
    FakeHost::Call take(std::vector<FakeHost::Call>& calls, std::string_view name) {
        const auto found =
            std::find_if(calls.begin(), calls.end(), [&](auto& call) { return call.name == name; });
        if (found == calls.end()) throw std::logic_error("nobody asked for " + std::string(name));
        // Copied before the erase, which invalidates the iterator.
        FakeHost::Call call = *found;
        calls.erase(found);
        return call;
    }

    Value takeAction(std::string_view name) { return take(host.actions, name).params; }

    // Both settle the oldest such command, and give its data.
    Value answer(std::string_view method, std::string_view json = "{}") {
        // The request has left the list before its handler runs, so the handler may send new
        // requests, even of the same name, without disturbing this one.
        const FakeHost::Call call = take(host.requests, method);
        if (call.onOk) call.onOk(parseJson(json));
        return call.params;
    }

    // The handler gets a record with just the error_code. As with answer, a request without a
    // handler is simply removed.
    Value refuse(std::string_view method, int code = -1) {
        const FakeHost::Call call = take(host.requests, method);
        if (call.onError) call.onError(Value::record({{"error_code", code}}));
        return call.params;
    }

    Value answerUser() {
        // A copy, so that the two fields set below do not end up in player itself.
        const Value user = player.shallowCopy();
        // Props and items travel as JSON text inside the JSON answer, hence toJson here and once
        // more around the whole user.
        user.set("u_json", toJson(props));
        user.set("artf_data", toJson(items));
        return answer("user_get", toJson(Value::record({{"user", user}})));
    }

    Names pending() const {
        Names names;
        for (const FakeHost::Call& call : host.requests) names.push_back(call.name);
        return names;
    }

    Names statPages() const {
        Names pages;
        for (const StatHitRecord& hit : core.stat_hits) pages.push_back(hit.page);
        return pages;
    }

    // Writes into the same list as the hooks, so one comparison can check the order of broadcasts
    // and hook calls together. The payload is not kept.
    void recordBroadcasts(const char* event) {
        zunMixins::GLOBAL_SUBSCRIBE(
            event, [this](std::string_view name, const Value&) { calls.emplace_back(name); });
    }

    // What the alerts layer shows.
    template <class Widget>
    static void collect(Node& node, std::vector<Ref<Widget>>& found) {
        // A hidden node hides its whole subtree. A widget that matches is not searched further, so
        // one nested inside another of the same kind is not reported.
        if (!node.visible()) return;
        if (auto* widget = dynamic_cast<Widget*>(&node)) {
            found.push_back(widget);
            return;
        }
        for (const Ref<Node>& child : node.children()) collect(*child, found);
    }

    template <class Widget>
    static std::vector<Ref<Widget>> shown() {
        std::vector<Ref<Widget>> found;
        collect(*zunStateMan::overlayLayer("alerts"), found);
        return found;
    }

    // Labels are joined in tree order with no separator: "A" and "B" give "AB".
    static std::string alertText() {
        std::string text;
        for (const auto& label : shown<UIHtmlLabel>()) text += label->original_text();
        return text;
    }

    // Looks for the translated caption, not the key. The first match in tree order wins, and null
    // means that no visible button has it.
    static Ref<UIButton> button(std::string_view key) {
        for (const auto& candidate : shown<UIButton>()) {
            if (candidate->label_text == _l(key)) return candidate;
        }
        return nullptr;
    }

    static std::string screen() { return zunStateMan::currentState(Constants::UISTATE_GAMEROOT); }

    // Members are destroyed in reverse order, so host and core go before the view and the machine.
    HeadlessPlatform machine;
    Scene view;
    CoreEnvironment core;
    FakeHost host;

    // What deliverConfig sends. Like player, props and items, it must be changed before the login
    // step that delivers it. The numbers are linked: item "a" has ar 26, an _id listed here, and
    // the player's u_mreal of 5 equals the mreal in that artikul's buy profile.
    Value config =
        parseJson(R"({"__version": "limsub/1", "artk_newlevel": "30|apply", "server_support_url": "help",
        "_progress": [{"_level": 1, "_exp": 0}, {"_level": 2, "_exp": 100}, {"_level": 3, "_exp": 300}],
        "_artikuls": [
            {"_id": 25, "profiles": {"buy": {"mgame": 100}, "buy_skidka": {"mgame": 150}, "sell": {"mgame": 900}}},
            {"_id": 26, "profiles": {"buy": {"mreal": 5, "cl_action": ["reset_nick"]}, "use": {"cl_action": "reset_nick"}}},
            {"_id": 30, "profiles": {"apply": {"cnt": 2}}}]})");
    Value player = parseJson(R"({"uid": "me", "u_mgame": 300, "u_mreal": 5, "u_exp": 0, "_stamp": 1000})");
    Value props = Value::record();
    Value items = parseJson(R"({"a": {"id": 1234, "ar": 26, "cnt": 3}})");

    // Null until logIn has finished; sendLogin alone does not set it.
    TUser* me = nullptr;
    Value first_changes;
    Names calls;  // hooks and recorded broadcasts, in order
    // Locks minus unlocks, or zero after a clear, so a balanced sequence ends at 0.
    int overlay_locks = 0;
    bool spinner = false;
    // True while closed: closeStvorki sets it and openStvorki clears it.
    bool shutters = false;

private:
    static void loadStrings() {
        std::stringstream text;
        text << std::ifstream(APSIS_SOURCE_DIR "/content/strings/session.json").rdbuf();
        zunI18nMan::addLocaleDict("ru", parseJson(text.str()));
        zunI18nMan::addLocaleDict("ru", Value::record({{"OK", "OK"}}));
    }

    static void addScreens() {
        zunStateMan::addStatePoint(Constants::UISTATE_GAMEROOT);
        // Finishes a transition at once by calling after_transition in the start phase, so no
        // animation has to be waited for.
        const auto controller = [](zunStateMan::Phase phase, zunStateMan&, TransitionParams& params) {
            if (phase == zunStateMan::STATE_PHASE_START && params.after_transition) params.after_transition();
            return true;
        };
        for (const char* room :
             {Constants::UISTATE_MAINSTATION, Constants::UISTATE_MAINCITY, Constants::UISTATE_MAINBUILDST}) {
            zunStateMan::addStatePoint(room, Constants::UISTATE_GAMEROOT, controller);
        }
    }

    void watchHooks() {
        SessionHooks& hooks = sessionHooks();
        hooks.preloaderLock = [this](std::string_view) { ++overlay_locks; };
        hooks.preloaderUnlock = [this](std::string_view) { --overlay_locks; };
        hooks.preloaderClearLocks = [this] { overlay_locks = 0; };
        hooks.isStvorkiActive = [this] { return shutters; };
        hooks.closeStvorki = [this] { shutters = true; };
        hooks.openStvorki = [this] { shutters = false; };
        hooks.getUserWarNick = [](TUser* user) { return user->getNick(); };
        hooks.getRefpp4UserImg = [](TUser*) { return "pic"; };
        // Of the hooks, only this one and the next are written to calls; the others change a field
        // or return a fixed or simple value.
        hooks.pingChat = [this] { calls.emplace_back("pingChat"); };
        hooks.selectCorporationZERO = [this](TUser*) { calls.emplace_back("selectCorporation"); };
        GameAnims::overlay.preloaderLock = [this](std::string_view) { spinner = true; };
        GameAnims::overlay.preloaderUnlock = [this](std::string_view) { spinner = false; };
    }
};

}  // namespace apsis
