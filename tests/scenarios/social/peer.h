// A second player, who speaks to the server over the wire as another client would, and what the social
// scenarios have in common.
#pragma once

#include <gtest/gtest.h>

#include "base/text.h"
#include "core/i18n.h"
#include "data/constants.h"
#include "game/social/menu_chat.h"
#include "server/api_client.h"
#include "support/city_steps.h"
#include "support/game_driver.h"

namespace apsis {

class Peer {
public:
    Peer(GameDriver& game, const std::string& uid, std::string_view presence)
        : client(transportTo(game), uid) {
        // The server names a player in the chat by the nick, the corporation and the level of the record, as
        // a client has chosen them.
        const Value props = Value::record({{"home_corporation", 0}});
        if (const Value nick = server::json(presence)["nick"]; nick.isText()) props.set("war_nick", nick);
        game.server().service().preparePlayer(uid, {.level = 7, .props = props});
        client.logIn();
        game.server().service().subscribe({.target = client.subscription()}, inbox_);
        presence_ = server::json(R"({"level": 7, "logins": 5, "corp": 0, "inboy": 0, "kills1h": 0})");
        presence_.set("ppic", TUser::getAvatarPPic(uid));
        announce(presence, "chat_user");
    }

    // Changes the presence record by these fields, and gives the server's roster.
    Value announce(std::string_view fields, const std::string& command = "chat_userupd") {
        for (const auto& [key, value] : server::json(fields).entries()) presence_.set(key, value);
        return client.realtime(command, toJson(presence_));
    }

    void say(const std::string& text, const std::string& flags = {}) {
        client.realtime(contains(flags, "sys") ? "chat_msgupd" : "chat_msg",
                        toJson(Value::record({{"text", text}, {"flags", flags}})));
    }

    // `kind` is "ask", "accept" or "reject0".
    void duel(const std::string& kind) {
        say("Дуэль!", "sys btl[def] duel[" + kind + "] duel_from[" + client.channel() + "] duel_from_ppic[" +
                          presence_["ppic"].text() + "] duel_from_nick[" + presence_["nick"].textOr() +
                          "] duel_to[" + MenuChat::getCurrentRtUserRwc() + "]");
    }

    // The messages from others so far.
    std::vector<Value> heard() const {
        std::vector<Value> messages;
        for (const Value& push : inbox_->messages) {
            const Value message = push["msg_add"];
            if (message.isRecord() && message["ref_nick"].text() != client.uid) messages.push_back(message);
        }
        return messages;
    }

    std::string key() const { return MenuChat::userKeyOf(client.uid); }

    server::ApiClient client;

private:
    static server::ApiClient::Transport transportTo(GameDriver& game) {
        return [&service = game.server().service()](const server::Request& request) {
            server::Response answer;
            service.handle(request, [&answer](server::Response response) { answer = std::move(response); });
            return answer;
        };
    }

    std::shared_ptr<server::Inbox> inbox_ = std::make_shared<server::Inbox>();
    Value presence_;
};

inline server::PlayerSetup kira(Value props = Value::record()) {
    return veteran({.props = std::move(props)});
}

inline void joinChat(GameDriver& game) {
    game.logIn();
    game.waitUntil("the chat is joined", &MenuChat::isChatJoined);
    game.waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
}

inline void openChat(GameDriver& game) {
    game.tap(byTag(MenuChat::CHATBT_TAG));
    game.waitFor(byTag(MenuChat::SPRITE_TAG));
    game.wait(300);
}

inline void typeLine(GameDriver& game, std::string_view line) {
    game.type(line);
    game.pressKey(Key::kEnter);
    game.wait(500);
}

// Waits for an alert and closes it.
inline void acknowledge(GameDriver& game, const std::string& key) {
    game.waitFor(byText(_l(key)));
    game.tap(byText(_l("OK")));
    game.waitUntilGone(byText(_l(key)));
}

// The left part of a row of the chat, which takes taps.
inline void tapRow(GameDriver& game, const Query& text) {
    const Rect row = game.waitFor(text.inside(byTag(MenuChat::SPRITE_TAG)))->boundsIn(nullptr);
    game.tapAt({row.x + 30, row.center().y});
}

}  // namespace apsis
