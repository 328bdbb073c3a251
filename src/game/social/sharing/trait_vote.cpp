// After a battle the player says what kind of opponent the other was. The vote goes to that player's board.

#include "audio/sound_effect.h"
#include "core/array_util.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "game/social/chat_presence.h"
#include "game/social/game_ratings.h"
#include "game/social/game_sharing.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/markup.h"
#include "ui/toolkit_settings.h"

namespace apsis {
namespace {

constexpr double kWidth = 500;
constexpr double kPictureSide = 100;
constexpr double kPictureGap = 40;
constexpr double kButtonDrop = 14;
constexpr double kClickGapMs = 500;

// Each vote counts in the statistics, but only an opponent from the player's own host is also sent
// a message.
void vote(const Value& player, const std::string& trait) {
    UIDialog::cancelModals();
    zunSoundEffect::soundPlay(buttonSettings().sound_click, kClickGapMs);
    const std::string host = player["host"].textOr();
    zunMixins::STAT_HIT({.manual = true, .page = "stat/uscore/" + host + "_" + trait});
    if (host != ChatPresence::ownHostId()) return;
    // Three parts joined by bars: the kind of message, the trait and the voter's id. A trait must
    // therefore contain no bar.
    Core::sendFriendMessage(player["ref_id"].textOr(), nullptr, "emo|" + trait + "|" + Core::currentUid());
}

// The picture and the button below it share one handler, so a tap on either is the same vote.
Ref<UISprite> createChoice(const Value& player, const std::string& trait, const std::string& address) {
    const auto choose = [player, trait] { vote(player, trait); };
    const Ref<UISprite> picture = UISprite::create();
    picture->freezeDimensions(kPictureSide, kPictureSide, true);
    picture->loadImage(address, {.fit_size = FITSIZE_ALWAYS, .hh = kPictureSide, .ww = kPictureSide});
    UIButton::addOnTap(picture, choose, {.useHandCursor = true});

    const Ref<UISprite> choice = UISprite::create();
    choice->freezeDimensions(kPictureSide, kPictureSide);
    choice->addChild(picture);
    // The button is centred on the picture's lower edge and pushed down by `kButtonDrop`, beyond
    // the frozen height of the choice. `createChoices` adds the same amount to the grid.
    choice->addChildAligned(UIButton::create(_("LABEL.RATING_USCORE_" + trait), "artkslot_btn",
                                             {.color = "def", .onOk = choose, .size = "small"}),
                            0.5, 1, 0, kButtonDrop);
    return choice;
}

Ref<UISprite> createChoices(const Value& player) {
    // A common prefix, and then each trait's picture.
    const Value pictures = GameDBv3::getUserGameParamA(nullptr, "battle_afpoll_items");
    std::vector<Ref<UISprite>> choices;
    for (const std::string_view trait : GameRatings::kTraits) {
        // Entry 0 is the prefix, so the first trait, with `choices` still empty, takes entry 1,
        // the second entry 2, and so on. The entries must keep the order of `kTraits`, and the
        // address must be built before the choice is added.
        const std::string address = pictures[0].textOr() + pictures[choices.size() + 1].textOr();
        choices.push_back(createChoice(player, std::string(trait), address));
    }
    // Shuffled only now, when each choice already holds its own trait and picture; an earlier
    // shuffle would upset the count that pairs them.
    sharedRandom().shuffle(choices);

    const Ref<UISprite> grid = UISprite::create();
    const FlowResult size =
        UIDialogUtil::distributeItemsFlowly(choices, kWidth, -1, kPictureGap, kPictureGap).value();
    for (const Ref<UISprite>& choice : choices) grid->addChild(choice);
    // Needs the positions that the flow step has just set: the width ends at the right edge of the
    // last choice, and the height leaves room for the buttons that hang below the bottom row.
    grid->freezeDimensions(choices.back()->x() + kPictureSide, size.height + kButtonDrop);
    return grid;
}

}  // namespace

GameSharing::State GameSharing::showAskUserScore(const Value& player, bool forced) {
    // A forced call does not wait for a free moment, while any other reports that it has not
    // started.
    if (!forced && !hasMoment()) return zunLaterEvent::STATE_NOTSTARTED;
    // Both texts come from the other player's record and end up inside markup, so they are
    // neutralized first; otherwise a nick could bring its own tags into the dialog.
    const TextParams opponent = {{"ppic", neutralizePicture(player["ppic"].textOr())},
                                 {"nick", neutralizeMarkup(player["title"].textOr())}};
    const Ref<UISprite> dialog = UIDialog::constructOkDialog(
        {20, UIHtmlLabel::create(_l("LABEL.RATING_USCORE_LINE1", opponent), kWidth), 25,
         createChoices(player), 25, UIHtmlLabel::create(_l("LABEL.RATING_USCORE_LINE2", opponent), kWidth)},
        config_default.dialog_bg_style, {.no_cancel = true});
    UIDialog::addDialogBgTitle(dialog, _l("LABEL.RATING_USCORE_TITLE"));

    UIButton::getLastActiveTapZone();
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
    UIHinting::addDialogDim(dialog);
    zunSoundEffect::soundPlay("sfx_btlstart");
    return zunLaterEvent::STATE_FINISHED;
}

}  // namespace apsis
