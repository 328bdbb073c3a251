/*
 * Fills the session, host and UI hooks with the chat, friends and sharing features. Most of the
 * lambdas adapt arguments: they turn string views into strings or fix a flag. It registers no
 * room.
 */
#include "app/host/hooks.h"
#include "app/wiring/wiring.h"
#include "game/social/game_sharing.h"
#include "game/social/menu_chat.h"
#include "game/social/u_friends.h"
#include "game/widgets/artk_icon.h"
#include "session/hooks.h"
#include "ui/hooks.h"

namespace apsis {
namespace {

// Converts the session's plain item list into icon entries, so that the session need not know the
// widget types. The icons become the page's footer, and an empty list still queues the page. Both
// views are copied into strings.
void queuePageWithItems(std::string_view text, std::string_view tutor_id,
                        const std::vector<SessionHooks::GiftedItem>& items) {
    std::vector<ArtkIconEntry> icons;
    for (const SessionHooks::GiftedItem& item : items)
        icons.push_back({.artk = item.artk, .count = item.count});
    GameSharing::queueInfoPage(std::string(text), {.footer_img = ArtkIcon::constructArtkIcons(icons),
                                                   .next_stackable = true,
                                                   .tutor_id = std::string(tutor_id)});
}

}  // namespace

void wireSocial() {
    SessionHooks& session = sessionHooks();
    session.getUserWarNick = &UFriends::getUserWarNick;
    session.getRefpp4UserImg = [](TUser* user) { return UFriends::getRefpp4UserImg(user); };
    session.pingChat = [] { MenuChat::onPing(); };
    session.queueInfoPage = &queuePageWithItems;
    session.queueGameEvent = [](std::string_view event_id, const Value& params) {
        GameSharing::queueGameEvent(std::string(event_id), params);
    };

    HostHooks& host = hostHooks();
    host.onServerUsers = &MenuChat::onServerUsers;
    host.pushPresence = [] { MenuChat::onPing(true); };
    // Reading the id also clears it, so one shared event is handed out once: a second call gets an
    // empty value until another is stored.
    host.takeLastSharedEvent = [] { return std::exchange(GameSharing::last_shared_ivent_id, {}); };
    host.takeShareBonus = [] { return GameSharing::getShareButtonBonus(true); };

    uiHooks().visitFriendWithLoad = [](const std::string& uid) { UFriends::visitFriendWithLoad(uid); };
}

}  // namespace apsis
