// The chat's button on the friends bar, which also tells when the connection is lost.

#include "anim/basic_anims.h"
#include "assets/layout.h"
#include "base/placement.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "data/constants.h"
#include "display/state_man.h"
#include "game/social/menu_chat.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr Point kStatusSize = {140, 30};
constexpr Placement kStatusPos = {0.5, 0, 0, -20, 0.5, 1};

// Attached to the button itself, so a new button starts without a label; null means that no status
// is shown.
struct ConnectStatus {
    Ref<UISprite> label;
};

void onConnected() {
    zunMixins::WARN("MenuChat: WS connection established");
    MenuChat::toggleConnectStatus(true);
}

void onConnectionLost(const Value& data) {
    zunMixins::WARN("MenuChat: WS connection failed", data["event"]);
    // A security error is reported to the administrators in addition; the status label below
    // appears for this loss as for others.
    if (data["event"].text().starts_with("[securityError")) {
        zunMixins::FATAL("", {.admin_warn = true,
                              .antispam = "__ws_secur",
                              .error_code = IConstants::ERRC_SERVER_RTSERVSECUR,
                              .error_event = data["event"].text()});
    }
    MenuChat::toggleConnectStatus(false);
}

Ref<UISprite> createStatusLabel() {
    const Ref<UISprite> plate =
        UISprite::wrapAroundImage(UIDialogUtil::constructBlackImage(0.5, kStatusSize.x, kStatusSize.y));
    plate->freezeDimensions();
    plate->addChildAligned(UIHtmlLabel::create(_l("LABEL.SERVER_STATUS"), kStatusSize.x, {.size = "small"}));
    return plate;
}

}  // namespace

void MenuChat::installChatButton(const Ref<UISprite>& carrier) {
    const Ref<UIButton> button =
        UIButton::create({}, "defbt_chat", {.onOk = [] { toggleChatMenu(kFullMode); }});
    carrier->addChildAlignedA(button, uiLayout().friends_chat_pos);
    // The tag is how toggleConnectStatus and pushChatButtonPos find the button later, as neither
    // is handed a reference to it.
    UIDialogUtil::tagContainer(button, CHATBT_TAG);
    button->startLocalListener(IConstants::EVNT_WS_CONNECTIONOK, &onConnected);
    button->startLocalListener(IConstants::EVNT_WS_CONNECTIONFAIL, &onConnectionLost);
}

void MenuChat::toggleConnectStatus(bool status) {
    const Ref<UISprite> button = UIDialogUtil::getContainer(CHATBT_TAG);
    if (!button) return;
    Ref<UISprite>& label = button->attachment<ConnectStatus>().label;
    if (status) {
        // The reference is cleared as the fade begins, so a connection lost during the fade gets a
        // label of its own.
        BasicAnims::unchildByAlpha(std::exchange(label, nullptr), 1, 1);
    } else if (!label && zunConfigs::IS_PAUSED == 0) {
        // Reached only without a label and outside a pause: repeated failures do not stack labels,
        // and a failure during a pause shows none.
        label = createStatusLabel();
        button->addChildAlignedA(label, kStatusPos);
        BasicAnims::showByFlyFromXY(label, {.x_from = -kStatusSize.x});
    }
}

// Lends the button to another place until the owner leaves the stage. Without a place it waits off
// screen.
void MenuChat::pushChatButtonPos(const Ref<UISprite>& owner, const std::optional<Placement>& at) {
    const Ref<UISprite> button = UIDialogUtil::getContainer(CHATBT_TAG);
    if (!button || !button->parent()) return;
    // The place is one of the screen, and the button stays a child of the bar.
    zunStateMan::getStateStage(Constants::UISTATE_USERINFO)
        ->moveChildAlignedA(button, at.value_or(kOffScreenPlacement));
    // The stage has set screen coordinates, but the parent reads them as its own. With an unscaled
    // bar at (100, 500), a place of (300, 200) becomes (200, -300).
    button->setPosition(button->parent()->globalToLocal(button->position()));
    // Puts the button back where installChatButton had placed it, provided it still exists and
    // still has a sprite as its parent.
    owner->addOnRemovedFromStage(whileAlive(button, [](UISprite& moved) {
        if (const auto* carrier = dynamic_cast<UISprite*>(moved.parent())) {
            carrier->moveChildAlignedA(&moved, uiLayout().friends_chat_pos);
        }
    }));
}

}  // namespace apsis
