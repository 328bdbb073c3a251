/*
 * Carries a tap on a shop tile from the first checks to the answer. run is called twice for a tile
 * that needs a question: first as preliminary, when confirm may show it, and again from the
 * question's callback, when act sends the item tap. onAnswer then announces the result and either
 * starts the use of the new item or shows a tick. The callbacks hold a counted reference to the
 * object but only a weak one to the dialog, so each use of the dialog has to check that it is
 * still there.
 */
#include "game/shop/dialog/tile_actions.h"

#include <algorithm>

#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "core/object_util.h"
#include "game/quests/game_quests.h"
#include "game/shop/dialog/confirmations.h"
#include "game/shop/dialog/listing.h"
#include "game/shop/dialog/purchase_locks.h"
#include "game/shop/magaz.h"
#include "session/core.h"
#include "session/game_server.h"
#include "ui/dialog.h"
#include "ui/game_anims.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

// The limit for a catalogue tile that can be bought in bulk and has no capacity of its own.
constexpr int kMostAtOnce = 99;
constexpr double kAutouseDelayMs = 500;
constexpr double kReasonWidth = 400;

// The tick of a purchase pops out of the dialog's middle and fades.
constexpr double kTickStartScale = 0.2;
constexpr double kTickEndScale = 0.6;
constexpr double kTickSeconds = 1;

bool isBuyProfile(std::string_view profile) {
    const auto& profiles = GameServer::ARTKPROFLS_BUY;
    return std::find(profiles.begin(), profiles.end(), profile) != profiles.end();
}

void showRefusal(const std::string& text, std::optional<double> width = {}) {
    UIHinting::addDialogDim(UIDialog::showAlert(text, {.text_ww = width, .title = _l("ATTENTION")}), true,
                            true);
}

// For an owned item the catalogue part is the bare id, and the profile and multiplier go into the
// item reference. A catalogue tile leaves the item reference empty.
MagazTap describeTap(const MagazSlot& tile) {
    if (!tile.artf) return {catalogueReference(tile), {}, tile.profile_id};
    return {std::to_string(tile.artf->artikul_id),
            TArtikul::makeIdd(tile.artf->artifact_id, tile.profile_id, tile.artk_mul), tile.profile_id};
}

// An item whose use is an effect in battle is kept for one.
bool isUsableNow(const TArtikul& artk) {
    const std::optional<PriceProfile> use = artk.getProfileRaw(GameServer::ARTKPROFL_USE_ARTF);
    return use && use->record["rt_effect"].isNil();
}

}  // namespace

std::string catalogueReference(const MagazSlot& tile) {
    return TArtikul::makeIdd(tile.artk->artikul_id, tile.profile_id, tile.artk_mul);
}

bool Magaz::isMagazSlotMassbuy(const MagazSlot& tile) {
    return !tile.no_massbuy && !tile.artk->hasFlag(GameServer::ARTKFLAG_ACTION) &&
           tile.artk->hasFlag(GameServer::ARTKFLAG_MASSBUY);
}

TileActions::TileActions(Magaz& dialog, const MagazOptions& options)
    : dialog_(&dialog),
      allowUseflagsDsq_(options.allowUseflagsDsq),
      allowMassBuy_(options.massbuy),
      onTapBefore_(options.onTapBefore),
      onTapAfter_(options.onTapAfter),
      onTapAfterFin_(options.onTapAfterFin) {}

void TileActions::run(MagazSlot tile, bool preliminary) {
    // The steps below may close the dialog and release whatever else holds this object, so a local
    // reference keeps it until run returns.
    const Ref<TileActions> held = this;
    if (!tile.artk) return;
    if (Core::tapsInProgress()) return GameAnims::animateSkipFromLastButton();
    // Tested on both passes, so a use that the options forbid is also stopped after its
    // confirmation.
    if (refuseUse(tile)) return;

    if (preliminary) {
        // The unblocking profile is exempt, since paying it is the way past the block.
        if (tile.check_requirements_block_reason && tile.profile_id != GameServer::ARTKPROFL_UNB) {
            return showRefusal(*tile.check_requirements_block_reason, kReasonWidth);
        }
        // Set before confirm, so that the tile handed to the question already carries it.
        if (isBuyProfile(tile.profile_id)) tile.allow_autouse = true;
        if (confirm(tile)) return;
    }
    act(tile);
}

bool TileActions::refuseUse(const MagazSlot& tile) const {
    if (!isUseProfile(tile.profile_id) || allowUseflagsDsq_.isNil()) return false;
    if (zunObjectUtil::testIfDsqValidForAnyClause(tile.artk->toValue(), allowUseflagsDsq_)) return false;
    // The filter record doubles as the source of the text: a title of "noone" gives the key
    // "LABEL.MAG_ASK_USE_FORBIDDEN:noone".
    showRefusal(_l("LABEL.MAG_ASK_USE_FORBIDDEN:" + allowUseflagsDsq_["title"].textOr()));
    return true;
}

