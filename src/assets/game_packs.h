// The client's own resource packs. Their files are whatever the content build embedded.
#pragma once

#include <string_view>

#include "assets/res_pack.h"

namespace apsis {

// The pictures of the start-up overlay.
struct ResPreloader {
    static ResPack pack();
};

// The base layout tables, the list limits, and every embedded file that no other pack claims.
struct ResCommon {
    static constexpr int RATINGS_LIMIT = 32;
    static constexpr int FRIENDS_LIMIT = 16;
    static constexpr int RACTIVE_LIMIT = 16;
    static constexpr int FRIENDS_FAKESLOTS = 20;

    static ResPack pack();
};

// The large desktop screen: its overlays of the layout tables and its full-screen pictures.
struct ResCommonL {
    static constexpr std::string_view CLIENT_TYPE = "exe";
    static constexpr int NATURAL_STAGE_W = 1366;
    static constexpr int NATURAL_STAGE_H = 768;

    static ResPack pack();
    // The skin calls it last, for a screen class to adjust the look. This one needs no adjustment.
    static void initUISkin() {}
};

// The fonts of the interface.
struct client_pre {
    static ResPack pack();
};

// The Russian string table, and the pictures that belong to the locale.
struct client_mo_ru {
    static constexpr std::string_view LOCALE = "ru";

    static ResPack pack();
    // Registers the packs and adds the table to its locale. Calling it again changes no lookup.
    static void init();
};

// Registers the fonts' pack, the three Res packs and the locale's, in that order, unless they are
// registered.
void addGameRespacks();

}  // namespace apsis
