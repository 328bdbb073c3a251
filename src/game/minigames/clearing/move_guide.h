// Shows what a tap would do where the pointer is: arrows over the group, and a light along its row and
// column.
#pragma once

#include <optional>
#include <vector>

#include "anim/oscillators.h"
#include "game/minigames/match3/match3_field.h"

namespace apsis {

// A band of light through the cell, on the grid's bottom layer.
Ref<UISprite> addLightBand(const Match3Field& field, const FieldCell& cell, bool along_row);

class MoveGuide {
public:
    static constexpr const char* kArrowTag = "bo_dir";

    explicit MoveGuide(Ref<Match3Field> field);

    void interactOnMove(GridPos pos, const FieldCell* cell);
    void clearDirsArrows();

private:
    struct Light {
        Ref<UISprite> band;
        Ref<MCTransformer> oscillator;
    };

    Light addLight(bool along_row) const;
    void showMove(const FieldCell& cell);
    Ref<UISprite> addDirArrow(GridPos pos, GridPos dir);
    void highlight(const FieldCell& cell);

    Ref<Match3Field> field_;
    Light vlight_;
    Light hlight_;
    std::optional<GridPos> last_movecell_;
    std::vector<GridPos> protected_cells_;  // Moving among these leaves the arrows as they are.
    std::vector<Ref<UISprite>> arrows_;
    std::vector<Weak<UISprite>> flickering_;
};

}  // namespace apsis