bool TileActions::confirm(const MagazSlot& tile) {
    // Going back through run with false skips the block reason and the question, which would
    // otherwise come up again without end.
    const OnConfirmed proceed = [self = Ref<TileActions>(this)](const MagazSlot& confirmed) {
        self->run(confirmed, false);
    };
    if (tile.profile_id == GameServer::ARTKPROFL_USE_ARTF) {
        confirmUse(tile, proceed);
    } else if (tile.profile_id == GameServer::ARTKPROFL_UNB) {
        confirmUnblock(tile, proceed);
    } else if (allowMassBuy_ &&
               (isBuyProfile(tile.profile_id) || tile.profile_id == GameServer::ARTKPROFL_SELL)) {
        // Without bulk buying the limit is 1. With it, the free capacity comes first, then the
        // size of an owned stack, then kMostAtOnce: a stack of 7 with no capacity given allows 7,
        // and a catalogue tile allows 99.
        const int most = Magaz::isMagazSlotMassbuy(tile)
                             ? tile.capacity_freespace.value_or(tile.artf ? tile.artf->count : kMostAtOnce)
                             : 1;
        // With no free capacity a catalogue tile gets no question, and the true below still ends
        // the tap. An owned item is asked about even then.
        if (most >= 1 || tile.artf) confirmDeal(tile, most, proceed);
    } else {
        return false;
    }
    return true;
}

void TileActions::act(const MagazSlot& tile) {
    // Closes the confirmation, if there was one, before the caller's hook runs.
    UIDialog::cancelModals();
    const MagazTap tap = describeTap(tile);
    if (onTapBefore_ && !onTapBefore_(tap)) return;

    // The tile is captured by copy and the object by reference count, since the answer may come
    // after the dialog and its tiles are gone.
    const ItemTapOptions options = {.lock_ui = true,
                                    .onOk = [self = Ref<TileActions>(this), tile](const TapResult& result) {
                                        self->onAnswer(tile, result);
                                    }};
    const bool sent = tile.artf ? Core::tapArtifact(tap.artf_idd, tile.artk_cnt, options)
                                : Core::tapArtikul(tap.artk_idd, tile.artk_cnt, options);
    // When nothing was sent, the hook learns only the profile, and neither the locks nor the
    // quests record a tap.
    if (!sent) {
        if (onTapAfter_) onTapAfter_({.profile = tile.profile_id});
        return Magaz::closeMagaz(true);
    }

    const int id = tile.artk->artikul_id;
    if (!tile.artf && tile.profile_id == Constants::ARTKPROF_HACKED) Magaz::hacked_items.erase(id);
    // Counted on sending, not on the answer, and once per tap whatever the quantity.
    PurchaseLocks::noteTap(*tile.artk);
    if (isUseProfile(tile.profile_id)) {
        GameQuests::submitQuestEvent(Value::record({{"artkuse_" + std::to_string(id), 1}}));
    }
    if (onTapAfter_) onTapAfter_(tap);
}

// The dialog is redrawn by the broadcast that follows every answer, a failed one too.
void TileActions::onAnswer(const MagazSlot& tile, const TapResult& result) {
    if (result.failed) return;
    // Only the first new item is followed up. The list may have none, and then the broadcast below
    // goes out with a null item.
    const Value new_id = result.answer["artf_ids"][0];
    const Ref<TArtifact> item = new_id.isNil() ? nullptr : Core::getCurrentUser()->getArtf(new_id.toInt());
    zunMixins::GLOBAL_BROADCAST(
        Constants::EVENTID_ARTKBUY,
        Value::record({{"action_profile", tile.profile_id}, {"artf", item}, {"artk", tile.artk->toValue()}}));

    const MagazAnswer answer =
        item ? MagazAnswer{std::to_string(item->artikul_id), item->artifact_id, tile.profile_id}
             : MagazAnswer{catalogueReference(tile), {}, tile.profile_id};
    // The caller's hook can end the matter here by returning false, which leaves out both the
    // automatic use and the tick.
    if (onTapAfterFin_ && !onTapAfterFin_(answer)) return;

    if (!tile.allow_autouse || !item || !isUsableNow(*item->getArtikul())) return showTick();
    const MagazSlot bought = {{item->getArtikul(), item}, GameServer::ARTKPROFL_USE_ARTF};
    // Run as a preliminary tap, so the use passes the same filter and question as one the player
    // starts.
    zunFunctor::delayCall(kAutouseDelayMs,
                          [self = Ref<TileActions>(this), bought] { self->run(bought, true); });
}

void TileActions::showTick() const {
    zunSoundEffect::soundPlay("sfx_boost");
    // The sound plays even when the dialog has closed; the picture needs the dialog for its place
    // and its layer.
    const Ref<Magaz> dialog = dialog_.lock();
    const auto tick = dialog ? UISprite::wrapAround("confirm_ok", 0, 0, 0.5, 0.5) : nullptr;
    if (!tick) return;
    tick->setScale(kTickStartScale);
    tick->setPosition(dialog->ww() / 2.0, dialog->hh() / 2.0);
    UIDialog::getDialogFg(dialog)->addChild(tick);
    BasicAnims::unchildByPopInto(tick, 0, 0, {.fade_off = 1, .size = kTickEndScale, .time = kTickSeconds});
}

}  // namespace apsis
