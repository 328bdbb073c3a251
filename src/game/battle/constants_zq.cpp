/*
 * Fills the battle tables once, while the program starts. The editor's list and the looks both
 * come from `kMaterials`; the physics and the abilities are tables of their own, joined to the
 * rest by name alone. Objects at namespace scope in one source file are initialized from top to
 * bottom, so `kTerrainFills` and `kMaterials` must stay above the tables built from them. Static
 * initializers in other source files cannot count on these tables being ready.
 */
#include "game/battle/constants_zq.h"

#include "base/number.h"

namespace apsis {
namespace {

// Shared by `turf` and `stone`, which copy it into each record.
const std::vector<Color> kTerrainFills = {0x3953A8, 0x3962A8, 0x31376C, 0x2E295A};

// A depth above 0 is what makes a material decor. With no `alt_respics` its picture is a file
// named after the material. Here `r` is a scale, where 1 is the natural size, so the editor needs
// the separate pick radius of 50.
BlockLook decor(int depth) {
    return {.below_all = depth, .cantoverlap = BlockLook::kNoObstacle, .r = 1, .ui_rad = 50, .ui_tab = 4};
}

BlockLook fieldEnd() {
    BlockLook look = decor(3);
    // Having a list makes this decor a mark: `decorPicture` takes it from the picture map and
    // neither scales nor turns it.
    look.alt_respics = {"btlm_modif_scrollstop"};
    look.min_req = 3;
    look.scroll_stop = true;
    look.ui_tab = 3;
    return look;
}

// Sets no `r`; the radius of 30 for these materials stands in `materialPhysics`. The field names
// in such an initializer must keep the order in which `BlockLook` declares them, or it does not
// compile.
BlockLook wind(const char* picture) {
    return {.above_all = true,
            .alt_respics = {picture},
            .cantoverlap = BlockLook::kNoObstacle,
            .save_x_sort = 1,
            .ui_tab = 2};
}

// The radius is given here because these materials have no row in `materialPhysics`.
BlockLook modifier(const char* picture, bool no_ang) {
    return {.alt_respics = {picture},
            .cantoverlap = BlockLook::kNoObstacle,
            .editor_def_f = 10,
            .no_ang = no_ang,
            .r = 50,
            .save_x_sort = 1,
            .ui_tab = 2};
}

// The rows below ask for at least 4 capsules, 5 of `bonus_homb_item` and 10 of `bonus_tbns_item`.
// Each of the three has a save group of its own, apart from group 1, which wind and modifiers
// share.
BlockLook spawnPoint(const char* picture, int min_req, int save_group, BlockLook::Overlap overlap) {
    return {.above_all = true,
            .alt_respics = {picture},
            .cantoverlap = overlap,
            .min_req = min_req,
            .no_ang = true,
            .no_scale = true,
            .save_x_sort = save_group,
            .ui_tab = 3};
}

// Without colours this material is not outlined, and the editor shows no swatch for it.
BlockLook glass(const char* picture) {
    return {.alt_respics = {picture},
            .alt_zazor = 10,
            .cracks_type = BlockLook::kBlink,
            .ui_tab = 1,
            .zorder = 3};
}

// Unlike `glass`, this has both an outline and fill colours, which `isOutlined` requires, so the
// editor also gets a swatch of 0xE2FFFC.
BlockLook ice(const char* picture) {
    return {.alt_respics = {picture},
            .alt_zazor = 10,
            .cracks_type = BlockLook::kBlink,
            .tex_obv = {0xE2FFFC},
            .tex_ovl = {0xABE6FF, 0xABFFF6},
            .ui_tab = 1};
}

// Leaves `ui_tab` at 0 and `zorder` at 1, so it shares its tab with `stone` and `metal` but lies
// in another sub-layer than `stone`.
BlockLook turf(const char* picture, Color outline = 0x001349) {
    return {.alt_respics = {picture},
            .alt_zazor = 10,
            .cracks_type = BlockLook::kBlinkAndShake,
            .tex_obv = {outline},
            .tex_ovl = kTerrainFills};
}

// The wider margin makes the picture reach further past the block: one 225 wide at a radius of 40
// is scaled by 40 / ((225 - 25) / 2) = 0.4 and so spans 90, where the block spans 80.
BlockLook stone(const char* picture, Color outline = 0x072223) {
    return {.alt_respics = {picture},
            .alt_zazor = 25,
            .cracks_type = BlockLook::kBlinkAndShake,
            .tex_obv = {outline},
            .tex_ovl = kTerrainFills,
            .zorder = 2};
}

// The margin is a parameter because three materials share one picture. For a picture 125 wide and
// a radius of 30, a margin of 10 gives a scale of about 0.52 and a margin of 25 gives 0.6.
BlockLook metal(const char* picture, double margin) {
    return {.alt_respics = {picture},
            .alt_zazor = margin,
            .cracks_type = BlockLook::kBlinkAndShake,
            .tex_obv = {0xCEF2B4},
            .tex_ovl = {0x56F8CA, 0x56F8A7}};
}

// In the order of the editor's panel.
const std::vector<std::pair<std::string, BlockLook>> kMaterials = {
    {"trava1_block", turf("btlm_trava_block_t1")},
    {"trava2_block", turf("btlm_trava_block_t1")},
    {"trava3_block", turf("btlm_trava_block_t1")},
    {"trava4_block", turf("btlm_trava_block_t2")},
    {"trava5_block", turf("btlm_trava_block_t2", 0x23486F)},
    {"stone1_block", stone("btlm_stone_block_t1")},
    {"stone2_block", stone("btlm_stone_block_t1")},
    {"stone3_block", stone("btlm_stone_block_t1")},
    {"stone4_block", stone("btlm_stone_block_t2")},
    {"stone5_block", stone("btlm_stone_block_t2", 0x23486F)},
    {"metal1_block", metal("btlm_metal1_block", 10)},
    {"metal2_block", metal("btlm_metal2_block", 10)},
    {"metal3_block", metal("btlm_metal2_block", 25)},
    {"metal4_block", metal("btlm_metal2_block", 25)},
    {"ice1_block", ice("btlm_ice1_block")},
    {"ice2_block", ice("btlm_ice2_block")},
    {"stekl1_block", glass("btlm_stekl1_block")},
    {"stekl2_block", glass("btlm_stekl2_block")},
    {"puffy_block", glass("btlm_puffy_block")},
    {"wind_block", wind("btlm_wind_block")},
    {"windbh_block", wind("btlm_windbh_block")},
    {"windwh_block", wind("btlm_windwh_block")},
    {"modif_shift", modifier("btlm_modif_shift", false)},
    {"modif_hide", modifier("btlm_modif_hide", true)},
    {"capsule", spawnPoint("btlm_capsule", 4, 4, BlockLook::kKeepsClear)},
    {"bonus_homb_item", spawnPoint("btlm_bonus_homb_item", 5, 2, BlockLook::kObstacle)},
    {"bonus_tbns_item", spawnPoint("btlm_bonus_tbns_item", 10, 3, BlockLook::kKeepsClear)},
    {"dc_decor1", decor(2)},
    {"dc_decor2", decor(2)},
    {"dc_decor3", decor(2)},
    {"dc_decor4", decor(1)},
    {"dc_decor5", decor(2)},
    {"dc_decor6", decor(1)},
    {"dc_decor7", decor(1)},
    {"dc_decor8", decor(1)},
    {"dc_decor9", decor(1)},
    {"dc_decor10", decor(1)},
    {"dc_decor11", decor(2)},
    {"dc_decor12", decor(1)},
    {"dc_decor20", decor(1)},
    {"dc_decor21", decor(1)},
    {"dc_decor22", decor(1)},
    {"dc_decor23", decor(1)},
    {"dc_decor24", decor(1)},
    {"dc_decor50", decor(3)},
    {"dc_decor51", decor(3)},
    {"dc_fieldend", fieldEnd()},
};

// The order has to come from `kMaterials`, since the map of looks sorts its names.
std::vector<std::string> materialNames() {
    std::vector<std::string> names;
    for (const auto& material : kMaterials) names.push_back(material.first);
    return names;
}

BlockLooks materialLooks() {
    BlockLooks looks;
    // `insert` keeps the first record of a repeated name, while `materialNames` would list that
    // name twice. Keep the names unique.
    looks.records.insert(kMaterials.begin(), kMaterials.end());
    // Ten degrees.
    looks.editor_def_rotation_step = kPi / 18;
    return looks;
}

// The rows in braces go by position, in the order of the comment inside. The table also covers
// names that are not in the editor's list, such as "bullet".
NamedRecords<BlockPhysics> materialPhysics() {
    constexpr int kSquare = BlockPhysics::kSquare;
    NamedRecords<BlockPhysics> table{{
        // r, forma, dens, fric, rest, damp_a, damp_v
        {"ice1_block", {25, 0, 1, 0.1, 0, 0, 0}},
        {"ice2_block", {30, kSquare, 1, 0.1, 0, 0, 0}},
        {"stekl1_block", {20, 0, 1, 0.1, 0, 0, 0}},
        {"stekl2_block", {30, kSquare, 1, 0.1, 0.3, 0, 0}},
        {"puffy_block", {20, 0, 0.4, 0.1, 1.1, 0, 0.3}},
        {"bonus_homb_item", {22, 0, 1, 0, 0.3, 0.05, 0.2}},
        {"bonus_tbns_item", {17, 0, 1, 0, 0.6, 0.05, 0.4}},
        {"capsule", {17, 0, 5, 0.4, 0, 0.05, 0.1}},
        {"bullet", {5, 0, 1.25, 0.4, 0.1, 0.05, 0}},
        {"wind_block", {30, 0, 1, 0, 0, 0, 0}},
        {"windbh_block", {30, 0, 1, 0, 0, 0, 0}},
        {"windwh_block", {30, 0, 1, 0, 0, 0, 0}},
    }};
    constexpr int kVariants = 7;
    // Adds three rows per variant: 3 gives `trava3_block`, `stone3_block` and `metal3_block`.
    // `kMaterials` has fewer variants than this, so some rows have no look. Density stays at its
    // default of 1.
    for (int variant = 1; variant <= kVariants; ++variant) {
        const std::string suffix = std::to_string(variant) + "_block";
        table.records["trava" + suffix] = {.r = 25, .fric = 100};
        // Variant 3 is the small one, with a radius of 25 against 40.
        table.records["stone" + suffix] = {.r = variant == 3 ? 25.0 : 40.0, .fric = 100};
        // The radius is half the side of a square, so these are 60 wide.
        table.records["metal" + suffix] = {.r = 30, .forma = kSquare, .fric = 100};
    }
    return table;
}

// `is_proc` puts a percent sign after the number in the skill row.
Ability chance(const char* icon) {
    return {.is_proc = true, .skill_icon = icon};
}

// The two counts are easily swapped in a call: first the bullets that float about the capsule,
// then the extra shots. The icon named here is a fallback, used where the picture map has no
// "weap_icon_url" for the weapon.
Ability weapon(int trail, const char* sound, int floating_bullets, int bonus_shots) {
    return {.bulbns = bonus_shots,
            .bullet_pre = floating_bullets,
            .sfx = sound,
            .skill_icon = "skill_count",
            .trail_type = trail};
}

// `fortify` passes an empty icon, for which `skillIcon` gives null, and a trail of 0, which leaves
// none.
Ability manoeuvre(const char* icon, int trail, double least_force) {
    return {.player_force_min = least_force,
            .ppred_nograv = 1,
            .sfx = "sfx_weap_jumper",
            .skill_icon = icon,
            .trail_type = trail};
}

}  // namespace

const std::vector<std::string> ConstantsZQ::BFE_BLOCK_LIST = materialNames();
const BlockLooks ConstantsZQ::BFE_BLOCK_UI = materialLooks();
const NamedRecords<BlockPhysics> ConstantsZQ::BFE_BLOCK_PHYS = materialPhysics();

// Keyed and sorted by name, so the order of the rows has no effect; slots and skill rows take
// theirs from `ABILS_ORDER` and `ABILS_ORDER_HINT`.
const NamedRecords<Ability> ConstantsZQ::ABILS = {{
    {"krit", chance("skill_krit")},
    {"uvor", chance("skill_uvort")},
    {"perez", chance("skill_perez")},
    {"jnitro", chance("skill_perez")},
    {"health", {.skill_icon = "skill_heart"}},
    {"jumper", manoeuvre("skill_jumps", 1, 0.6)},
    {"fortify", manoeuvre("", 0, 0)},
    {"pistol", weapon(1, "sfx_weap_pistol", 1, 0)},
    {"bumper", weapon(1, "sfx_weap_bumper", 1, 5)},
    {"zemledir", weapon(1, "sfx_weap_bumper", 2, 5)},
    {"fractup", weapon(1, "sfx_weap_granat", 1, 5)},
    {"shotgun", weapon(1, "sfx_weap_shotgun", 3, 5)},
    {"granat", weapon(2, "sfx_weap_granat", 1, 5)},
    {"fractdn", weapon(1, "sfx_weap_fractdn", 1, 5)},
    {"shrapnel", weapon(1, "sfx_weap_shotgun", 5, 5)},
    {"granatb", weapon(2, "sfx_weap_granat", 1, 5)},
    {"granatb_2", weapon(2, "sfx_weap_granat", 0, 5)},
    {"bumperb", weapon(1, "sfx_weap_bumper", 1, 5)},
    {"bumperb_2", weapon(1, "sfx_weap_bumper", 0, 0)},
    {"bumperb_3", weapon(1, "sfx_weap_bumper", 0, 5)},
    {"setka", weapon(2, "sfx_weap_granat", 1, 5)},
    {"pulemt", weapon(1, "sfx_weap_shotgun", 6, 5)},
    {"bouncer", weapon(2, "sfx_weap_fractdn", 1, 5)},
}};

}  // namespace apsis
