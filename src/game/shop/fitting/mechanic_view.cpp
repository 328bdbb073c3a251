// The mechanic mode: the overview in which one is hired, and the levels of the one who is.

#include <fmt/format.h>

#include "audio/sound_effect.h"
#include "base/number.h"
#include "core/i18n.h"
#include "game/shop/dialog/looks.h"
#include "game/shop/menu_bank.h"
#include "game/shop/zmod_room.h"
#include "game/widgets/html_traits.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// One record ties a skill to its texts and its row. The name serves twice: it finds the
// percentages in the catalogue entry, and it finds the reached level among the hired item's
// properties, so the two must stay the same.
struct Skill {
    const char* name;  // Of the entry's list of percentages, and of the item's index into it.
    const char* range_key;
    const char* level_key;
    Point row;  // The first cell, from the view's top left.
};

// The rows are 110 apart, which leaves room for each skill's line of text above its cells.
constexpr std::array<Skill, 2> kSkills = {{
    {"krit_levels", "LABEL.MEHAN.KRITLEVELS", "LABEL.MEHAN.KRITLEVEL", {137, 128}},
    {"uvor_levels", "LABEL.MEHAN.UVORLEVELS", "LABEL.MEHAN.UVORLEVEL", {172, 238}},
}};

constexpr int kHeadingColor = 0xFFB52E;
constexpr int kNoteColor = 0xC9DAFA;
constexpr int kPercentColor = 0xEEF4FF;

constexpr Point kViewSize = {570, 300};
constexpr double kMiddleX = 305;
constexpr Placement kCloseButtonPlace = {1, 0, 26, 16};
constexpr double kAlertWidth = 400;
constexpr double kWideAlertWidth = 500;
constexpr int kSmallTextSize = 16;

// The overview: the pilot's card on the left, and the mechanic's profile in a column on the right.
constexpr Placement kCardPlace = {0, 0, 170, 120};
constexpr double kPageButtonY = 120;
constexpr double kPrevPageX = 40;
constexpr Placement kOverviewButtonPlace = {0, 1, kMiddleX, -10};
constexpr double kPilotBob = -5;
constexpr double kColumnX = 412;
constexpr double kColumnWidth = 250;
constexpr double kDescriptionWidth = 230;
constexpr double kTitleY = 32;
constexpr double kDescriptionY = 52;
// Lines follow every kLineStep: the heading at 112, the two skills at 135 and 158, and the battle
// help at 181.
constexpr double kFirstLineY = 112;
constexpr double kLineStep = 23;
constexpr double kHireLabelShift = -30;

// The levels: a heading, then a row of cells for each skill, and the button that fires the mechanic.
constexpr double kLevelsTitleWidth = 400;
constexpr double kLevelsTitleY = 6;
constexpr double kBattleHelpY = 36;
constexpr Placement kFireButtonPlace = {0, 1, kMiddleX, 18};
constexpr double kLevelLineWidth = 500;
// How far a skill's line sits above its cells: for the first row, 128 - 48 = 80.
constexpr double kLevelLineRise = 48;
constexpr double kCellSide = 50;
constexpr double kCellStep = 75;
constexpr double kOtherLevelAlpha = 0.3;
// Puts the plus at the lower right of the current cell, overlapping its corner.
constexpr Point kRaiseButtonShift = {30, 22};  // From the current cell.
constexpr double kRaiseButtonScale = 0.7;
constexpr double kNoKeysAlpha = 0.5;

// Expects a list with at least one entry, since the index is its size less one.
Value lastOf(const Value& list) {
    return list[static_cast<int>(list.size()) - 1];
}

// The entry holds only the name of the battle help, which completes the key of its text.
std::string battleHelpOf(const TArtikul& mechanic) {
    return _l("LABEL.MEHAN.BOOSTSET:" + mechanic.ability["btlhelp"].textOr());
}

// One price for every level of both skills, kept as an item reference in the game parameters.
std::string levelPrice() {
    return GameDBv3::getUserGameParamS(nullptr, "_artikuls_mehanic_levelup");
}

Ref<UISprite> heading(const std::string& text, double width) {
    return UIHtmlLabel::create(text, width, {.color = kHeadingColor, .font = "title", .size = "big"});
}

