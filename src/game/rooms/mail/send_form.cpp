/*
 * Collects a line of text and one inventory item and sends both to a friend. The constructor lays
 * out the field, the item slot and the button; typed text then arrives in message_ through the
 * field's callback, and the chosen item in item_ through the shop window's selection. The send
 * step reads the two and goes ahead only when both are there. The callbacks are tied to the form
 * with whileAlive, since they are held by other objects.
 */
#include "game/rooms/mail/send_form.h"

#include "core/i18n.h"
#include "data/game_db.h"
#include "game/rooms/common/looks.h"
#include "game/rooms/common/pictures.h"
#include "game/rooms/common/player_room.h"
#include "game/shop/magaz.h"
#include "game/widgets/artk_icon.h"
#include "session/core.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/game_anims.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kHeadingWidth = 560;
constexpr Placement kSlotPlace = {0, 0.5, 110, -10};
constexpr Point kInputSize = {280, 30};
constexpr Placement kInputPlace = {0, 0.5, 395, -70};
constexpr double kNoteWidth = 330;
constexpr Point kNoteStripSize = {350, 100};
constexpr Placement kNotePlace = {0, 0.5, 395, 22};
constexpr Placement kSendPlace = {0.5, 1, 0, -18};

}  // namespace

// Only the receiver's ref_nick is kept, so the form does not depend on the TUser after
// construction.
SendForm::SendForm(const TUser& receiver) : receiver_(receiver.ref_nick) {
    freezeDimensions(FramedRoom::kContentSize.x, FramedRoom::kContentSize.y);
    addChildAligned(UIHtmlLabel::create(_l("LABEL.SEND_MAIL_INFO_TOP_FRIEND"), kHeadingWidth), 0.5, 0, 0, 0,
                    0.5, 0);
    addMessageField();
    addItemSlot();

    const auto strip = UISprite::create();
    strip->freezeDimensions(kNoteStripSize.x, kNoteStripSize.y);
    UIDialogUtil::markSprite(strip, 0.3);
    strip->addChildAligned(
        UIHtmlLabel::create(_l("LABEL.SEND_MAIL_INFO_FRIEND"), kNoteWidth, {.size = "small"}));
    addChildAlignedA(strip, kNotePlace);
    addChildAlignedA(
        UIButton::create(_l("LABEL.INVIT_SEND"), "def", {.onOk = whileAlive(this, &SendForm::send)}),
        kSendPlace);
}

void SendForm::addMessageField() {
    // Text with a line break is ignored and the last accepted text stays: after hi, a change to hi
    // plus a newline leaves hi.
    const auto keep = [](SendForm& form, const std::string& text, const std::string& event) {
        if (event == "change" && text.find_first_of("\r\n") == std::string::npos) form.message_ = text;
    };
    const Ref<UISprite> input = UIHtmlLabel::nativeTextFieldCreate(
        whileAlive(this, keep), kInputSize.x, kInputSize.y, {.color = "def", .size = "input"});
    addChildAlignedA(UIDialog::wrapControlWithBorder(input, "bg_elem_inputfield"), kInputPlace);
}

void SendForm::addItemSlot() {
    slot_ = picturePanel(room_looks::kCardBackground);
    slot_->addChildAligned(UIButton::create(_l("LABEL.MAG_ACTION_SELECT"), "artkslot_btn",
                                            {.onOk = whileAlive(this, &SendForm::openInventory)}),
                           0.5, 1);
    addChildAlignedA(slot_, kSlotPlace);
}

void SendForm::openInventory() {
    const auto attach_item = whileAlive(this, &SendForm::attach);
    // A tile without an item closes the window and leaves the earlier choice in place.
    const auto select = [attach_item](const MagazSlot& tile) {
        if (tile.artf) attach_item(tile.artf);
        Magaz::closeMagaz();
    };
    const Value mailable = Value::listOf(Constants::MAILABLE_ARTKTYPES);
    Magaz::closeMagaz(true);
    Magaz::openMagaz(Value::record({{"type.anyof", mailable}}),
                     {.allowUseflagsDsq = Value::record({{"flags.contain", "noone"}, {"title", "noone"}}),
                      .inventory = true,
                      .onTapSelection = select,
                      .title = _l("LABEL.INVENTORY"),
                      .user = Core::getCurrentUser()});
}

void SendForm::attach(const Ref<TArtifact>& item) {
    item_ = item;
    // std::exchange stores the new picture and hands over the old one for removal, so the slot
    // shows one item at a time. On the first choice the old one is null.
    unchild(std::exchange(item_picture_, ArtkIcon::constructArtkImage(*item->getArtikul())));
    slot_->addChildAligned(item_picture_);
}

void SendForm::send() const {
    // Tested first because item_ is dereferenced below. Neither the text nor the item is cleared
    // after a send.
    if (message_.empty() || !item_) {
        UIDialog::showAlert(_l("LABEL.SEND_MAIL_INFO_ERR"), {.bg_style = dialog_looks::kNoticeBackground});
    } else if (!Core::pochtaSend(receiver_, item_->artifact_id,
                                 Core::userTagText(Core::getCurrentUser()) + message_)) {
        GameAnims::animateSkipFromLastButton();
    }
}

}  // namespace apsis
