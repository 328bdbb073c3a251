/*
 * Sorts the embedded files into packs by name prefix and adds the layout tables, overlays and
 * constants to them. An overlay is a function that `AssetPacks::assetConst` runs on the base table
 * when a layout is asked for, so it takes effect at lookup and not at registration.
 * `addGameRespacks` must run before lookups can find these members.
 */
#include "assets/game_packs.h"

#include "assets/asset_packs.h"
#include "assets/layout.h"
#include "core/i18n.h"

namespace apsis {
namespace {

enum class Pack { kFonts, kPreloader, kCommon, kLargeScreen, kLocale };

struct Claim {
    std::string_view name_prefix;
    Pack pack;
};

// Whatever is not claimed here is common, so a new picture or sound needs no entry.
constexpr Claim kClaims[] = {
    {"fonts/", Pack::kFonts},
    {"Roboto_24_", Pack::kFonts},
    {"intro_zadbg", Pack::kPreloader},
    {"wait_anim_", Pack::kPreloader},
    {"space_bg", Pack::kLargeScreen},
    {"zmod_fg", Pack::kLargeScreen},
    {"magaz_fg", Pack::kLargeScreen},
    {"upper_panel", Pack::kLargeScreen},
    {"intro_stvor", Pack::kLargeScreen},
    {"btl_bg1", Pack::kLargeScreen},
    {"m3field", Pack::kLargeScreen},
    {"strings", Pack::kLocale},
    {"mark_plus", Pack::kLocale},
};

// The first matching claim wins, so a longer prefix has to stand before a shorter one that it
// begins with. The match is at the start of the name: "space_bg2" is claimed, "bg/space_bg" is
// common.
Pack ownerOf(std::string_view name) {
    for (const Claim& claim : kClaims) {
        if (name.starts_with(claim.name_prefix)) return claim.pack;
    }
    return Pack::kCommon;
}

ResPack embeddedFilesOf(Pack owner) {
    ResPack pack;
    for (const auto& [name, asset] : EmbeddedAsset::index()) {
        // Each file has exactly one owner, so these packs never compete for an embedded file.
        if (ownerOf(name) == owner) pack.addEmbedded(name, asset);
    }
    return pack;
}

// `assetConst` repeats this on the same shared table at each lookup. It must therefore assign
// fixed values: an adjustment such as `+=` would add up from call to call. Fields not named here
// keep their base values.
void overlayLargeScreen(UiLayout& layout) {
    layout.locas_ltpos = {Point{210, -100}, Point{510, 0},   Point{210, 100}, Point{510, 200},
                          std::nullopt,     Point{420, 350}, Point{720, 350}};
    layout.citylbt_caps_pos = {0, 0, -750, 60, 0, 0};
    layout.cityrbt_toomega_pos = {0, 0, -45, -395, 0.5, 0.5};
    layout.magaz_size = {700, 420, "magaz_fg", 60, 50};
    layout.magaz_slots = 8;
    layout.buildst_scroller_shifts = {-100, 150};
    layout.station_chaptr_pos = {{0.5, 0, 70, 0, 0.5, 0}, 500, 450};
    layout.vntrofs_pos = {0.5, 0, 0, 150, 0.5, 0};
    // Integer division: the cell is 341 by 175, where the base table has 237 by 175.
    layout.vntrofs_cwh = {1366 / 4, 700 / 4};
    layout.trofy_mnlayr_tabpos = {-380, -250};
    layout.bo1_dnsloy_y = {0.5, 0, 0, 768, 0.5, 0.5};
    layout.bo1_title_pos = {0.5, 0.5, 0, -364, 0.5, 0.5};
    layout.bo1_winpanel_pos = {0.5, 0.5, -535, -200, 1, 0};
    layout.bo1_field_wh = {13, 13};
}

void overlayLargeScreen(BattleLayout& layout) {
    // A field y of 100 lands at 799 - 100 * 1.7 = 629 on the screen, against 700 - 100 * 1.4 = 560
    // in the base table.
    layout.def_field_coord_base = {0, 1, 799, -1, 1.7, 0.85};
    layout.edt_field_coord_base = {0, 1, 568, -1, 1, 0.5};
}

void overlayLargeScreen(StoryLayout& layout) {
    layout.vn_sizeclass = "wide1366";
}

}  // namespace

ResPack ResPreloader::pack() {
    return embeddedFilesOf(Pack::kPreloader);
}

ResPack ResCommon::pack() {
    ResPack pack = embeddedFilesOf(Pack::kCommon);
    pack.addTable<UiLayout>("UI_CONSTS");
    pack.addTable<BattleLayout>("BTLUI_CONSTS");
    pack.addConstant("RATINGS_LIMIT", RATINGS_LIMIT);
    pack.addConstant("FRIENDS_LIMIT", FRIENDS_LIMIT);
    pack.addConstant("RACTIVE_LIMIT", RACTIVE_LIMIT);
    pack.addConstant("FRIENDS_FAKESLOTS", FRIENDS_FAKESLOTS);
    return pack;
}

ResPack ResCommonL::pack() {
    ResPack pack = embeddedFilesOf(Pack::kLargeScreen);
    pack.addOverlay<UiLayout>("UI_CONSTS_L", overlayLargeScreen);
    pack.addOverlay<BattleLayout>("BTLUI_CONSTS_L", overlayLargeScreen);
    pack.addOverlay<StoryLayout>("UI_COMIX_CONF_L", overlayLargeScreen);
    pack.addConstant("CLIENT_TYPE", CLIENT_TYPE);
    pack.addConstant("NATURAL_STAGE_W", NATURAL_STAGE_W);
    pack.addConstant("NATURAL_STAGE_H", NATURAL_STAGE_H);
    return pack;
}

ResPack client_pre::pack() {
    return embeddedFilesOf(Pack::kFonts);
}

ResPack client_mo_ru::pack() {
    return embeddedFilesOf(Pack::kLocale);
}

void client_mo_ru::init() {
    // Comes first, because the string table is itself looked up in these packs.
    addGameRespacks();
    zunI18nMan::addLocale(LOCALE, AssetPacks::assetByteArray("strings").value_or(""));
}

void addGameRespacks() {
    // This table, which `ResCommon::pack` adds, stands for the whole set. Without the check, a
    // second call would append all five packs again.
    if (AssetPacks::getAsset("UI_CONSTS")) return;
    AssetPacks::addRespack(client_pre::pack());
    AssetPacks::addRespack(ResPreloader::pack());
    AssetPacks::addRespack(ResCommon::pack());
    AssetPacks::addRespack(ResCommonL::pack());
    AssetPacks::addRespack(client_mo_ru::pack());
}

}  // namespace apsis
