// The three who have brought a corporation the most crystals today.

#include <algorithm>

#include "core/i18n.h"
#include "core/string_util.h"
#include "data/game_db.h"
#include "game/city/corporations.h"
#include "game/social/game_ratings.h"
#include "game/social/player_identity.h"
#include "game/social/ratings/rating_frame.h"
#include "game/social/u_friends.h"
#include "game/widgets/game_tutorial.h"
#include "game/widgets/game_wiki.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"
#include "ui/markup.h"

namespace apsis {
namespace {

constexpr const char* kLoadingTag = "rate_loading";
constexpr int kLeaders = 3;
constexpr double kInfoWidth = 550;
constexpr double kHelpButtonX = 570;
constexpr double kLoadingWidth = 300;
constexpr double kLineWidth = 400;
constexpr Point kLabelBesidePicture = {90, 10};
constexpr double kLineGap = 10;
constexpr double kPageButtonX = 300;
constexpr double kListDrop = 10;

// Corporations count from 0 in the code and from 1 in texts and help pages: corporation 0 uses
// "LABEL.CORPNAME1" and "business-corp1".
Ref<UISprite> createInfoLine(int corporation) {
    const std::string number = std::to_string(corporation + 1);
    // The null user makes "ombrium_today" the current player's own amount, whichever corporation
    // is shown.
    const TextParams params = {{"corp_refpic", Corporations::smallCorporationLogo(corporation)},
                               {"ombrium_today", GameDBv3::getUserDailyProp(nullptr, "ombrium").numberOr(0)},
                               {"corp_name", _lh("LABEL.CORPNAME" + number)},
                               {"corp_id", corporation + 1}};
    const bool is_own = corporation == Corporations::homeCorporation();
    const Ref<UISprite> info = UIHtmlLabel::create(
        is_own ? _l("LABEL.CORP_RATING_MINE", params) : _lh("LABEL.CORP_RATING_OTHER", params), kInfoWidth,
        {.align = TextAlign::Left});
    // The size is fixed at the text's own before the help button is added at 570, past the 550 the
    // text may take.
    info->freezeDimensions(info->ww(), info->hh());
    const auto help = [number] { GameWiki::ShowWikiHelp("business-corp" + number); };
    info->addChildAligned(UIButton::create({}, "btmini_help", {.onOk = help}), 0, 0.5, kHelpButtonX);
    return info;
}

// The fields of an entry are packed in one string as <name='value'>, so "<score='12'>" yields 12
// for "score". Without a score the entry's "val" is shown. The title, value and picture come from
// outside and are neutralized before they reach the label or the portrait.
Ref<UISprite> createLine(const Value& entry) {
    const auto field = [tags = entry["anystr"].textOr()](const std::string& name) {
        return zunStringUtil::between(tags, "<" + name + "='", "'>");
    };
    const std::string score = field("score");
    const Ref<UISprite> label =
        UIHtmlLabel::create(_l("LABEL.CORP_RATING_LINE",
                               {{"title", neutralizeMarkup(field("title"))},
                                {"value", neutralizeMarkup(score.empty() ? entry["val"].textOr() : score)}}),
                            kLineWidth, {.align = TextAlign::Left});
    label->setPosition(kLabelBesidePicture);
    leadAway(label, [uid = field("uid")] { UFriends::visitFriendWithLoad(uid); });

    const Ref<UISprite> line = UISprite::create();
    line->addChild(UIHtmlTraits::getUserImg(neutralizePicture(field("src"))));
    line->addChild(label);
    return line;
}

// `step` is -1 or 1 and sets both the target and the side: -1 puts the button at -300 and leads to
// the corporation before.
void addPageButton(UISprite& content, const char* style, int corporation, int step) {
    const auto turn = [next = corporation + step] {
        // At either end the tap does nothing. Without the lower bound, -1 would reach
        // `showCorpRating` and be taken as a request for the home corporation.
        if (next >= 0 && next < Corporations::kCorporationCount) GameRatings::showCorpRating(next);
    };
    const Ref<UIButton> button = UIButton::create({}, style, {.onOk = turn});
    button->actzoneAware = false;
    content.addChildAligned(button, 0.5, 0.5, step * kPageButtonX, kListDrop);
}

void showLadder(UISprite& content, int corporation, const Value& entries) {
    // The loading text goes first, even when there are no entries and nothing takes its place.
    UIDialogUtil::closeContainerByTag(kLoadingTag);
    if (entries.empty()) return;

    const Ref<UISprite> block = UISprite::create();
    std::vector<Ref<UISprite>> lines;
    // Entries are shown in the order received, up to three, and the first one without "anystr"
    // ends the ladder.
    for (int i = 0; i < kLeaders && !entries[i]["anystr"].textOr().empty(); ++i) {
        lines.push_back(createLine(entries[i]));
        block->addChild(lines.back());
    }
    UIDialogUtil::distributeItemsVertically(lines, kLineGap);
    content.addChildAligned(block, 0.5, 0.5, 0, kListDrop);
    addPageButton(content, "page_prev", corporation, -1);
    addPageButton(content, "page_next", corporation, 1);
}

}  // namespace

void GameRatings::showCorpRating(int corp_num) {
    if (GameTutorial::isTutorialActive(false) || corprinprogress > 0) return;
    // Any negative number, `kOwnCorporation` being meant for this, selects the home corporation. A
    // player who has none, with a negative home, gets corporation 0.
    if (corp_num < 0) corp_num = std::max(0, Corporations::homeCorporation());
    UIDialog::cancelModals();

    const Ref<UISprite> loading = UIHtmlLabel::create(_l("LABEL.RATING_IN_LOAD"), kLoadingWidth);
    // The tag is how `showLadder` finds this text again when the answer arrives.
    UIDialogUtil::tagContainer(loading, kLoadingTag);
    const Ref<UISprite> dialog =
        createRatingDialog({10, createInfoLine(corp_num), 100, loading}, dialog_looks::kLargeBackground);
    showRatingDialog(dialog);

    // Raised before the request, so the counter is right even if the answer comes within the call.
    // Until then neither this rating nor the clans' can be opened.
    ++corprinprogress;
    // A failure has no entries, and so ends the wait like an empty ladder.
    const auto onAnswer = [corp_num, content = Weak(UIDialog::getDialogFg(dialog))](const Value& answer) {
        // Lowered before the dialog is looked for, since the player may have closed it while
        // waiting; otherwise the ratings would stay blocked. The weak reference lets a closed
        // dialog go and drops its late answer.
        --corprinprogress;
        if (const Ref<UISprite> shown = content.lock()) showLadder(*shown, corp_num, answer["data"]);
    };
    Core::getLadder("corp" + std::to_string(corp_num + 1), onAnswer, onAnswer);
}

}  // namespace apsis