void addProfile(UISprite& view, const TArtikul& mechanic) {
    view.addChildAligned(heading(mechanic.title, kColumnWidth), 0, 0, kColumnX, kTitleY);
    view.addChildAligned(
        UIHtmlLabel::create(mechanic.description, kDescriptionWidth, {.color = kNoteColor, .size = "small"}),
        0, 0, kColumnX, kDescriptionY, 0.5, 0);

    std::vector<std::string> lines = {_l("LABEL.MEHAN.INFO")};
    for (const Skill& skill : kSkills) {
        const Value levels = mechanic.ability[skill.name];
        // The range runs from the first entry to the last, so a list of 5, 10 and 20 reads as 5 to
        // 20. The lists are expected to be in rising order.
        lines.push_back(_l(skill.range_key, {{"val_from", levels[0]}, {"val_to", lastOf(levels)}}));
    }
    lines.push_back(_l("LABEL.MEHAN.BTLHELPLEVELS", {{"val", battleHelpOf(mechanic)}}));
    double y = kFirstLineY;
    for (const std::string& line : lines) {
        view.addChildAligned(UIHtmlLabel::create(line, kColumnWidth, {.size = kSmallTextSize}), 0, 0,
                             kColumnX, y, 0.5, 0);
        // A fixed step whatever the height of the text, so a line that wraps would run into the
        // next one.
        y += kLineStep;
    }
}

Ref<UISprite> levelCell(const Value& percent) {
    const auto cell = UISprite::create();
    cell->freezeDimensions(kCellSide, kCellSide);
    // The picture may be missing, and then the cell shows only its percentage. A quarter turn of
    // half a right angle, about the cell's middle, stands the square on its corner.
    if (const auto diamond = UISprite::wrapAround("cellt_blok", 0, 0, 0.5, 0.5)) {
        diamond->setPosition(kCellSide / 2, kCellSide / 2);
        diamond->setRotation(kPi / 4);
        cell->addChild(diamond);
    }
    // Added after the diamond, so that the text lies on top of it.
    cell->addChildAligned(
        UIHtmlLabel::glyphLabelCreate(percent.toText() + "%", kNaturalWidth, {.color = kPercentColor}));
    return cell;
}

// The skill's line and its cells, of which the current level's stands out.
void addSkillRow(UISprite& view, const Skill& skill, const Value& levels, int current) {
    // Here `current` is an index into the percentages, not a percentage: with 5, 10 and 20, level
    // 1 shows 10 out of 20. It has to lie within the list.
    const std::string line = _l(skill.level_key, {{"val", levels[current]}, {"val_to", lastOf(levels)}});
    view.addChildAligned(UIHtmlLabel::create(line, kLevelLineWidth), 0, 0, kMiddleX,
                         skill.row.y - kLevelLineRise);
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        const Ref<UISprite> cell = levelCell(levels[level]);
        if (level != current) cell->setAlpha(kOtherLevelAlpha);
        // With cells 75 apart, the first skill's are at x 137, 212, 287 and so on.
        view.addChildAligned(cell, 0, 0, skill.row.x + level * kCellStep, skill.row.y);
    }
}

}  // namespace

void ZmodRoom::updateViewMehanic(UISprite& view, const Ref<TArtifact>& hired) {
    view.freezeDimensions(kViewSize.x, kViewSize.y);
    // Without a mechanic there are no levels to show, so the overview comes up whatever the flag
    // says. The flag matters only when one is hired and the player wants to look at the others.
    if (!hired || force_overview_mehan) {
        addOverview(view, hired);
    } else {
        addLevels(view, hired);
    }
    // Added after either content, so the mode can be left even when the overview has nothing to
    // show.
    const auto close = UIButton::create(
        {}, "defbt_exit3", {.onOk = whileAlive(this, [](ZmodRoom& room) { room.setMechanicMode(false); })});
    view.addChildAlignedA(close, kCloseButtonPlace);
    close->makeEscButton();
}

