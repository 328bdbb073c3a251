/*
 * Shows what a tap on the cell under the pointer would do. interactOnMove moves two bands of light
 * to the pointer's column and row, and on a new cell replaces the arrows through clearDirsArrows
 * and showMove. The arrows come from getSamecellFillPositions, the same search that defines what a
 * tap clears. Every highlighted cell is also recorded as protected, which keeps the arrows in
 * place while the pointer wanders within one group.
 */
#include "game/minigames/clearing/move_guide.h"

#include <algorithm>
#include <numbers>

#include "anim/basic_anims.h"
#include "display/container_tags.h"
#include "game/minigames/board_pictures.h"
#include "game/minigames/clearing/clearing_rules.h"

namespace apsis {
namespace {

constexpr double kLightLow = 0.3;
constexpr double kLightHigh = 0.9;
constexpr int kLightSteps = 10;
constexpr double kArrowScale = 0.5;
constexpr double kArrowSetback = 30;
constexpr double kArrowBob = 6;
constexpr double kArrowFadeInSeconds = 0.2;
constexpr double kArrowFadeOutSeconds = 0.1;
constexpr double kSpreadSecondsPerCell = 0.1;
constexpr double kHighlight = 0.3;

Point toPoint(GridPos step) {
    return Point(step.x, step.y);
}

}  // namespace

Ref<UISprite> addLightBand(const Match3Field& field, const FieldCell& cell, bool along_row) {
    // A row's band is centred across the field at the height of the cell, a column's the other way
    // round. The quarter turn below lays the upright picture along the row.
    const Point at = along_row ? Point(field.ww() / 2.0, cell.spr_y) : Point(cell.spr_x, field.hh() / 2.0);
    const Ref<UISprite> band = centredPicture("m3field_bg_light", at);
    if (along_row) band->setRotation(std::numbers::pi / 2);
    field.field_layer_btms->addChild(band);
    return band;
}

// The field must be set before the lights, because addLight reads it.
MoveGuide::MoveGuide(Ref<Match3Field> field)
    : field_(std::move(field)), vlight_(addLight(false)), hlight_(addLight(true)) {}

MoveGuide::Light MoveGuide::addLight(bool along_row) const {
    const GridDescription& description = field_->field_description;
    const FieldCell& middle = *field_->cellGet({description.field_ww / 2, description.field_hh / 2});
    Light light = {addLightBand(*field_, middle, along_row),
                   make<MCTransformer>(kLightLow, kLightHigh, kLightSteps)};
    light.oscillator->set_target(light.band);
    // Invisible until interactOnMove first activates the oscillator.
    light.band->setAlpha(0);
    return light;
}

void MoveGuide::interactOnMove(GridPos pos, const FieldCell* cell) {
    if (cell && cell->cell_spr) {
        vlight_.band->setX(cell->spr_x);
        hlight_.band->setY(cell->spr_y);
    }
    // Any cell of the group shown would give the same group again, so moving among them must not
    // restart the arrows and their fade.
    const bool is_protected =
        std::find(protected_cells_.begin(), protected_cells_.end(), pos) != protected_cells_.end();
    if (last_movecell_ != pos && !is_protected) {
        clearDirsArrows();
        if (cell) showMove(*cell);
        for (const Light& light : {vlight_, hlight_}) {
            if (arrows_.empty()) {
                light.oscillator->deactivate();
            } else {
                light.oscillator->activate();
            }
        }
    }
    // Forgetting the cell when the pointer is on none makes the next position count as new, even
    // if it is the same one as before.
    last_movecell_ = cell ? std::optional(pos) : std::nullopt;
}

void MoveGuide::showMove(const FieldCell& cell) {
    const std::vector<GroupMember> group = getSamecellFillPositions(*field_, cell.pos());
    if (group.empty()) return;
    // A lone cell clears nothing but can turn its line, so it gets an arrow for each of the four
    // directions.
    if (group.size() == 1) {
        for (const GridPos dir : dirs4shoot) addDirArrow(cell.pos(), dir);
        return;
    }
    // The first member is the cell itself and has no direction, so it gets a highlight below
    // instead of an arrow. The others appear by straight-line distance: one that is 3 across and 4
    // down waits 5 * 0.1 = 0.5 seconds.
    for (auto member = group.begin() + 1; member != group.end(); ++member) {
        const double delay = kSpreadSecondsPerCell * toPoint(member->pos - cell.pos()).length();
        BasicAnims::showByAlpha(addDirArrow(member->pos, member->dir), kArrowFadeInSeconds, {.delay = delay});
    }
    highlight(cell);
}

Ref<UISprite> MoveGuide::addDirArrow(GridPos pos, GridPos dir) {
    const FieldCell& cell = *field_->cellGet(pos);
    highlight(cell);
    const Point heading = toPoint(dir);
    // Set back against its heading, the arrow sits on the side from which the group spread. For a
    // cell at x = 100 and a step to the right it is at x = 70.
    const Point at = Point(cell.spr_x, cell.spr_y) - heading * kArrowSetback;
    const Ref<UISprite> arrow = centredPicture("dir_arrow", at, kArrowScale);
    arrow->setRotation(heading.angle());
    field_->field_layer_effs->addChild(arrow);
    ContainerTags::tagContainer(arrow, kArrowTag);
    BasicAnims::decorateWithUpDown(arrow, 1, heading.x * kArrowBob, heading.y * kArrowBob);
    arrows_.push_back(arrow);
    return arrow;
}

void MoveGuide::highlight(const FieldCell& cell) {
    protected_cells_.push_back(cell.pos());
    BasicAnims::decorateWithFlickering(cell.cell_spr, {.highlight = kHighlight});
    // Held weakly, since the piece may be cleared from the field while it still flickers.
    flickering_.emplace_back(cell.cell_spr);
}

void MoveGuide::clearDirsArrows() {
    protected_cells_.clear();
    // The exchange empties the list as it is walked, and the one below does the same for arrows_,
    // whose emptiness then tells interactOnMove whether showMove added any.
    for (const Weak<UISprite>& piece : std::exchange(flickering_, {}))
        BasicAnims::decorateWithFlickering(piece.lock(), {.autostop = 1});
    for (const Ref<UISprite>& arrow : std::exchange(arrows_, {}))
        BasicAnims::unchildByAlpha(arrow, kArrowFadeOutSeconds);
}

}  // namespace apsis
