/*
 * Shows the collections one page at a time and trades a full set of parts for its prize. A tab or
 * page button changes current_collection through show; updateView clamps it, marks the tab and
 * rebuilds the page if the index is new or a redraw is forced. Changes to the player's items or
 * properties arrive as forced redraws. collectCollection checks the parts, pays through
 * payByRequirement and holds is_assembling_ until the answer, after which the page is rebuilt. A
 * visitor sees the pages without the button to assemble.
 */
#include "game/rooms/mstrs_room.h"

#include <algorithm>
#include <set>

#include "assets/layout.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/city/room.h"
#include "game/rooms/common/looks.h"
#include "game/widgets/artk_icon.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/game_anims.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kStep = 115;  // Of tabs and of part slots.
constexpr Point kTabShift = {0, 16};
constexpr double kMarkerScale = 0.5;
constexpr double kSlotScale = 0.88;
constexpr double kSlotsRise = 14;
constexpr double kDimmed = 0.3;
constexpr double kTextWidth = 520;
constexpr Placement kOwnedPlace = {1, 1, -12, -8, 1, 1};
constexpr Placement kAdvicePlace = {0.5, 1, 0, -95, 0.5, 0};
constexpr double kPrizeIconY = 70;
constexpr double kPrizeTextY = 185;
constexpr int kMostMissingShown = 10;

// A part is a pair of artikul id and needed count. With 5 needed and 3 owned the slot shows both
// numbers and is dimmed; with none owned the label is left out.
Ref<UISprite> createPartSlot(const TUser& user, const Value& part) {
    const int id = part[0].toInt();
    const int needed = part[1].toInt();
    const Ref<UISprite> slot = ArtkIcon::constructArtkIcon(id, {.check_requirements = false,
                                                                .icon_offset = IconOffset{0, 12, 0.85},
                                                                .show_button = "",
                                                                .show_count = needed,
                                                                .show_price = false});
    const int owned = user.getArtfCountByArtkId(id);
    if (owned > 0) {
        slot->addChildAlignedA(UIHtmlLabel::create(_l("LABEL.MSTRS.ELEMINF", {{"elemc", owned}}), slot->ww(),
                                                   {.align = TextAlign::Right, .shadow = 2, .size = "small"}),
                               kOwnedPlace);
    }
    if (owned < needed) slot->setAlpha(kDimmed);
    slot->setScale(kSlotScale);
    return slot;
}

Ref<UISprite> createPrizePanel(const TArtikul& prize, const Value& texts) {
    const auto label = [&](std::string_view key) {
        return UIHtmlLabel::create(_l(key, texts), FramedRoom::kBayWidth, {.size = "small"});
    };
    const Ref<UISprite> icon = ArtkIcon::constructArtkImage(prize);
    // The prize stays dim until the collection has been assembled once.
    if (texts["done_cnt"].toInt() == 0) icon->setAlpha(kDimmed);

    const auto panel = UISprite::create();
    panel->freezeDimensions(FramedRoom::kBayWidth, FramedRoom::kContentSize.y);
    panel->addChildAligned(label("LABEL.MSTRS.LEFTINF"), 0.5, 0, 0, 0, 0.5, 0);
    panel->addChildAligned(icon, 0.5, 0, 0, kPrizeIconY, 0.5, 0);
    panel->addChildAligned(label("LABEL.MSTRS.LEFBINF"), 0.5, 0, 0, kPrizeTextY, 0.5, 0);
    return panel;
}

void showMissing(const RequirementStatus& status) {
    // Buildings come first: missing materials are listed only when no building is lacking.
    const bool lacks_buildings = !status.faillist_buildings.empty();
    std::vector<ArtkIconEntry> missing;
    for (const Requirement& each : lacks_buildings ? status.faillist_buildings : status.faillist_materials) {
        missing.push_back({.artk = each.artk, .count = each.count});
    }
    UIDialog::showAlert(
        _l(lacks_buildings ? "LABEL.STROY_BUILD_REQ_NOTMET_BUILD" : "LABEL.MSTRS.REQ_NOTMET_MAT"),
        {.footer_img = ArtkIcon::constructArtkIcons(
             missing, {.max_visible = kMostMissingShown, .show_hint = !lacks_buildings}),
         .text_ww = room_looks::kNoticeWidth});
}

