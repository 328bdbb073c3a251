// The dialog in which a viewer picks an entrant and a stake, and the checks before the stake is sent.
#include <memory>

#include "core/i18n.h"
#include "core/time_util.h"
#include "game/city/main_city.h"
#include "game/quests/tournament/common.h"
#include "game/social/player_identity.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"
#include "ui/list.h"

namespace apsis {

using namespace tournament;

namespace {

// Stakes allowed on one entrant when the location's record sets no `stakes_max`.
constexpr int kDefaultMaxStakes = 10;
constexpr double kTitleWidth = 600;
// A choice is a label, and this its tap area.
constexpr Point kChoiceSize = {180, 156};
constexpr double kChoiceGap = 10;
// Wide enough for three choices: 3 * 180 + 2 * 10 = 560, within 570.
constexpr Point kListSize = {570, 160};
constexpr Placement kTickPos = {1, 0, -20, 20};
// The entrants and the stakes have a tick each. Separate tags let moveTick find and move one
// without touching the other.
constexpr char kEntrantTickTag[] = "totz_sc_pl";
constexpr char kStakeTickTag[] = "totz_sc_sl";

using SharedChoice = std::shared_ptr<StakeChoice>;

// The old tick is found by its tag and removed, and a new one takes over the tag, so a group never
// shows two.
void moveTick(UISprite& choice, std::string_view tag) {
    UISprite::unchild(UIDialogUtil::getContainer(tag));
    const Ref<UISprite> tick = UISprite::wrapAround("icon_gok");
    choice.addChildAlignedA(tick, kTickPos);
    UIDialogUtil::tagContainer(tick, tag);
}

// Builds one tappable choice. The empty image gives it the full tap area even where the text is
// short. A tap moves the tick of its group and then calls `choose`, which records the value.
Ref<UISprite> createChoice(const std::string& text, const char* tick_tag, std::function<void()> choose) {
    const Ref<UISprite> choice = UISprite::create();
    choice->addChild(UIDialogUtil::constructEmptyImage(kChoiceSize.x, kChoiceSize.y));
    choice->freezeDimensions(kChoiceSize.x, kChoiceSize.y);
    choice->addChildAligned(UIHtmlLabel::create(text, kChoiceSize.x), 0.5, 0, 0, 0, 0.5, 0);
    const auto onTap = [tick_tag, choose = std::move(choose)](UISprite& tapped) {
        moveTick(tapped, tick_tag);
        choose();
    };
    UIButton::addOnTap(choice, std::function<void()>(whileAlive(choice, onTap)), {.useHandCursor = true});
    return choice;
}

// The latest entrant comes first.
Ref<UISprite> createEntrantList(const SharedChoice& choice) {
    // Runs parallel to `labels`: an entrant who is not registered is left out of both, so a
    // position in the list is also an index here. Adding to one without the other would put stakes
    // on the wrong player.
    std::vector<std::string> uids;
    ContentList labels;
    const Value::List entrants = GameTotz::totz_data["players"].items();
    for (auto id = entrants.rbegin(); id != entrants.rend(); ++id) {
        const std::string uid = id->textOr();
        TUser* entrant = TUser::reestrGet(uid);
        if (!entrant) continue;
        const Value params = describeEntrant(*entrant);
        params.set("stackes", stakesOn(uid).size());
        labels.push_back(createChoice(_l("LABEL.MAIN_TOTALIZATORBOJ.PLAYER_INFO", params), kEntrantTickTag,
                                      [choice, uid] { choice->player = uid; }));
        uids.push_back(uid);
    }
    // The first entrant shown is the fallback, so pressing OK without a tap still has someone to
    // stake on.
    if (!uids.empty()) choice->player_possible = uids.front();

    const Ref<UIList> list =
        UIList::create(labels, kListSize.x, kListSize.y,
                       {.animation_type = UIList::kSlide, .fit_center = true, .zazor = kChoiceGap});
    list->addPageButton({.direction = -1, .fracpos = {-0.04, 0.5}, .respic = "page_prev"});
    list->addPageButton({.direction = 1, .fracpos = {1.04, 0.5}, .respic = "page_next"});
    // Scrolling moves the fallback along: at offset 2 it becomes `uids[2]`. An entrant who was
    // tapped is kept in `player` and is not affected. An offset past the end leaves the fallback
    // as it was.
    list->onAfterChangeOffset = [choice, uids](int, UIList& moved) {
        const auto first = static_cast<std::size_t>(moved.items_offset);
        if (first < uids.size()) choice->player_possible = uids[first];
    };
    return list;
}

Ref<UISprite> createStakeRow(int location, const SharedChoice& choice) {
    const Ref<UISprite> row = UISprite::create();
    ContentList labels;
    for (const Value& item : Location::records()[location]["stackes"].items()) {
        const int id = item.toInt();
        const Ref<UISprite> label =
            createChoice(_l("LABEL.MAIN_TOTALIZATORBOJ.STAKE_INFO", {{"artk_id", id}}), kStakeTickTag,
                         [choice, id] { choice->stake = id; });
        // The first stake is chosen from the start, and its tick and the stored value are set
        // together so that they agree. If the location lists no stakes, `stake` stays unset and
        // objectionTo reports it.
        if (labels.empty()) {
            moveTick(*label, kStakeTickTag);
            choice->stake = id;
        }
        labels.push_back(label);
        row->addChild(label);
    }
    // The row takes its size from the box of the spaced labels, so this comes after the last label
    // is added.
    const Rect box = UIDialogUtil::distributeItemsHorizontally(labels, kChoiceGap);
    row->freezeDimensions(box.width, box.height);
    return row;
}

// Needs a pool that has been read: without one nothing happens, and with no entrants the player is
// told so. Both checks come before the open dialogs are closed, so a refusal leaves those in
// place.
void showStakeDialog(int location) {
    if (GameTotz::totz_data.isNil()) return;
    if (GameTotz::totz_data["players"].empty()) {
        zunMixins::ALERT(_l("LABEL.MAIN_TOTALIZATORBOJ.NOPLAYERS"));
        return;
    }
    UIDialog::cancelModals();

    // Shared by the tap handlers, the list's scroll handler and the OK button, all of which
    // outlive this function. OK copies it only when pressed, and so gets the latest choice.
    const SharedChoice choice = std::make_shared<StakeChoice>();
    const std::string title = _l("BUTTON.MAIN_TOTALIZATORBOJ.CHOICE2");
    const Ref<UISprite> dialog = UIDialog::constructOkDialog(
        {UIHtmlLabel::create(_l("LABEL.MAIN_TOTALIZATORBOJ.PLAYERS_TITLE"), kTitleWidth),
         createEntrantList(choice),
         UIHtmlLabel::create(_l("LABEL.MAIN_TOTALIZATORBOJ.STACKES_TITLE"), kTitleWidth),
         createStakeRow(location, choice)},
        dialog_looks::kTallBackground,
        {.action_ok = [location, choice] { GameTotz::startBattleTotz_chooseStacke(location, *choice); },
         .label_ok = title,
         .no_cancel = true});
    UIDialog::addDialogBgTitle(dialog, title);
    if (!UIDialog::parts(dialog).cancel_button) UIDialog::addDialogBgCloseButton(dialog);
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
}

// The key of the reason, or null when the stake may be placed.
const char* objectionTo(int location, const std::string& entrant, const std::optional<int>& stake) {
    // The entrant is checked first, because the count of stakes is looked up by the entrant's id.
    if (entrant.empty()) return "LABEL.MAIN_TOTALIZATORBOJ.SELECT_PLAYER";
    // With a limit of 10, an entrant with 9 stakes can take one more, and one with 10 is refused.
    // The count comes from the last read of the pool.
    if (static_cast<int>(stakesOn(entrant).size()) >=
        Location::records()[location]["stakes_max"].intOr(kDefaultMaxStakes))
        return "LABEL.MAIN_TOTALIZATORBOJ.PLAYER_TOOMANYSTK";
    return stake ? nullptr : "LABEL.MAIN_TOTALIZATORBOJ.SELECT_STAKE";
}

void onStaked(int location, const std::string& uid) {
    // Looked up again by id, so that no pointer to the user has to be held while the request runs.
    // If the entrant is not found, the chat message is left out but the dialog still reopens.
    TUser* entrant = TUser::reestrGet(uid);
    if (zunTimeUtil::spanCheckElapsedSec("totz_chat_v", kChatGapSec) && entrant) {
        const std::string nick = neutralizeMacros(PlayerIdentity::getUserWarNick(entrant));
        announce("CHAT.TOTZ.NEW_STAKE", Value::record({{"on_nick", nick}}), "sys info btl[def]", location);
    }
    reopenBettingDialog();
}

}  // namespace

// Serves both steps of staking. Without `overloads` it opens the dialog; the dialog's OK button
// calls it again with the choice, which is then checked and sent.
void GameTotz::startBattleTotz_chooseStacke(int buria_loc, const std::optional<StakeChoice>& overloads) {
    const Ref<MainCity> city = MainCity::onStage();
    if (!city || !city->isUserHome) return;
    if (!overloads) return showStakeDialog(buria_loc);

    // A tapped entrant wins over the one that the list is scrolled to.
    const std::string entrant = overloads->player.empty() ? overloads->player_possible : overloads->player;
    if (const char* objection = objectionTo(buria_loc, entrant, overloads->stake)) {
        zunMixins::ALERT(_l(objection));
        return;
    }
    // `stake` can be dereferenced here because objectionTo returns a reason whenever it is unset.
    // The callback takes its own copy of the entrant's id, as it runs after this function has
    // returned.
    totalizatorAddViewer(buria_loc, entrant, *overloads->stake,
                         [buria_loc, entrant] { onStaked(buria_loc, entrant); });
}

}  // namespace apsis