void ZmodRoom::addOverview(UISprite& view, const Ref<TArtifact>& hired) {
    const TArtikul::List mechanics = TArtikul::getArtikulsByType(Constants::ARTKTYPE_MEHANS);
    const int count = static_cast<int>(mechanics.size());
    if (count == 0) return;
    // A page outside the list falls back to the first one, not to the nearest. This also guards
    // the index below when the list is shorter than on the last visit.
    if (active_slot_num < 0 || active_slot_num >= count) active_slot_num = 0;
    const TArtikul& mechanic = *mechanics[active_slot_num];

    view.addChildAlignedA(constructPilotCard(&mechanic, kPilotBob), kCardPlace);
    addProfile(view, mechanic);
    view.addChildAlignedA(
        constructOverviewButton(mechanic, hired && hired->artikul_id == mechanic.artikul_id),
        kOverviewButtonPlace);

    // The turn itself checks no bounds. It relies on the two conditions below, which offer a
    // button only where there is a page to go to.
    const auto addPageButton = [&](const char* picture, int step, double x) {
        const auto turn = [step](ZmodRoom& room) {
            room.active_slot_num += step;
            room.updateView(false);
        };
        view.addChildAligned(UIButton::create({}, picture, {.onOk = whileAlive(this, turn)}), 0, 0, x,
                             kPageButtonY);
    };
    // With 5 mechanics, page 0 has only the next button, page 4 only the previous one, and the
    // pages between have both.
    if (active_slot_num > 0) addPageButton("page_prev", -1, kPrevPageX);
    if (active_slot_num < count - 1) addPageButton("page_next", 1, kViewSize.x);
}

Ref<UISprite> ZmodRoom::constructOverviewButton(const TArtikul& mechanic, bool is_hired) {
    // The level is tested before anything else, so even a hired mechanic shows the closed button
    // if the player is below the minimum. With a minimum of 10, level 9 is refused and level 10
    // passes.
    if (currentUser->level < mechanic.level_min) {
        const auto explain = [level = mechanic.level_min] {
            const auto alert = UIDialog::showAlert(_l("TITLE.MAG_BLOCKED_LEVEL", {{"level", level}}),
                                                   {.bg_style = dialog_looks::kNoticeBackground,
                                                    .text_ww = kAlertWidth,
                                                    .title = _l("ATTENTION")});
            UIHinting::addDialogDim(alert, true, true);
        };
        const auto button = UIButton::create(_l("LABEL.STROY_CLOSEDLVL", {{"lvl", mechanic.level_min}}),
                                             "def", {.onOk = explain});
        button->makeDefault();
        return button;
    }
    // The hired mechanic has nothing to buy here, so the button leads back to the levels by
    // clearing the flag that show_overview sets.
    if (is_hired) {
        const auto show_levels = [](ZmodRoom& room) {
            room.force_overview_mehan = false;
            room.updateView(true);
        };
        return UIButton::create(_l("LABEL.ZMOD_UPGRADE"), "def", {.onOk = whileAlive(this, show_levels)});
    }
    const auto button = UIButton::create(
        _l("LABEL.MEHAN.HIRE_FBT"), "def",
        {.label_xoff = kHireLabelShift,
         .onOk = whileAlive(this, [chosen = &mechanic](ZmodRoom& room) { room.hire(*chosen); })});
    button->addInfomark(
        UIHtmlTraits::ARTK_PRICE(fmt::format("<inline artk='{}' color='def'", mechanic.cl_upgrade_idd)),
        shop_looks::kPriceMarkPlace);
    button->makeDefault();
    return button;
}

void ZmodRoom::hire(const TArtikul& mechanic) {
    if (Core::tapsInProgress()) return;
    // Cleared before the payment, so the next redraw after hiring shows the levels. If nobody is
    // hired by then, updateViewMehanic still falls back to the overview.
    force_overview_mehan = false;
    // Takes only the id, so the payment may finish after the room is gone.
    const auto take_on = [id = mechanic.artikul_id] {
        Core::tapArtikul(TArtikul::makeIdd(id, "loot_zp"), 1);
        zunSoundEffect::soundPlay("sfx_fanfare");
    };
    // The tap is handed over as a callback and is not sent here: MenuBank decides when to run it,
    // given the price of this mechanic.
    MenuBank::execWithPayment(take_on, mechanic.cl_upgrade_idd);
}

