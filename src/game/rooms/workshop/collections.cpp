/*
 * Turns the collection definitions in the game parameters into checked records, picks the one
 * worth showing next, and pays for an assembly with materials and a prize tap. The choice of a
 * ready collection rests on the same filtered list that callers get, so its index counts only the
 * entries that passed the catalogue check. Payment leaves the assembly count untouched: recording
 * it is a separate call.
 */
#include "game/rooms/collections.h"

#include <algorithm>
#include <set>

#include "audio/sound_effect.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/shop/menu_bank.h"
#include "game/social/game_sharing.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/spinner.h"

namespace apsis {
namespace {

constexpr char kAssembledProp[] = "cols";
constexpr double kShareDelayMs = 2500;

// An empty list of parts passes, since all_of holds for it; the prize must exist in any case.
bool isInCatalogue(const Collection& collection) {
    const Value::List& parts = collection.required_parts.items();
    return collection.prize && std::all_of(parts.begin(), parts.end(), [](const Value& part) {
               return TArtikul::artReestrGet(part[0].toInt()) != nullptr;
           });
}

// Spreads the count over the user's stacks in order: 5 from stacks of 3 and 4 sends taps of 3 and
// 2. It does not report a remainder, so the caller must have checked the requirement first.
void consume(const TUser& user, const Requirement& material) {
    int left = material.count;
    for (const Ref<TArtifact>& stack : user.getArtfsByArtkId(material.artk->artikul_id)) {
        const int count = std::min(left, stack->count);
        if (count <= 0) continue;
        Core::tapArtifact(fmt::format("{}|{}", stack->artifact_id, GameServer::ARTKPROFL_DEL_ARTF), count);
        left -= count;
    }
}

void announce(const std::string& artk_idd, const std::string& share_event) {
    if (share_event.empty()) return zunSoundEffect::soundPlay("sfx_fanfare");
    const Value params =
        Value::record({{"artk_title", TArtikul::getArtikulByIdd(artk_idd)->title}, {"artk_idd", artk_idd}});
    // Captures copies, because both arguments may be gone when the delay ends.
    zunFunctor::delayCall(kShareDelayMs, [=] { GameSharing::queueGameEvent(share_event, params); });
}

}  // namespace

std::vector<Collection> Collections::listCollections(const TUser* user) {
    // Outlives the call, so a broken definition is logged once per prize reference and not at each
    // listing.
    static std::set<std::string> warned;
    std::vector<Collection> collections;
    for (const Value& definition : GameDBv3::getUserGameParamA(user, "_collections").items()) {
        const std::string prize_idd = definition["prize"][0].textOr();
        Collection collection = {.title = definition["title"].textOr(),
                                 .prize_idd = prize_idd,
                                 .prize = TArtikul::getArtikulByIdd(prize_idd),
                                 .required_parts = definition["required_parts"]};
        if (isInCatalogue(collection)) {
            collections.push_back(std::move(collection));
        } else if (warned.insert(prize_idd).second) {
            zunMixins::WARN("MstrsRoom: a collection names an unknown item", definition);
        }
    }
    return collections;
}

int Collections::timesAssembled(const TUser* user, const Collection& collection) {
    return GameDBv3::getUserSrvPropO(user, kAssembledProp)[collection.prize_idd].intOr(0);
}

void Collections::countAssembly(TUser* user, const Collection& collection) {
    // The default record gives the first assembly something to write into.
    const Value assembled = GameDBv3::getUserSrvPropO(user, kAssembledProp, Value::record());
    assembled.set(collection.prize_idd, timesAssembled(user, collection) + 1);
    GameDBv3::setUserSrvProp(user, kAssembledProp, assembled);
}

// Counts the met requirements and keeps the collection with the most. With 2, 3 and 3 met and none
// complete, index 1 wins, since a tie keeps the earlier one. One with nothing met is not chosen,
// and the search ends at the first complete pick.
ReadyCollection Collections::getReadyCollection(const TUser* user) {
    const std::vector<Collection> collections = listCollections(user);
    ReadyCollection ready;
    std::size_t most_met = 0;
    for (int index = 0; index < std::ssize(collections) && !ready.complete; ++index) {
        if (timesAssembled(user, collections[index]) > 0) continue;
        const RequirementStatus status = getRequirementListStatus(collections[index].required_parts, user);
        if (status.oklist.size() <= most_met) continue;
        most_met = status.oklist.size();
        ready = {index, status.valid};
    }
    return ready;
}

bool Collections::payByRequirement(TUser* user, const std::string& artk_idd, const Value& req_list,
                                   const std::string& share_event, AssemblyOptions overloads) {
    user = GameDBv3::userOrCurrent(user);
    const RequirementStatus status = getRequirementListStatus(req_list, user);
    if (!status.valid) return false;
    // Must precede the material taps, so that a shortage of money costs no materials.
    if (ItemTapOptions shortage; GameServer::artkPrepareTapBalance(artk_idd, 1, &shortage) != TapCheck::Ok) {
        MenuBank::openBankOnTapError(shortage);
        return false;
    }

    // Holds its own copies, since the answer can come after this method has returned. The caller's
    // report runs before the spinner goes; only success is announced.
    const auto onAnswer = [artk_idd, share_event, overloads = std::move(overloads)](const TapResult& result) {
        if (const auto& report = result.failed ? overloads.onFailed : overloads.onOk) report();
        hideBusySpinner();
        if (!result.failed) announce(artk_idd, share_event);
    };
    showBusySpinner();
    Core::sendUpdateFences(true);
    for (const Requirement& material : status.oklist_materials) consume(*user, material);
    // The balance was checked above. Only this tap carries the answer handler, so the prize's
    // result decides between onOk and onFailed.
    Core::tapArtikul(artk_idd, 1, {.onOk = onAnswer, .skip_balance_check = true});
    Core::sendUpdateFences(false);
    // True means that the taps were issued, not that the server accepted them.
    return true;
}

}  // namespace apsis
