/*
 * Shows one section of the story's pictures at a time as a paged list, and opens a tapped picture
 * large above the room. The story index gives the names of a section and the address behind each
 * name, and the references used by talks decide which cells are open. A section button goes
 * through updateView, which drops the old list and has addList build the new one with its page
 * callbacks. Those callbacks unload pictures before a page change and renew the counter after it.
 * The addresses of cells and of full views collect in one list, which is what page changes and
 * leaving unload.
 */
#include "game/station/vntrof_room.h"

#include <array>

#include "anim/basic_anims.h"
#include "assets/asset_man.h"
#include "assets/layout.h"
#include "core/array_util.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/city/room.h"
#include "game/quests/game_quests.h"
#include "game/rooms/buildst_room.h"
#include "game/social/menu_chat.h"
#include "game/social/u_friends.h"
#include "game/story/comix_toc.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/list.h"

namespace apsis {
namespace {

// The index_key does double duty: it finds the section's names in the story index, and it is what
// updateView remembers as the active section.
struct Section {
    const char* index_key;
    const char* title_key;
};

// The order is that of the buttons from left to right, and the first entry is the section shown on
// opening.
constexpr std::array<Section, 3> kSections = {{
    {"arts_bg", "LABEL.STORYLINE.TROF_BG"},
    {"arts_cg", "LABEL.STORYLINE.TROF_CG"},
    {"arts_creds", "LABEL.STORYLINE.TROF_CREDS"},
}};

// Stands in front of a name whose picture is open from the start.
constexpr char kAlwaysOpenMark = '!';
constexpr int kCellsPerPage = 6;
// The width takes three cells with half a cell to spare for the gaps, and the height takes two
// rows, so a page of kCellsPerPage fits as 3 by 2.
constexpr Point kListSizeInCells = {3.5, 2};
constexpr double kCellGap = 5;
// The buttons start one step left of the middle, so three of them land at -300, 0 and 300. A
// fourth section would put the row off centre.
constexpr double kSectionButtonStep = 300;
constexpr double kPingTickMs = 100;

constexpr double kPlaceholderScale = 0.5;
// From the top of the list.
constexpr double kCounterY = -45;
constexpr double kCounterWidth = 200;
constexpr double kSectionButtonsGap = 40;
// Of the room's size and place.
constexpr Point kFullViewSize = {0.9, 0.7};
constexpr Point kFullViewClosePos = {0.85, 0.15};

double sectionButtonsY() {
    return kListSizeInCells.y * uiLayout().vntrofs_cwh.y + kSectionButtonsGap;
}

Ref<UISprite> createCell() {
    auto cell = UISprite::create();
    cell->freezeDimensions(uiLayout().vntrofs_cwh.x, uiLayout().vntrofs_cwh.y);
    UIDialogUtil::markSprite(cell);
    return cell;
}

// The cell keeps its full size even if the placeholder picture cannot be had, so the grid does not
// shift.
Ref<UISprite> createClosedCell() {
    auto cell = createCell();
    if (const auto placeholder = UISprite::wrapAround("amust_error")) {
        placeholder->setScale(kPlaceholderScale);
        cell->addChildAligned(placeholder);
    }
    return cell;
}

}  // namespace

std::vector<std::string> VntrofRoom::stateAssetsList(TransitionParams& transition_params) {
    return nothingToPreload(transition_params);
}

bool VntrofRoom::stateController(zunStateMan::Phase phase, zunStateMan& state_man,
                                 TransitionParams& transition_params) {
    return controlRoom<VntrofRoom>(phase, state_man, transition_params, {.assets = &stateAssetsList});
}

VntrofRoom::VntrofRoom(const TransitionParams& params) : currentUser(GameDBv3::userOrCurrent(params.user)) {
    addRoomBackdrop(*this);
    addReturnButton();
    UFriends::createUpperPanel(this, _l("TITLE.UPPERP.VNTROF"));

    startLocalListener(
        IConstants::EVNT_USER_ARTFCHANGED,
        Action<const Value&>(whileAlive(this, [](VntrofRoom& room) { room.updateView(true); })));
    startLocalTimer_tf(kPingTickMs, &Core::checkUserPings, "VntrofRoom_onTimer");
    BuildstRoom::toggleMusic(BuildstRoom::kAwardsMusic);
    GameQuests::UpdateQQInfo(currentUser);

    bg_main2_->freezeDimensions(ww(), hh());
    addChildAlignedA(bg_main2_, uiLayout().mainbg_pos);
    // The first call has to name a section, because activeArtSection_ is still empty and later
    // calls may rely on it.
    updateView(true, kSections[0].index_key);
    addSectionButtons();
    make<UFriends>(this, params);
    zunMixins::STAT_HIT({.manual = true, .page = "show/vntrof/open"});
}

VntrofRoom::~VntrofRoom() = default;

void VntrofRoom::addReturnButton() {
    const auto back =
        UIButton::create(_l("LABEL.RETURN_HOME"), "def", {.onOk = whileAlive(this, &VntrofRoom::leave)});
    addChildAlignedA(back, uiLayout().station_close_pos);
    UIDialogUtil::tagContainer(back, BuildstRoom::kCloseButtonTag);
    back->makeEscButton();
}

// Starting the transition comes last, after the pictures that the gallery loaded have been given
// up.
void VntrofRoom::leave() {
    zunAssetMan::unloadPreloaded(preloadedResources2clean_);
    preloadedResources2clean_.clear();
    zunStateMan::startTransition(Constants::UISTATE_MAINSTATION);
}

void VntrofRoom::addSectionButtons() {
    double x = -kSectionButtonStep;
    for (const Section& section : kSections) {
        const auto show = [key = section.index_key](VntrofRoom& room) { room.updateView(true, key); };
        addChildAlignedA(UIButton::create(_l(section.title_key), "def", {.onOk = whileAlive(this, show)}),
                         uiLayout().vntrofs_pos, x, sectionButtonsY());
        x += kSectionButtonStep;
    }
}

// With a reset the list is built anew, even for the same section, which is how a change in the
// user's artifacts reaches the cells. Without one, an existing list stays as it is. An empty
// section gets no list, and the page counter is hidden.
void VntrofRoom::updateView(bool reset, std::string_view art_section) {
    if (!art_section.empty()) activeArtSection_ = art_section;
    if (reset) {
        unchild(content_);
        // The reference must be emptied as well as taken off the stage, since the last line of
        // this method builds a list only when there is none.
        content_.reset();
    }
    const Value index = GameComix_v2::getStorylineAssetmap();
    const Value names = index[activeArtSection_];
    if (page_cnt_) page_cnt_->setVisible(!names.empty());
    if (!content_ && !names.empty()) addList(names, index["all_refs"]);
}

void VntrofRoom::addList(const Value& names, const Value& refs) {
    const Value used_refs = ComixTOC::storylineTalksVars()["usedrefs"];
    ContentList cells;
    for (const Value& entry : names.items()) {
        if (entry.isNil()) continue;
        std::string name = entry.toText();
        const bool always_open = name.starts_with(kAlwaysOpenMark);
        if (always_open) std::erase(name, kAlwaysOpenMark);
        // Talks record a picture in the form "%(name)". An entry "!dawn" is therefore open at once
        // under the name "dawn", while a plain "dawn" opens only when the used references contain
        // "%(dawn)".
        const bool is_open = always_open || zunArrayUtil::indexOf(used_refs, "%(" + name + ")") >= 0;
        cells.push_back(is_open ? createOpenCell(refs[name].textOr()) : createClosedCell());
    }

    const Point cell = uiLayout().vntrofs_cwh;
    // Two rows have one gap between them, so one kCellGap is added to the height: cells 100 high
    // give 2 * 100 + 5 = 205.
    content_ =
        UIList::create(std::move(cells), kListSizeInCells.x * cell.x, kListSizeInCells.y * cell.y + kCellGap,
                       {.animation_dist = 50,
                        .animation_type = UIList::kSlide,
                        .fit_center = true,
                        .items_on_page = kCellsPerPage,
                        .zazor = kCellGap});
    content_->addPageButton({.direction = -1, .fracpos = {0, 0.5}, .respic = "page_prev"});
    content_->addPageButton({.direction = 1, .fracpos = {1, 0.5}, .respic = "page_next"});

    const int art_count = static_cast<int>(names.size());
    content_->onBeforeChangeOffset =
        whileAlive(this, [](VntrofRoom& room, int, UIList&) { return room.prepareForPageChange(); });
    content_->onAfterChangeOffset = whileAlive(this, [art_count](VntrofRoom& room, int, UIList& list) {
        room.showPageNumber(list.items_offset, art_count);
    });
    // The callback above runs only after a page change, so the first page has to be announced by
    // hand.
    showPageNumber(0, art_count);
    bg_main2_->addChildAlignedA(content_, uiLayout().vntrofs_pos);
}

// A name without an address still gets a cell that can be tapped, but it stays blank, and
// showFullScreenImage then has nothing to open.
Ref<UISprite> VntrofRoom::createOpenCell(const std::string& url) {
    auto cell = createCell();
    if (!url.empty()) {
        zunArrayUtil::appendInp(preloadedResources2clean_, url);
        cell->loadImageOnDLA(
            url,
            {.fit_fracpos = FitPosition(), .fit_size = FITSIZE_ALWAYS, .hh = cell->hh(), .ww = cell->ww()});
    }
    UIButton::addOnTap(cell, whileAlive(this, [url](VntrofRoom& room) { room.showFullScreenImage(url); }),
                       {.useHandCursor = true});
    return cell;
}

// Only one page of pictures stays in memory, and none may be unloaded while it is still on its way.
bool VntrofRoom::prepareForPageChange() {
    // loadingidx_ was taken when the room was created. If 2 downloads were running then, a count
    // of 3 means that one has been added since, and the page change is refused until the count is
    // back to 2.
    if (loadingInProgress > loadingidx_) return false;
    // The list is not cleared here, unlike in leave: a cell enters its address once, when it is
    // created, and later page changes need that address again.
    zunAssetMan::unloadPreloaded(preloadedResources2clean_);
    return true;
}

// The label is created on first use, so a gallery that has shown only empty sections has none. The
// page count rounds up: 13 pictures give (13 + 5) / 6 = 3 pages, and a first shown item of 6 gives
// 6 / 6 + 1 = page 2.
void VntrofRoom::showPageNumber(int first_shown, int art_count) {
    if (!page_cnt_) {
        page_cnt_ = UIHtmlLabel::create("...", kCounterWidth, {.size = "big"});
        bg_main2_->addChildAlignedA(page_cnt_, uiLayout().vntrofs_pos, 0, kCounterY);
    }
    const int pages = (art_count + kCellsPerPage - 1) / kCellsPerPage;
    page_cnt_->update_text(
        _l("LABEL.STORYLINE.TROFPAGES", {{"page", first_shown / kCellsPerPage + 1}, {"totalpages", pages}}));
}

// The old view is closed before the address is tested, so a call without one serves as the close
// action, and a new picture does not stack on the last.
void VntrofRoom::showFullScreenImage(const std::string& img_url) {
    UIDialogUtil::closeContainerByTag(kFullViewTag);
    if (img_url.empty()) return;
    zunArrayUtil::appendInp(preloadedResources2clean_, img_url);

    const auto view = UISprite::create();
    view->freezeDimensions(kFullViewSize.x * ww(), kFullViewSize.y * hh());
    // Stays invisible until the picture has arrived and onOk fades it in. The view may be closed
    // before that, hence the guard on the view and not on the room.
    view->setAlpha(0);
    addChildAligned(view);
    view->loadImage(img_url,
                    {.fit_fracpos = FitPosition(),
                     .fit_size = FITSIZE_ALWAYS,
                     .hh = view->hh(),
                     .onOk = whileAlive(view, [](UISprite& loaded) { BasicAnims::showByAlpha(&loaded); }),
                     .use_natloader = true,
                     .ww = view->ww()});
    UIHinting::addDialogDim(view, true, false, 1);
    UIDialogUtil::modalityLock(view, kFullViewTag);
    MenuChat::pushChatButtonPos(view);

    const auto close = UIButton::create({}, "defbt_exit3");
    close->setOnClick(whileAlive(this, [](VntrofRoom& room) { room.showFullScreenImage(); }));
    // The button is a child of the room and not of the locked view, so it has to ignore the lock
    // to stay usable.
    close->modalityAware = false;
    addChildAligned(close, kFullViewClosePos.x, kFullViewClosePos.y);
    close->makeEscButton();
    // Ties the button to the view, so that it goes too when the view is closed in some other way
    // than by this button.
    view->addOnRemovedFromStage(Ref<RefCounted>(close));
}

}  // namespace apsis