void ZmodRoom::addLevels(UISprite& view, const Ref<TArtifact>& hired) {
    const TArtikul& mechanic = *hired->getArtikul();
    view.addChildAligned(heading(mechanic.title, kLevelsTitleWidth), 0, 0, kMiddleX, kLevelsTitleY);
    view.addChildAligned(UIHtmlLabel::create(_l("LABEL.MEHAN.BTLHELP", {{"title", battleHelpOf(mechanic)}}),
                                             kLevelLineWidth, {.color = kNoteColor, .size = kSmallTextSize}),
                         0, 0, kMiddleX, kBattleHelpY);
    // Firing starts as no more than a look at the overview. The mechanic stays hired here, and
    // nothing is sent.
    const auto show_overview = [](ZmodRoom& room) {
        if (Core::tapsInProgress()) return;
        room.force_overview_mehan = true;
        room.updateView(true);
    };
    view.addChildAlignedA(
        UIButton::create(_l("LABEL.MEHAN.FIRE"), "def", {.onOk = whileAlive(this, show_overview)}),
        kFireButtonPlace);

    // Used only to dim the plus buttons. They stay active, and doMehanLevelUp makes its own check
    // and explains what is needed.
    const bool has_keys = currentUser->getArtfCountByArtkId(TArtikul::splitIdd(levelPrice()).object_id) > 0;
    for (const Skill& skill : kSkills) {
        const Value levels = mechanic.ability[skill.name];
        // The level belongs to the player's own item, while the percentages come from the
        // catalogue entry shared by all such items.
        const int current = GameDBv3::getUserArtfSrvPropI(currentUser, hired.get(), skill.name);
        addSkillRow(view, skill, levels, current);
        // The last level has nothing above it: with 5 percentages, level 4 gets no plus. This is
        // where the upper limit is kept, as doMehanLevelUp adds 1 without testing it.
        if (current >= static_cast<int>(levels.size()) - 1) continue;
        // Holds the item by reference count, so it is still valid when the button is pressed after
        // a redraw.
        const auto raise = [hired, name = skill.name](ZmodRoom& room) { room.doMehanLevelUp(hired, name); };
        const auto plus = UIButton::create({}, "btmini_plus", {.onOk = whileAlive(this, raise)});
        plus->setScale(kRaiseButtonScale);
        if (!has_keys) plus->setAlpha(kNoKeysAlpha);
        // For the first skill at level 1 this gives x 137 + 75 + 30 = 242 and y 128 + 22 = 150.
        view.addChildAligned(plus, 0, 0, skill.row.x + current * kCellStep + kRaiseButtonShift.x,
                             skill.row.y + kRaiseButtonShift.y);
    }
}

// Raises one skill by a level and pays for it with an item the player owns. Does nothing while
// another tap is under way, so quick presses do not raise the level twice during one payment.
void ZmodRoom::doMehanLevelUp(const Ref<TArtifact>& mechanic, const std::string& meh_param) {
    if (Core::tapsInProgress()) return;
    const ItemReference price = TArtikul::splitIdd(levelPrice());
    // Found before anything is changed, so a player who cannot pay gets the notice and keeps the
    // same level.
    const Ref<TArtifact> stack = MenuBank::payingStack(*currentUser, price);
    if (!stack) {
        UIDialog::showAlert(_l("LABEL.MEHAN.NOKEYS", {{"artk_idd", levelPrice()}}),
                            {.bg_style = dialog_looks::kQuestionBackground,
                             .text_ww = kWideAlertWidth,
                             .title = _l("ATTENTION")});
        return;
    }

    zunSoundEffect::soundPlay("sfx_fanfare");
    // The new level and the tap that pays for it go between one pair of fence calls. A return
    // added between them would leave the fence open.
    Core::sendUpdateFences(true);
    GameDBv3::incUserArtfSrvPropI(currentUser, mechanic.get(), meh_param, 1);
    // Keeps the profile and count of the price but names the player's own stack instead of the
    // catalogue entry, since it is that stack that pays.
    Core::tapArtifact(TArtikul::makeIdd(stack->artifact_id, price.profile_id, 1, price.count), 1,
                      {.lock_ui = true});
    Core::sendUpdateFences(false);
}

}  // namespace apsis