// Plays in an overlay layer instead of the room, so it does not need the workshop to be still
// open. The prize must not be null.
void celebrate(const Collection& collection) {
    std::vector<int> parts;
    for (const Value& part : collection.required_parts.items()) parts.push_back(part[0].toInt());
    Collections::animateWin(zunStateMan::overlayLayer(Constants::UISTATE_USERINFO),
                            collection.prize->artikul_id, parts);
}

}  // namespace

bool MstrsRoom::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params) {
    return controlRoom<MstrsRoom>(phase, state, params, {.assets = &stateAssetsList, .indicator = "mstrst"});
}

// getReadyCollection gives -1 when nothing is on offer, which std::max turns into the first page.
// An index past the end is caught by the clamp in updateView.
MstrsRoom::MstrsRoom(const TransitionParams& params)
    : FramedRoom(params, {.help_page = "Reserchcenter", .title_key = "TITLE.UPPERP.MASTERSK"}),
      current_collection(std::max(getReadyCollection(currentUser).index, 0)),
      collections_(listCollections(currentUser)) {
    const auto leave = [user = currentUser] {
        zunStateMan::startTransition(Constants::UISTATE_MAINBUILDST, {.user = user}, true);
    };
    addCloseButton("LABEL.RETURN_HOME", leave)->makeEscButton();
    // Without collections there is nothing to page through, and updateView returns before it
    // indexes the empty list.
    if (!collections_.empty()) {
        addSectionTabs();
        addPageButton("page_next", uiLayout().trofy_btr_cpos, 1);
        addPageButton("page_prev", uiLayout().trofy_ltr_cpos, -1);
    }
    redrawOn(IConstants::EVNT_USER_ARTFCHANGED);
    redrawOn(IConstants::EVNT_USER_PROPSCHANGED);
    startRoomTimer("MstrsRoom_onTimer");
    updateView(true);
    greet("show/mstrs/open", "Reserchcenter");
}

void MstrsRoom::addSectionTabs() {
    std::set<std::string> titles;
    Point offset = uiLayout().trofy_mnlayr_tabpos + kTabShift;
    for (int index = 0; index < std::ssize(collections_); ++index) {
        const std::string& title = collections_[index].title;
        // Collections of one title have to stand together in the list, because a tab is made only
        // for the first: titles A, A, B give tabs at 0 and 2, and another A after B would light
        // B's tab.
        if (!titles.insert(title).second) continue;
        const auto open = whileAlive(this, [index](MstrsRoom& room) { room.show(index); });
        const auto tab =
            UIButton::create(title, "artkslot_tab", {.bg_scaleY = -1, .onOk = open, .size = "small"});
        zmod_fg->addChildAlignedA(tab, uiLayout().trofy_mnlayr_cpos, offset.x, offset.y);
        offset.x += kStep;

        const auto marker = UISprite::wrapAroundSprite(UISprite::wrapAround("dot_active"));
        marker->setScale(kMarkerScale);
        tab->addChildAligned(marker, 0.5, 0);
        section_tabs_.push_back({index, marker});
    }
}

void MstrsRoom::addPageButton(std::string_view style, const Placement& at, int step) {
    const auto turn =
        whileAlive(this, [step](MstrsRoom& room) { room.show(room.current_collection + step); });
    addToWell(UIButton::create({}, style, {.onOk = turn}), at);
}

// Does not check the index, so the page buttons can pass one step too far; updateView brings it
// back into range.
void MstrsRoom::show(int index) {
    current_collection = index;
    updateView();
}

void MstrsRoom::updateView(bool reset) {
    if (collections_.empty()) return;
    // With 4 collections, a step on from index 3 gives 4 and is clamped to 3, so the check below
    // finds the page already shown.
    current_collection = std::clamp(current_collection, 0, static_cast<int>(collections_.size()) - 1);
    markSection();
    if (!reset && shown_collection_ == current_collection) return;
    shown_collection_ = current_collection;
    buildPage(collections_[current_collection]);
}

