/*
 * Shows the corporations' weekly scores as holders that move between ranked places. The numbers
 * live in process-wide singletons, a record of scores and a sorted list of pairs, and so outlast
 * the sprites. `setScore` updates both, sorts the list, then finds the holders by their container
 * tags and moves them. It therefore also works while no holder is on display. `addTo` builds the
 * places and holders, and each holder reads its first text from the stored scores.
 */
#include "game/city/panels/week_rating.h"

#include <algorithm>

#include "assets/layout.h"
#include "base/number.h"
#include "game/city/corporations.h"
#include "game/city/screen/support.h"
#include "game/social/game_ratings.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr int kCount = Corporations::kCorporationCount;
constexpr char kScoresKey[] = "xscores_raw";
constexpr char kRankingKey[] = "xscores";
constexpr double kLogoScale = 0.77;
constexpr double kLabelWidth = 70;
constexpr double kLabelY = 40;

// Ties the constructor, which registers the tag, to `holderOf`, which looks it up. Indexes count
// from 0 and tags from 1: corporation 0 is "week_corp1".
std::string holderTag(int corporation) {
    return fmt::format("week_corp{}", corporation + 1);
}

// Highest first; a tie keeps the order of the reading before.
void sortByScore(const Value& pairs) {
    Value::List& items = *pairs.mutableItems();
    std::stable_sort(items.begin(), items.end(),
                     [](const Value& a, const Value& b) { return a[1].numberOr(0) > b[1].numberOr(0); });
}

}  // namespace

void WeekRating::ensureScores() {
    // A ranking of full length counts as ready; a missing or partial one is built afresh.
    if (zunMixins::SINGLETONS[kRankingKey].size() == kCount) return;
    const Value scores = zunMixins::SINGLETONS.ensureRecord(kScoresKey);
    const Value pairs = zunMixins::SINGLETONS.ensureList(kRankingKey);
    // Without this, the pairs of a partial list would appear twice.
    pairs.clear();
    for (int index = 0; index < kCount; ++index) {
        // Scores already recorded survive. With 40 for corporation 1 alone, the others get 0 and
        // the order becomes 1, 0, 2.
        const double score = scores[index].numberOr(0);
        scores.set(index, score);
        pairs.push(Value::list({index, score}));
    }
    sortByScore(pairs);
}

Ref<UISprite> WeekRating::addTo(UISprite& layer) {
    const Ref<UISprite> rating = UISprite::create();
    layer.addChildAlignedA(rating, uiLayout().cityrbt_wr_pos);
    for (int index = 0; index < kCount; ++index) {
        const Ref<UISprite> place = UISprite::wrapAround(fmt::format("corpwr_pl{}", index + 1));
        // Without its picture a place is left out together with its holder, which is why
        // `setScore` allows for a null holder.
        if (!place) continue;
        const Placement& at = uiLayout().weekRankPos(index + 1);
        rating->addChildAlignedA(place, at);
        // A holder moves from place to place, and so has to lie above them all.
        rating->setChildIndex(place.get(), 0);
        // A holder begins on the place of its own index; `setScore` is what moves it to its rank.
        rating->addChildAlignedA(make<WeekRating>(index, *place), at);
    }
    return rating;
}

Ref<WeekRating> WeekRating::holderOf(int corporation) {
    return UIDialogUtil::getContainer(holderTag(corporation)).as<WeekRating>();
}

Value WeekRating::scores() {
    return zunMixins::SINGLETONS[kScoresKey];
}

Value WeekRating::ranking() {
    return zunMixins::SINGLETONS[kRankingKey];
}

// With 40 for corporation 1, 25 for 2 and 10 for 0, a new score of 30 for corporation 0 moves its
// holder from place 3 to place 2.
void WeekRating::setScore(int corporation, double score, bool is_home) {
    // Has to come first: the loop below only changes pairs that exist and adds none.
    ensureScores();
    scores().set(corporation, score);
    for (const Value& pair : ranking().items()) {
        if (pair[0].toInt() == corporation) pair.set(1, score);
    }
    sortByScore(ranking());

    int rank = 1;
    for (const Value& pair : ranking().items()) {
        const Placement& at = uiLayout().weekRankPos(rank++);
        const Ref<WeekRating> holder = holderOf(pair[0].toInt());
        if (holder) Ref(holder->parent()).as<UISprite>()->moveChildAlignedA(holder, at);
    }
    if (const Ref<WeekRating> holder = holderOf(corporation)) {
        // Only the scored corporation's highlight is touched; the other holders keep theirs.
        if (holder->corpbg_me_) holder->corpbg_me_->setVisible(is_home);
        holder->showScore(numberToText(score));
    }
}

WeekRating::WeekRating(int corporation, const UISprite& place) {
    freezeDimensions(place.ww(), place.hh());
    UIDialogUtil::tagContainer(this, holderTag(corporation));

    corpbg_me_ = UISprite::wrapAround("corpwr_pl_me");
    if (corpbg_me_) corpbg_me_->setVisible(false);
    addChildAligned(corpbg_me_);

    if (const Ref<UISprite> logo = UISprite::wrapAround(Corporations::corporationLogo(corporation))) {
        logo->setScale(kLogoScale);
        addChildAligned(logo, 0.5, 0.5, 0, -2);
        UIButton::addOnTap(logo, [corporation] { GameRatings::showCorpRating(corporation); },
                           {.useHandCursor = true});
    }

    corp_label_ =
        UIHtmlLabel::glyphLabelCreate(" ", kLabelWidth, {.shadow = 5, .size = "small", .wrap = false});
    showScore(" " + scores()[corporation].textOr());
}

void WeekRating::showScore(const std::string& score) {
    UIHtmlLabel::glyphLabelUpdate(corp_label_, score, true);
    // Aligned anew after the text has changed, so that the score stays centred; the first call
    // also puts the label into the holder.
    addChildAligned(corp_label_, 0.5, 0.5, 0, kLabelY);
}

}  // namespace apsis
