/*
 * Fills in the shared description of the clearing game's grid, whose lists are matched by
 * position.
 */
#include "game/minigames/match3/constants_bo1.h"

namespace apsis {

// Kinds 1 to 8 are ordinary pieces and 9 to 12 crystals, so the picture lists must agree with
// `cell_supr_omb_id0`. `probs_cell` stops at 8 and `probs_tops` before kBlocker, leaving crystals
// and blockers without a weight.
GridDescription ConstantsBO1::m3defn = {
    .field_ww = 9,
    .field_hh = 9,
    .cell_ww = 48,
    .cell_hh = 48,
    .refpics = {.field_bg = "m3field",
                .cells = {"", "cells1", "cells2", "cells3", "cells4", "cells5", "cells6", "cells7", "cells8",
                          "cells1_xx", "cells2_xx", "cells3_xx", "cells4_xx"},
                .cells_sml = {"", "cells1", "cells2", "cells3", "cells4", "cells5", "cells6", "cells7",
                              "cells8", "cells1_xm", "cells2_xm", "cells3_xm", "cells4_xm"},
                .toppers = {"", "cellt_time", "cellt_bomb", "cellt_chee", "cellt_froz", "cellt_molh",
                            "cellt_molv", "cellt_monet", "cellt_exp", "cellt_blok"}},
    .probs_cell = {0, 1, 1, 1, 1, 1, 1, 1, 1},
    .probs_tops = {80, 1, 2, 1, 3, 2, 2, 5, 5},
    .tops_maxcn = {0, 0, -1, 0, -1, -1, -1, 30, 30},
    .tops_maxin = {0, 0, 4000, 0, 0, 4000, 4000, 30, 30},
    .tops_frozers = {kIce},
    .tops_blockers = {kBlocker},
    .cell_supr_omb_id0 = 9,
};

}  // namespace apsis
