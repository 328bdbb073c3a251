#include "display/state_man.h"
#include "game/social/menu_chat.h"
#include "game/social/u_friends.h"
#include "game/social/u_info.h"
#include "ui/button.h"

namespace apsis {

void ChatPresence::onPing(bool) {}
bool LoginNotices::annoyOnLogin() {
    return false;
}
void MenuChat::pushChatButtonPos(const Ref<UISprite>&, const std::optional<Placement>&) {}
UFriends::UFriends(const Ref<UISprite>&, const TransitionParams& params)
    : currentUser(params.user), isUserHome(true) {}
void UFriends::createUpperPanel(const Ref<UISprite>&, const std::string&) {}
UInfo::UInfo(const Ref<UISprite>&, const TransitionParams& params) : currentUser(params.user) {}

}  // namespace apsis
