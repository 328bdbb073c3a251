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
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

struct Skill {
    const char* name;  // Of the entry's list of percentages, and of the item's index into it.
    const char* range_key;
    const char* level_key;
    Point row;  // The first cell, from the view's top left.
};

constexpr std::array<Skill, 2> kSkills = {{
    {"krit_levels", "LABEL.MEHAN.KRITLEVELS", "LABEL.MEHAN.KRITLEVEL", {137, 128}},
    {"uvor_levels", "LABEL.MEHAN.UVORLEVELS", "LABEL.MEHAN.UVORLEVEL", {172, 238}},
}};

constexpr int kHeadingColor = 0xFFB52E;
constexpr int kNoteColor = 0xC9DAFA;
constexpr int kPercentColor = 0xEEF4FF;

constexpr Point kViewSize = {570, 300};
constexpr double kMiddleX = 305;
constexpr double kCellSide = 50;
constexpr double kCellStep = 75;
constexpr double kOtherLevelAlpha = 0.3;
constexpr double kNoKeysAlpha = 0.5;
constexpr double kLevelLineRise = 48;
constexpr double kPilotBob = -5;

// The overview's right-hand column.
constexpr double kColumnX = 412;
constexpr double kLineStep = 23;

Value lastOf(const Value& list) {
    return list[static_cast<int>(list.size()) - 1];
}

std::string battleHelpOf(const TArtikul& mechanic) {
    return _l("LABEL.MEHAN.BOOSTSET:" + mechanic.ability["btlhelp"].textOr());
}

std::string levelPrice() {
    return GameDBv3::getUserGameParamS(nullptr, "_artikuls_mehanic_levelup");
}

Ref<UISprite> heading(const std::string& text, double width) {
    return UIHtmlLabel::create(text, width, {.color = kHeadingColor, .font = "title", .size = "big"});
}

void addProfile(UISprite& view, const TArtikul& mechanic) {
    view.addChildAligned(heading(mechanic.title, 250), 0, 0, kColumnX, 32);
    view.addChildAligned(
        UIHtmlLabel::create(mechanic.description, 230, {.color = kNoteColor, .size = "small"}), 0, 0,
        kColumnX, 52, 0.5, 0);

    std::vector<std::string> lines = {_l("LABEL.MEHAN.INFO")};
    for (const Skill& skill : kSkills) {
        const Value levels = mechanic.ability[skill.name];
        lines.push_back(_l(skill.range_key, {{"val_from", levels[0]}, {"val_to", lastOf(levels)}}));
    }
    lines.push_back(_l("LABEL.MEHAN.BTLHELPLEVELS", {{"val", battleHelpOf(mechanic)}}));
    double y = 112;
    for (const std::string& line : lines) {
        view.addChildAligned(UIHtmlLabel::create(line, 250, {.size = 16}), 0, 0, kColumnX, y, 0.5, 0);
        y += kLineStep;
    }
}

Ref<UISprite> levelCell(const Value& percent) {
    const auto cell = UISprite::create();
    cell->freezeDimensions(kCellSide, kCellSide);
    if (const auto diamond = UISprite::wrapAround("cellt_blok", 0, 0, 0.5, 0.5)) {
        diamond->setPosition(kCellSide / 2, kCellSide / 2);
        diamond->setRotation(kPi / 4);
        cell->addChild(diamond);
    }
    cell->addChildAligned(
        UIHtmlLabel::glyphLabelCreate(percent.toText() + "%", kNaturalWidth, {.color = kPercentColor}));
    return cell;
}

}  // namespace

void ZmodRoom::updateViewMehanic(UISprite& view, const Ref<TArtifact>& hired) {
    view.freezeDimensions(kViewSize.x, kViewSize.y);
    if (!hired || force_overview_mehan) {
        addOverview(view, hired);
    } else {
        addLevels(view, hired);
    }
    const auto close = UIButton::create(
        {}, "defbt_exit3", {.onOk = whileAlive(this, [](ZmodRoom& room) { room.setMechanicMode(false); })});
    view.addChildAligned(close, 1, 0, 26, 16);
    close->makeEscButton();
}

void ZmodRoom::addOverview(UISprite& view, const Ref<TArtifact>& hired) {
    const TArtikul::List mechanics = TArtikul::getArtikulsByType(Constants::ARTKTYPE_MEHANS);
    const int count = static_cast<int>(mechanics.size());
    if (count == 0) return;
    if (active_slot_num < 0 || active_slot_num >= count) active_slot_num = 0;
    const TArtikul& mechanic = *mechanics[active_slot_num];

    view.addChildAligned(constructPilotCard(&mechanic, kPilotBob), 0, 0, 170, 120);
    addProfile(view, mechanic);
    view.addChildAligned(constructOverviewButton(mechanic, hired && hired->artikul_id == mechanic.artikul_id),
                         0, 1, kMiddleX, -10);

    const auto addPageButton = [&](const char* picture, int step, double x) {
        const auto turn = [step](ZmodRoom& room) {
            room.active_slot_num += step;
            room.updateView(false);
        };
        view.addChildAligned(UIButton::create({}, picture, {.onOk = whileAlive(this, turn)}), 0, 0, x, 120);
    };
    if (active_slot_num > 0) addPageButton("page_prev", -1, 40);
    if (active_slot_num < count - 1) addPageButton("page_next", 1, kViewSize.x);
}

