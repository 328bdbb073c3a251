// A battlefield as the editor holds it: a list of blocks, the rules for placing them, and its JSON text.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/value.h"
#include "game/battle/constants_zq.h"
#include "game/battle/field_coordinates.h"

namespace apsis {

// In the server's units.
struct EditorBlock {
    static constexpr int kBackground = -1;

    std::string id;
    std::string mat;
    FieldPoint place;
    int layer = 0;
    std::optional<double> frc;  // A strength in percent.
    double r_x = 0;             // Factors of the picture's axes; 0 is none.
    double r_y = 0;

    // Every block of a layout has one.
    const BlockLook& look() const { return *ConstantsZQ::BFE_BLOCK_UI.find(mat); }
    // To whole coordinates, and a radius in thousandths.
    void truncate();
    Value toValue() const;
};

class FieldLayout {
public:
    // Why a field cannot be saved.
    struct TooClose {
        std::string id;
    };
    struct TooFew {
        std::string mat;
        int now;
        int need;
    };
    using Flaw = std::variant<TooClose, TooFew>;

    // The material's own radius: `getMatParam` of "r".
    static double defaultRadius(std::string_view mat);
    // Snaps to the grid, if the table of looks has one.
    static Point pointS2S(Point point, const BlockLook& look);

    // The newest, or the one moved to the top last, is at the end.
    const std::vector<EditorBlock>& blocks() const { return field_objects_; }
    // Null when there is none. The pointer is good until the list changes.
    EditorBlock* getFieldObjectById(std::string_view id, bool move2top = false);

    // Adds a block like the model under a new id, or gives null for an unknown material or layer. Decor
    // always goes to the background.
    EditorBlock* addNew(EditorBlock model);
    void remove(std::string_view id);
    void clear();

    // Whether the block would overlap an obstacle there. Pushes the point out of those that it only touches.
    bool isAnyoverlapFor(const EditorBlock& block, Point& point) const;
    // Moves the point to where the block only touches its neighbours, and tells whether it is clear there.
    bool pushClear(const EditorBlock& block, Point& point) const;
    // The newest block at the point that can be picked while that layer is active.
    const EditorBlock* pick(Point point, int active_layer) const;

    std::optional<Flaw> findFlaw() const;
    // Truncates the blocks and sorts them into the order of the text.
    std::string save();
    // Replaces the blocks, unless the text is no JSON list, and gives the number of errors. A block that
    // names no layer of its own goes to `active_layer`.
    int load(std::string_view text, int active_layer);

private:
    EditorBlock* add(EditorBlock block);
    bool addLoaded(const Value& element, int active_layer);

    std::vector<EditorBlock> field_objects_;
    int id_gen_ = 0;
};

}  // namespace apsis
