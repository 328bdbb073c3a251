#include "game/city/panels/week_rating.h"

#include <algorithm>
#include <array>
#include <numeric>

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
constexpr double kLogoScale = 0.77;
constexpr double kLabelWidth = 70;
constexpr double kLabelY = 40;

std::string holderTag(int corporation) {
    return fmt::format("week_corp{}", corporation + 1);
}

std::array<int, kCount> rankByScore(const Value& scores) {
    std::array<int, kCount> ranking;
    std::iota(ranking.begin(), ranking.end(), 0);
    std::stable_sort(ranking.begin(), ranking.end(),
                     [&](int a, int b) { return scores[a].numberOr(0) > scores[b].numberOr(0); });
    return ranking;
}

}  // namespace

Ref<UISprite> WeekRating::addTo(UISprite& layer) {
    const Ref<UISprite> rating = UISprite::create();
    layer.addChildAlignedA(rating, uiLayout().cityrbt_wr_pos);
    for (int index = 0; index < kCount; ++index) {
        const Ref<UISprite> place = UISprite::wrapAround(fmt::format("corpwr_pl{}", index + 1));
        if (!place) continue;
        const Placement& at = uiLayout().weekRankPos(index + 1);
        rating->addChildAlignedA(place, at);
        // A holder moves from place to place, and so has to lie above them all.
        rating->setChildIndex(place.get(), 0);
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

void WeekRating::setScore(int corporation, double score, bool is_home) {
    const Value xscores = zunMixins::SINGLETONS.ensureRecord(kScoresKey);
    for (int index = 0; index < kCount; ++index)
        xscores.set(index, index == corporation ? score : xscores[index].numberOr(0));

    int rank = 1;
    for (const int ranked : rankByScore(xscores)) {
        const Placement& at = uiLayout().weekRankPos(rank++);
        const Ref<WeekRating> holder = holderOf(ranked);
        if (holder) Ref(holder->parent()).as<UISprite>()->moveChildAlignedA(holder, at);
    }
    if (const Ref<WeekRating> holder = holderOf(corporation)) {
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
    addChildAligned(corp_label_, 0.5, 0.5, 0, kLabelY);
}

}  // namespace apsis