Ref<UISprite> ZmodRoom::constructOverviewButton(const TArtikul& mechanic, bool is_hired) {
    if (currentUser->level < mechanic.level_min) {
        const auto explain = [level = mechanic.level_min] {
            const auto alert = UIDialog::showAlert(
                _l("TITLE.MAG_BLOCKED_LEVEL", {{"level", level}}),
                {.bg_style = shop_looks::kNoticeBackground, .text_ww = 400, .title = _l("ATTENTION")});
            UIHinting::addDialogDim(alert, true, true);
        };
        const auto button = UIButton::create(_l("LABEL.STROY_CLOSEDLVL", {{"lvl", mechanic.level_min}}),
                                             "def", {.onOk = explain});
        button->makeDefault();
        return button;
    }
    if (is_hired) {
        const auto show_levels = [](ZmodRoom& room) {
            room.force_overview_mehan = false;
            room.updateView(true);
        };
        return UIButton::create(_l("LABEL.ZMOD_UPGRADE"), "def", {.onOk = whileAlive(this, show_levels)});
    }
    const auto button = UIButton::create(
        _l("LABEL.MEHAN.HIRE_FBT"), "def",
        {.label_xoff = -30,
         .onOk = whileAlive(this, [chosen = &mechanic](ZmodRoom& room) { room.hire(*chosen); })});
    button->addInfomark(
        UIHtmlTraits::ARTK_PRICE(fmt::format("<inline artk='{}' color='def'", mechanic.cl_upgrade_idd)),
        {1, 0.5, 8, 0, 0, 0.5});
    button->makeDefault();
    return button;
}

void ZmodRoom::hire(const TArtikul& mechanic) {
    if (Core::tapsInProgress()) return;
    force_overview_mehan = false;
    const auto take_on = [id = mechanic.artikul_id] {
        Core::tapArtikul(TArtikul::makeIdd(id, "loot_zp"), 1);
        zunSoundEffect::soundPlay("sfx_fanfare");
    };
    MenuBank::execWithPayment(take_on, mechanic.cl_upgrade_idd);
}

void ZmodRoom::addLevels(UISprite& view, const Ref<TArtifact>& hired) {
    const TArtikul& mechanic = *hired->getArtikul();
    view.addChildAligned(heading(mechanic.title, 400), 0, 0, kMiddleX, 6);
    view.addChildAligned(UIHtmlLabel::create(_l("LABEL.MEHAN.BTLHELP", {{"title", battleHelpOf(mechanic)}}),
                                             500, {.color = kNoteColor, .size = 16}),
                         0, 0, kMiddleX, 36);
    const auto show_overview = [](ZmodRoom& room) {
        if (Core::tapsInProgress()) return;
        room.force_overview_mehan = true;
        room.updateView(true);
    };
    view.addChildAligned(
        UIButton::create(_l("LABEL.MEHAN.FIRE"), "def", {.onOk = whileAlive(this, show_overview)}), 0, 1,
        kMiddleX, 18);

    const bool has_keys = currentUser->getArtfCountByArtkId(TArtikul::splitIdd(levelPrice()).object_id) > 0;
    for (const Skill& skill : kSkills) {
        const Value levels = mechanic.ability[skill.name];
        const int count = static_cast<int>(levels.size());
        const int current = GameDBv3::getUserArtfSrvPropI(currentUser, hired.get(), skill.name);
        const std::string line = _l(skill.level_key, {{"val", levels[current]}, {"val_to", lastOf(levels)}});
        view.addChildAligned(UIHtmlLabel::create(line, 500), 0, 0, kMiddleX, skill.row.y - kLevelLineRise);

        for (int level = 0; level < count; ++level) {
            const Ref<UISprite> cell = levelCell(levels[level]);
            if (level != current) cell->setAlpha(kOtherLevelAlpha);
            view.addChildAligned(cell, 0, 0, skill.row.x + level * kCellStep, skill.row.y);
        }
        if (current >= count - 1) continue;
        const auto raise = [hired, name = skill.name](ZmodRoom& room) { room.doMehanLevelUp(hired, name); };
        const auto plus = UIButton::create({}, "btmini_plus", {.onOk = whileAlive(this, raise)});
        plus->setScale(0.7);
        if (!has_keys) plus->setAlpha(kNoKeysAlpha);
        view.addChildAligned(plus, 0, 0, skill.row.x + current * kCellStep + 30, skill.row.y + 22);
    }
}

void ZmodRoom::doMehanLevelUp(const Ref<TArtifact>& mechanic, const std::string& meh_param) {
    if (Core::tapsInProgress()) return;
    const ItemReference price = TArtikul::splitIdd(levelPrice());
    const Ref<TArtifact> stack = MenuBank::payingStack(*currentUser, price);
    if (!stack) {
        UIDialog::showAlert(
            _l("LABEL.MEHAN.NOKEYS", {{"artk_idd", levelPrice()}}),
            {.bg_style = shop_looks::kQuestionBackground, .text_ww = 500, .title = _l("ATTENTION")});
        return;
    }

    zunSoundEffect::soundPlay("sfx_fanfare");
    Core::sendUpdateFences(true);
    GameDBv3::incUserArtfSrvPropI(currentUser, mechanic.get(), meh_param, 1);
    Core::tapArtifact(TArtikul::makeIdd(stack->artifact_id, price.profile_id, 1, price.count), 1,
                      {.lock_ui = true});
    Core::sendUpdateFences(false);
}

}  // namespace apsis
