/*
 * Turns one key press into one edit of a block: a move, a turn, a mirroring, a new size or a new
 * strength. `change` picks what to alter and tells whether the key applied, and `applyBlockKey`
 * truncates the block only after such an edit, so a refused key leaves it untouched.
 */
#include "game/battle/editor/block_keys.h"

namespace apsis {
namespace {

// Shift is tested first, so a material with `no_scale` still takes a strength. With a default
// radius of 40, digit 3 gives 24 and digit 0 gives 80.
bool applyDigit(EditorBlock& block, int digit, bool shift) {
    if (shift) {
        block.frc = 10 * digit;
        return true;
    }
    if (block.look().no_scale) return false;
    // Five is the material's own size, and zero twice that.
    block.place.rad = FieldLayout::defaultRadius(block.mat) * (digit == 0 ? 10 : digit) / 5;
    return true;
}

bool change(EditorBlock& block, const KeyInput& key) {
    // The factors multiply, so shift and control together give a tenth of the step.
    const double fineness = (key.modifiers.shift ? 0.5 : 1) * (key.modifiers.control ? 0.2 : 1);
    const double step = ConstantsZQ::BFE_BLOCK_UI.editor_def_move_step * fineness;
    const double turn = ConstantsZQ::BFE_BLOCK_UI.editor_def_rotation_step * fineness;
    // Any factor other than 0 goes back to 0, so a loaded 1.5 is lost at the first press and the
    // second gives -1.
    const auto toggle = [](double& factor) { factor = factor == 0 ? -1 : 0; };

    switch (key.key) {
        case Key::kLeft:
        case Key::kA: block.place.x -= step; return true;
        case Key::kRight:
        case Key::kD: block.place.x += step; return true;
        case Key::kUp:
        case Key::kW: block.place.y += step; return true;
        case Key::kDown:
        case Key::kS: block.place.y -= step; return true;
        case Key::kEqual: toggle(block.r_x); return true;
        case Key::kMinus: toggle(block.r_y); return true;
        case Key::kE:
        case Key::kQ:
            if (block.look().no_ang) return false;
            block.place.ang += key.key == Key::kQ ? turn : -turn;
            return true;
        default:
            // Needs the ten digit keys to be consecutive in `Key`; other keys fall outside 0 to 9
            // and are refused.
            const int digit = static_cast<int>(key.key) - static_cast<int>(Key::kDigit0);
            return digit >= 0 && digit <= 9 && applyDigit(block, digit, key.modifiers.shift);
    }
}

}  // namespace

bool applyBlockKey(EditorBlock& block, const KeyInput& key) {
    if (!change(block, key)) return false;
    block.truncate();
    return true;
}

}  // namespace apsis
