// The best clans, four to a page.

#include "core/i18n.h"
#include "core/time_util.h"
#include "game/rooms/artlel_room.h"
#include "game/rooms/buildst_room.h"
#include "game/social/game_ratings.h"
#include "game/social/ratings/rating_frame.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "session/spinner.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"
#include "ui/list.h"

namespace apsis {
namespace {

constexpr double kRereadSeconds = 900;
// Counted from 0 and tested after a line is added, so the list holds at most 52 lines, or 13 pages
// of four.
constexpr std::size_t kLastPosition = 51;
constexpr double kHeadingWidth = 530;
constexpr double kLineWidth = 400;
constexpr Point kLineSize = {440, 60};
constexpr Point kListSize = {500, 250};
constexpr int kLinesOnPage = 4;
constexpr double kLineIndent = 100;
constexpr double kLineGap = 5;

// An answer without a list is kept as an empty one, not as nil. Otherwise `showArtleRating`, which
// loads on nil, would ask again after each such answer.
void keepClans(const Value& answer) {
    GameRatings::tops_clans = answer["clans"].isList() ? answer["clans"] : Value::list();
}

Ref<UISprite> createLine(const Value& meta, std::size_t position) {
    const Value params = ArtlelRoom::forDisplay(meta);
    params.set("place", position + 1);
    const Ref<UISprite> line =
        UIHtmlLabel::create(_l("LABEL.ARTEL_RATING_LINE", params), kLineWidth, {.align = TextAlign::Left});
    line->freezeDimensions(kLineSize.x, kLineSize.y);
    // The owner is looked up at the tap, not when the line is built. If the registry has no such
    // user by then, the dialogs close and no room opens.
    leadAway(line, [owner = meta["owner"].textOr()] {
        if (TUser* user = TUser::reestrGet(owner)) BuildstRoom::openArtel(user, true);
    });
    return line;
}

Ref<UISprite> createList(const Value& clans) {
    ContentList lines;
    for (std::size_t position = 0; position < clans.size(); ++position) {
        const Value meta = ArtlelRoom::getClanMeta(clans[position]["clan_id"].textOr());
        // A skipped clan still uses up its place: if the second cannot be read, the lines are
        // numbered 1, 3, 4.
        if (meta.isNil() || meta["error"].truthy()) continue;
        lines.push_back(createLine(meta, position));
        if (position >= kLastPosition) break;
    }
    const Ref<UIList> list =
        UIList::create(std::move(lines), kListSize.x, kListSize.y,
                       {.items_on_page = kLinesOnPage, .xoff = kLineIndent, .zazor = kLineGap});
    list->addPageButton({.direction = -1, .fracpos = {-0.03, 0.55}, .respic = "page_prev"});
    list->addPageButton({.direction = 1, .fracpos = {1.03, 0.55}, .respic = "page_next"});
    return list;
}

void loadAndShow() {
    const auto finish = [](const Value&) {
        --GameRatings::corprinprogress;
        hideBusySpinner();
    };
    // The order matters: the clans must be kept and the counter lowered before `showArtleRating`,
    // which returns at once while the counter is above 0. A failure runs only `finish`, so the
    // list stays nil and the next opening asks again.
    const auto show = [finish](const Value& answer) {
        keepClans(answer);
        finish(answer);
        GameRatings::showArtleRating(false);
    };
    ++GameRatings::corprinprogress;
    showBusySpinner();
    Core::clanList(show, finish);
}

}  // namespace

void GameRatings::getTopClans(bool forced) {
    // The first two conditions short-circuit, so the 15-minute check runs only for an unforced
    // call with a list already held. The old list stays in use until the answer arrives.
    if (forced || tops_clans.isNil() || zunTimeUtil::spanCheckElapsedSec("tops_clans", kRereadSeconds)) {
        Core::clanList(&keepClans);
    }
}

void GameRatings::showArtleRating(bool) {
    // `corprinprogress` is shared with the corporation rating, so a load of either keeps both from
    // opening.
    if (GameTutorial::isTutorialActive(false) || corprinprogress > 0) return;
    UIDialog::cancelModals();
    if (tops_clans.isNil()) return loadAndShow();

    const Ref<UISprite> dialog = createRatingDialog(
        {UIHtmlLabel::create(_l("LABEL.ARTEL_RATING"), kHeadingWidth), 5, createList(tops_clans)},
        dialog_looks::kLargeBackground);
    showRatingDialog(dialog);
    UIDialogUtil::tagContainer(dialog, "alrates");
}

}  // namespace apsis
