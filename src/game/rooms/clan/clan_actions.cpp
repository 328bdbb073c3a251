// What the clan room takes money for.
#include "base/number.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "game/rooms/artlel_room.h"
#include "game/rooms/common/looks.h"
#include "game/shop/menu_bank.h"
#include "game/social/menu_selector.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"

namespace apsis {
namespace {

constexpr int kLogosOffered = 3;

// `mode` is a parameter of the text, so one label serves the messages about joining, leaving and
// firing.
void notify(const std::string& uid, const char* mode) {
    Core::sendFriendMessage(uid, _l("LABEL.ARTEL_MSGS", {{"mode", mode}}));
}

// The owner is known only from the cached card. If the card is missing or carries an error, no
// message is sent.
void notifyOwner(const std::string& clan_id, const char* mode) {
    const Value card = ArtlelRoom::getClanMeta(clan_id);
    if (!card.isNil() && !card["error"].truthy()) notify(card["owner"].text(), mode);
}

// The offer changes every hour.
std::vector<SelectorItem> logoChoices(const TUser* user) {
    const std::string pattern = GameDBv3::getUserGameParamS(user, "artel_logo");
    const Value range = GameDBv3::getUserGameParamA(user, "artel_logo_ids");
    const std::int64_t hour = zunTimeUtil::getTimestampSec() / GameDBv3::TIMEOUT_HR2SEC;
    std::vector<SelectorItem> choices;
    for (int slot = 0; slot < kLogosOffered; ++slot) {
        // The seed depends only on the day's value, the hour and the slot, so reopening the editor
        // within the hour shows the same logos. Slots add 0, 10 and 20 while the next hour adds
        // 100, so neighbouring hours do not share seeds. The sum is made in 64 bits because the
        // hours are counted from the epoch; narrowing it does no harm, as the seed only has to be
        // repeatable.
        const auto seed =
            static_cast<std::int32_t>(std::int64_t{GameDBv3::today_ttl} * 1000 + hour * 100 + slot * 10);
        // A missing bound of the range counts as 1.
        const int id = zunNumberUtil::randomIntegerDx(range[0].intOr(1), range[1].intOr(1), seed);
        const std::string url = zunI18nMan::applyTextMacros(pattern, {Value::record({{"id", id}})});
        choices.push_back({.data = Value::record({{"url", url}}),
                           .icon = url,
                           .size = Point(70, 70),
                           .title = _l("LABEL.ARTEL_AVATAR_NAME", {{"index", slot + 1}}),
                           .yoff = 30});
    }
    return choices;
}

}  // namespace

// What sets one paid request apart from another: the page counted in the statistics, the second
// half of the price, and the question put to the player.
struct ArtlelRoom::PaidAction {
    const char* stat_page;
    const char* profile;
    const char* question_key;
};

// The price joins an item id and the action's profile: an id of 12 with "apply_adduser" gives
// "12|apply_adduser". The statistics are hit before the payment, so they also count players who
// then decline. `send` is run only by `execWithPayment`, and receives the redraw as its answer
// handler.
void ArtlelRoom::pay(const PaidAction& action, std::function<void(AnswerHandler onOk)> send) {
    const std::string price =
        fmt::format("{}|{}", GameDBv3::getUserGameParamI(nullptr, "artel_fin_artk_id"), action.profile);
    zunMixins::STAT_HIT({.page = action.stat_page});
    // The reset is forced because joining, firing or editing can leave the shown clan id as it
    // was, and `updateView` would then return without drawing.
    const AnswerHandler redraw =
        whileAlive(this, [](ArtlelRoom& room, const Value&) { room.updateView(true); });
    MenuBank::execWithPayment([send = std::move(send), redraw] { send(redraw); }, price, action.question_key);
}

void ArtlelRoom::artelCreate() {
    if (!isUserHome) return;
    pay({"stat/artel/create", "apply_createclan", "LABEL.ARTEL_CREATE_YESNO"},
        [](AnswerHandler onOk) { Core::clanPush(Value::record(), std::move(onOk)); });
}

// The clan is the host's, but the player added is the current one. The level is checked before any
// payment: if the card asks for 7, level 6 gets the alert and level 7 goes on to pay. Without a
// cached card the required level is unknown, and nothing happens.
void ArtlelRoom::artelJoin() {
    const Value card = getClanMeta(currentUser->stat_clan);
    if (card.isNil()) return;
    if (Core::getCurrentUser()->level < card["level"].toInt()) {
        UIDialog::showAlert(_l("LABEL.ARTEL_JOINLOCKED_LOWLEVEL", {{"lvl", card["level"]}}),
                            {.bg_style = dialog_looks::kNoticeBackground,
                             .text_ww = room_looks::kNoticeWidth,
                             .title = _l("ATTENTION")});
        return;
    }
    pay({"stat/artel/join", "apply_adduser", "LABEL.ARTEL_JOIN_YESNO"},
        [host = currentUser](AnswerHandler onOk) {
            Core::clanAddUser(host->stat_clan, Core::currentUid(), std::move(onOk));
            notifyOwner(host->stat_clan, "join");
        });
}

// To fire someone, pass both `fromAdmin` and `user`; with a null `user` the call is treated as the
// current player leaving. The message goes to the fired player in the first case and to the clan's
// owner in the second.
void ArtlelRoom::artelLeave(bool fromAdmin, const TUser* user) {
    if (fromAdmin && user) {
        pay({"stat/artel/fire", "apply_remuser", "LABEL.ARTEL_FIRE_YESNO"},
            [host = currentUser, user](AnswerHandler onOk) {
                Core::clanDelUser(host->stat_clan, user->ref_nick, std::move(onOk));
                notify(user->ref_nick, "fire");
            });
        return;
    }
    pay({"stat/artel/leave", "apply_leaveuser", "LABEL.ARTEL_LEAVE_YESNO"},
        [host = currentUser](AnswerHandler onOk) {
            Core::clanDelUser(host->stat_clan, Core::currentUid(), std::move(onOk));
            notifyOwner(host->stat_clan, "leave");
        });
}

// Called when the selector returns, so the right to edit is tested again after the time spent
// choosing. `usernick` carries the clan's new title, and the logo is the `url` that `logoChoices`
// stored with the item.
void ArtlelRoom::artelUpd(const SelectorItem& item, const std::string& usernick) {
    if (!isOwnAdministration()) return;
    const Value changes = Value::record({{"title", usernick}, {"ppic", item.data["url"]}});
    pay({"stat/artel/edit", "apply_updclan", "LABEL.ARTEL_EDIT_YESNO"},
        [host = currentUser, changes](AnswerHandler onOk) {
            Core::clanUpdate(host->stat_clan, changes, std::move(onOk));
        });
}

// The choice goes on to `artelUpd`, which asks for the payment. `whileAlive` drops it if the room
// has closed behind the selector.
void ArtlelRoom::openEditor(const std::string& title) {
    MenuSelector::openSelector({.bg_url = _lh("TUTORIAL.SELECZBG_IMAGE"),
                                .description = _l("LABEL.ARTEL_NAME_EDIT"),
                                .icon_fg_pos = {0.5, 0.5, 0, -10, 0, 0},
                                .onSelect = whileAlive(this, &ArtlelRoom::artelUpd),
                                .selection = logoChoices(currentUser),
                                .title = _l("TITLE.SELECTOR.ARTEL"),
                                .title_def = title,
                                .title_name = _l("LABEL.ARTEL_NAME")});
}

}  // namespace apsis
