// What a tap on a player or a message offers.

#include <fmt/format.h>

#include "base/text.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "data/constants.h"
#include "game/social/menu_chat.h"
#include "game/social/u_friends.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "session/web_pages.h"
#include "ui/dialog.h"
#include "ui/hinting.h"
#include "ui/markup.h"

namespace apsis {
namespace {

// Wide enough for the portrait beside the buttons.
constexpr double kContentWidth = 400;
constexpr double kRowHeight = 52;
constexpr Point kPortraitOnBorder = {110, 90};
constexpr double kHostIconDrop = 56;
constexpr double kTopMargin = 10;

// The picture comes from another player's record and goes into markup, so it is neutralized first.
// The host icon shares the portrait's x and sits 56 below it, at y 146. A host that is not in the
// table gets no icon.
void addPortrait(const Ref<UISprite>& dialog, const Value& player) {
    if (!player["ppic"].isNil()) {
        UIDialog::addDialogBgBorderControl(
            dialog, UIHtmlTraits::getUserImg(neutralizePicture(player["ppic"].toText())), 0, 0,
            kPortraitOnBorder.x, kPortraitOnBorder.y);
    }
    for (const auto& [host_id, icon] : Constants::HOSTID_ICOS) {
        if (host_id != player["host_id"].text()) continue;
        UIDialog::addDialogBgBorderControl(dialog, UISprite::wrapAround(icon), 0, 0, kPortraitOnBorder.x,
                                           kPortraitOnBorder.y + kHostIconDrop);
    }
}

// The button is offered for any text with `://`, while the links are searched for only here, so
// finding none is a normal case and opens nothing.
void openFirstLink(const std::string& text) {
    const std::vector<std::string> links = zunStringUtil::getLinks(text);
    if (links.empty()) return;
    openWebPage(links.front());
}

}  // namespace

// Builds the dialog from the actions that fit this player and text. Each button leads back to
// userAction() with the chosen action, and that does the work. For the own messages only the link
// can be offered, so the dialog may hold nothing but its close button.
void MenuChat::showUserActions(const Value& player, const std::string& msg_text) {
    ContentList buttons = {kTopMargin};
    const auto offer = [&](const std::string& label, UserAction action) {
        // The player and the text are captured by value, since the button is tapped long after
        // this call has returned.
        const auto run = [player, action, msg_text](MenuChat& chat) {
            chat.userAction(player, action, msg_text);
        };
        buttons.push_back(UIButton::create(label, "btdef_norm_cl30_ct3", {.onOk = whileAlive(this, run)}));
    };
    const bool is_other = player["ref_nick"].textOr() != Core::currentUid();
    if (is_other) offer(_l("LABEL.CHATACTION_MSG"), UserAction::kReply);
    if (is_other) offer(_l("LABEL.CHATACTION_VISIT"), UserAction::kVisit);
    // A challenge is addressed by channel, so a record without `rwc` cannot be offered one.
    if (is_other && !player["rwc"].isNil()) offer(_l("LABEL.CHATACTION_DUEL"), UserAction::kDuel);
    if (apsis::contains(msg_text, "://")) offer(_l("LABEL.CHATACTION_OPENLINK"), UserAction::kOpenLink);
    if (is_other && zunConfigs::IS_DEBUG > 0) offer("BAN: 1 day", UserAction::kBan);

    // The top margin is an entry of the list as well and counts as a row: three buttons give 4 *
    // 52 = 208.
    const Point size(kContentWidth, kRowHeight * static_cast<double>(buttons.size()));
    const Ref<UISprite> dialog = UIDialog::constructOkDialog(
        buttons, "def", {.dialog_hh = size.y, .dialog_ww = size.x, .label_cancel = _l("LABEL.DIALOG_CLOSE")});
    if (!player["nick"].isNil())
        UIDialog::addDialogBgTitle(dialog, neutralizeMarkup(player["nick"].toText()));
    addPortrait(dialog, player);
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
    UIHinting::addDialogDim(dialog, true, true);
}

void MenuChat::userAction(const Value& player, UserAction action, const std::string& msg_text) {
    if (zunConfigs::IS_KIOSKMODE > 0 || player.isNil()) return;
    // Closes the dialog that the tap came from. This has to happen before the switch, because the
    // duel action opens a question of its own that would otherwise be cancelled with it.
    if (action != UserAction::kChoose) UIDialog::cancelModals();
    const std::string nick = player["nick"].textOr();
    const std::string ref_nick = player["ref_nick"].textOr();
    switch (action) {
        case UserAction::kChoose: return showUserActions(player, msg_text);
        case UserAction::kReply: return appendMessage(nick + ": ", true);
        case UserAction::kDuel: return onServerMessageDuelInit(player, true);
        case UserAction::kOpenLink: return openFirstLink(msg_text);
        case UserAction::kBan:
            return appendMessage(fmt::format("Игрок {} забанен на день /cmd:ban({}),ts24,XZ", nick, ref_nick),
                                 true);
        case UserAction::kVisit:
            // A refused visit, such as one to a player of another host, leaves the chat open.
            if (UFriends::visitFriendWithLoad(ref_nick, player["host_id"].textOr())) closeChatMenu();
    }
}

}  // namespace apsis
