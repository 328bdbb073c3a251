// The station as the host of the chapter list, and the pass that opens a closed chapter.
#include "assets/layout.h"
#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "game/city/room.h"
#include "game/rooms/buildst_room.h"
#include "game/shop/menu_bank.h"
#include "game/social/menu_chat.h"
#include "game/station/station_room.h"
#include "game/story/comix_toc.h"
#include "session/core.h"
#include "ui/button.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr char kPassKey[] = "buy_pass";
constexpr double kOfferDelayMs = 1000;

// Looks the room up on the stage at each call instead of keeping a pointer, so a payment or a talk
// that ends after the player has left refreshes nothing.
void refreshChapters() {
    if (const auto room = roomOnStage<StationRoom>(Constants::UISTATE_MAINSTATION))
        room->updateStorylineView();
}

void onPassPaid() {
    zunSoundEffect::soundPlay("sfx_send", 300);
    // The list is rebuilt inside this callback and not right after the payment: before the user's
    // updates have come, a rebuild could still draw the bought talk as closed.
    Core::requestUserUpdates([](TUser*) {
        zunSoundEffect::soundPlay("sfx_fanfare", 1000);
        refreshChapters();
    });
}

}  // namespace

ChapterListHost StationRoom::chapterListHost() {
    ChapterListHost host;
    host.parent_root = this;
    host.toc_x_off = uiLayout().station_chaptr_pos.list_x;
    host.toc_xbt_off = uiLayout().station_chaptr_pos.buttons_x;
    host.getOpenTalkBt = whileAlive(this, &StationRoom::createPassButton);
    host.onComixShown = [] {
        refreshChapters();
        updateStorylineBt();
    };
    // This callback owes its caller an answer even when the room is gone. It is then
    // kNotTakenOver, the same as for a talk that takeOverTalkEnd does not handle.
    host.onNextAction = [room = Weak<StationRoom>(this)](const std::string& action) {
        const auto alive = room.lock();
        return alive ? alive->takeOverTalkEnd(action) : ChapterListHost::kNotTakenOver;
    };
    // Two guards work here: this one drops the call if the room is already gone, and the one
    // inside passOffer drops the offer if the room goes during the 1000 ms of delay.
    host.onNextClosedScreenplay = whileAlive(this, [](StationRoom& room, const TalkStatus& next) {
        if (!next.talk_meta[kPassKey].isNil())
            zunFunctor::delayCall(kOfferDelayMs, room.passOffer(next.talk_meta));
    });
    host.onNextNoScreenplay = [] { BuildstRoom::toggleMusic(BuildstRoom::kLobbyMusic); };
    host.onStartedScreenplay = [](const std::string&) { MenuChat::onPing(true); };
    return host;
}

std::function<void()> StationRoom::passOffer(const Value& talk_meta) {
    return whileAlive(this, [talk_meta](StationRoom& room) { room.showBuyPass(talk_meta); });
}

// Returns null for a talk without a pass, and the chapter list then dims that closed row.
Ref<UISprite> StationRoom::createPassButton(const Value& talk_meta) {
    const Value pass = talk_meta[kPassKey];
    if (pass.isNil()) return nullptr;
    const auto button = UIButton::create({}, "ugbt_stop", {.onOk = passOffer(talk_meta)});
    button->freezeDimensions();
    const auto caption =
        UIHtmlLabel::create(_l("LABEL.STORYLINE.NEED_OMB.BTSUB", pass), 200, {.size = "small"});
    button->addChildAligned(caption, 0.5, 1, 0, 0, 0.5, 0);
    return button;
}

// The entry is copied before the dialog's keys are set, so that the talk's own metadata keeps its
// content. Without an "artk_idd" there is nothing to charge for, and no dialog opens.
void StationRoom::showBuyPass(const Value& talk_meta) {
    const Value offer = talk_meta[kPassKey].shallowCopy();
    offer.set("dialog_bg", dialog_looks::kLargeBackground);
    offer.set("label_ok", offer["text_ok"]);
    if (const auto price = offer["artk_idd"].optionalText()) {
        MenuBank::execWithPayment(&onPassPaid, *price, "LABEL.STORYLINE.NEED_OMB.DETAILS", offer);
    }
}

}  // namespace apsis
