/*
 * Supplies bodies for social methods that ignore what they are given. Commands return without
 * effect, and queries give a fixed answer: a zero, a boolean, null, an empty string or an empty
 * optional. The two constructors differ in that they keep the user from the transition parameters,
 * and `StatUserOmb` in that it completes within the call itself.
 */
#include "display/state_man.h"
#include "game/social/game_ratings.h"
#include "game/social/game_sharing.h"
#include "game/social/menu_chat.h"
#include "game/social/menu_selector.h"
#include "game/social/u_friends.h"
#include "game/social/u_info.h"
#include "ui/button.h"

namespace apsis {

void ChatPresence::onPing(bool) {}
void ChatPresence::fireRtusers(int) {}
bool ChatPresence::isChatJoined() {
    return true;
}
void Duels::onServerMessageDuelInit(const Value&, bool) {}
int GameRatings::getLocationWinBns(int) {
    return 0;
}
void GameRatings::getTopClans(bool) {}
void GameRatings::showCorpRating(int) {}
void GameSharing::queueInfoPage(std::string, InfoPageOptions) {}
// The result is a null sprite, so a caller has to test it before use.
Ref<UISprite> MenuSelector::openSelector(SelectorOptions) {
    return nullptr;
}
void MenuSelector::uploadNewAvatar(UploadHandler) {}
std::string PlayerIdentity::getRefpp4UserImg(const TUser*, int, int) {
    return {};
}
std::string PlayerIdentity::getUserWarNick(TUser*) {
    return {};
}
bool LoginNotices::annoyOnLogin() {
    return false;
}
void MenuChat::pushChatButtonPos(const Ref<UISprite>&, const std::optional<Placement>&) {}
UFriends::UFriends(const Ref<UISprite>&, const TransitionParams& params)
    : currentUser(params.user), isUserHome(true) {}
void UFriends::createUpperPanel(const Ref<UISprite>&, const std::string&) {}
UInfo::UInfo(const Ref<UISprite>&, const TransitionParams& params) : currentUser(params.user) {}

void MenuChat::closeChatMenu() {}
void MenuChat::toggleChatMenu(int) {}
std::optional<KillBonus> Rivalry::getUserKillBns(const std::string&) {
    return {};
}
void Rivalry::addKillMark(const std::string&, const std::string&, const std::string&, const std::string&) {}
// Runs `done` before returning, so whatever it relies on must be ready before the call. The second
// callback is not called, and an empty `done` would throw `std::bad_function_call`.
void GameRatings::StatUserOmb(int, std::function<void()> done, std::function<void()>) {
    done();
}
void GameSharing::queueUserScor(Value) {}
void ChatPresence::onServerMessage(const Value&) {}

}  // namespace apsis
