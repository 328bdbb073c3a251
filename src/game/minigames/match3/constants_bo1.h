// What a grid of pieces is made of, and the tables of the crystal-clearing game's grid.
#pragma once

#include <string>
#include <vector>

namespace apsis {

// Tables are indexed by kind or by topper id; 0 is "none" in both.
struct GridDescription {
    struct Pictures {
        std::string field_bg;  // Empty for none.
        std::vector<std::string> cells;
        std::vector<std::string> cells_sml;
        std::vector<std::string> toppers;
    };

    int field_ww = 0;
    int field_hh = 0;
    int cell_ww = 0;
    int cell_hh = 0;
    Pictures refpics;
    std::vector<double> probs_cell;
    std::vector<double> probs_tops;
    std::vector<int> tops_maxcn;  // Random placements in a grid's life; -1 is without limit.
    std::vector<int> tops_maxin;  // The least milliseconds between two, over all grids.
    std::vector<int> tops_frozers;
    std::vector<int> tops_blockers;
    int cell_supr_omb_id0 = 0;  // Kinds from this one on are crystals.
};

class ConstantsBO1 {
public:
    enum Topper {
        kNoTopper,
        kTime,
        kBomb,
        kCheese,
        kIce,
        kRowBolt,
        kColumnBolt,
        kCoin,
        kExperience,
        kBlocker
    };

    // The screen writes the layout's grid size into it.
    static GridDescription m3defn;
};

}  // namespace apsis