void MstrsRoom::markSection() {
    int next_start = static_cast<int>(collections_.size());
    // Walks backwards so that each section ends where the one after it begins. With 7 collections
    // and sections starting at 0, 3 and 5, index 4 misses 5 to 6 and falls in 3 to 4.
    for (auto section = section_tabs_.rbegin(); section != section_tabs_.rend(); ++section) {
        section->btativ->setVisible(current_collection >= section->collindex &&
                                    current_collection < next_start);
        next_start = section->collindex;
    }
}

void MstrsRoom::buildPage(const Collection& collection) {
    const Value texts = Value::record({{"title", collection.title},
                                       {"collnum", current_collection + 1},
                                       {"colltotal", collections_.size()},
                                       {"prize_idd", collection.prize_idd},
                                       {"prize_title", collection.prize->title},
                                       {"prize_desc", collection.prize->description},
                                       {"done_cnt", timesAssembled(currentUser, collection)}});
    // The new layer is in place before the old one is taken off. The parts, texts and button hang
    // from it, so one removal clears them.
    unchild(std::exchange(trof_layer_, addContentLayer()));
    const Value::List& parts = collection.required_parts.items();
    // Centres the row on the middle: 3 parts lie at -115, 0 and 115, and 2 parts at -57.5 and
    // 57.5.
    double x = -kStep * (std::ssize(parts) - 1) / 2;
    for (const Value& part : parts) {
        trof_layer_->addChildAligned(createPartSlot(*currentUser, part), 0.5, 0.5, x, -kSlotsRise);
        x += kStep;
    }
    trof_layer_->addChildAligned(
        UIHtmlLabel::glyphLabelCreate(_l("LABEL.MSTRS.TOPINF", texts), kTextWidth, {.size = "big"}), 0.5, 0,
        0, 0, 0.5, 0);
    trof_layer_->addChildAlignedA(UIHtmlLabel::create(_l("LABEL.MSTRS.BTMINF", texts), kTextWidth),
                                  kAdvicePlace);
    if (isUserHome) {
        const auto assemble = whileAlive(this, [](MstrsRoom& room) { room.collectCollection(); });
        trof_layer_->addChildAligned(UIButton::create(_l("LABEL.MSTRS.ASSEMBLE"), "def", {.onOk = assemble}),
                                     0.5, 1, 0, -10);
    }

    unchild(std::exchange(content2_, createPrizePanel(*collection.prize, texts)));
    addToBay(content2_);
}

void MstrsRoom::collectCollection(const std::optional<Collection>& collection_defn) {
    if (!isUserHome || (!collection_defn && collections_.empty())) return;
    if (is_assembling_) return GameAnims::animateSkipFromLastButton();
    // Copied, because the callbacks below may run after this method has returned.
    const Collection collection = collection_defn ? *collection_defn : collections_[shown_collection_];
    const RequirementStatus status = getRequirementListStatus(collection.required_parts, currentUser);
    if (!status.valid) return showMissing(status);

    // Touches the room, so it is tied to its lifetime. Success and failure both end here, since
    // either must clear the flag before the button works again.
    const auto finish = whileAlive(this, [](MstrsRoom& room) {
        room.is_assembling_ = false;
        room.updateView(true);
    });
    // Holds the user and the collection but not the room itself: a prize that arrives after the
    // player has left is still counted and celebrated.
    const auto onOk = [user = currentUser, collection, finish] {
        // Counted before finish redraws the page, which reads the number through timesAssembled.
        countAssembly(user, collection);
        celebrate(collection);
        finish();
    };
    // With nothing sent the result is false, and the button stays usable.
    is_assembling_ = payByRequirement(currentUser, collection.prize_idd, collection.required_parts,
                                      Constants::EVNT_COLLECTDON, {.onFailed = finish, .onOk = onOk});
}

}  // namespace apsis
