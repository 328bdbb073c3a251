// The fixed tables of battles: block materials, queue groups, timed effects and abilities.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"

namespace apsis {

// How a material is drawn in battle, and how the editor treats it.
struct BlockLook {
    enum Overlap { kNoObstacle = -1, kObstacle = 0, kKeepsClear = 1 };
    enum Cracks { kNoCracks = 0, kBlinkAndShake = 1, kBlink = 2 };

    bool above_all = false;                // The editor draws it over all block layers and picks it from any.
    std::vector<std::string> alt_respics;  // Each block takes one, found under "blk:" in the picture map.
    double alt_scale = 1;
    double alt_zazor = 0;  // Pixels of the picture's width that reach beyond the block.
    int below_all = 0;     // Above 0 the material is decor, at this depth.
    Overlap cantoverlap = kObstacle;
    Cracks cracks_type = kNoCracks;
    std::optional<double> editor_def_f;  // A new block's strength in percent.
    std::optional<Point> editor_snap2grid_offset;
    int min_req = 0;  // A field needs this many to be saved.
    bool no_ang = false;
    bool no_scale = false;
    std::optional<double> r;  // The default radius; of decor, the picture's scale.
    int save_x_sort = 0;      // Above 0: saved after all others, group by group, each by x.
    bool scroll_stop = false;
    std::vector<Color> tex_obv;  // Outline colours to choose from,
    std::vector<Color> tex_ovl;  // and fill colours.
    double ui_rad = 0;           // The editor's pick radius, in place of the block's own.
    int ui_tab = 0;
    int zorder = 1;  // The sub-layer of an outlined material.

    bool isDecor() const { return below_all > 0; }
    bool isOutlined() const { return !tex_ovl.empty() && !tex_obv.empty(); }
};

struct BlockPhysics {
    static constexpr int kSquare = 1;

    double r = 0;
    int forma = 0;  // kSquare, with the radius as its half side; else a circle.
    double dens = 1;
    double fric = 0;
    double rest = 0;
    double damp_a = 0;
    double damp_v = 0;
};

// A weapon, a kind of bullet or a skill.
struct Ability {
    int bulbns = 0;      // Extra shots under the timed effect ABILS_BULBNS.
    int bullet_pre = 0;  // Bullets that float around the capsule; above 0 for weapons that shoot.
    bool is_proc = false;
    std::optional<double> player_force_min;
    int ppred_nograv = 0;  // 1: the path preview ignores gravity; -1: there is none.
    std::string sfx;
    std::string skill_icon;
    std::optional<int> trail_type;  // Every bullet has one; 0 leaves no trail.
};

template <class Record>
struct NamedRecords {
    std::map<std::string, Record, std::less<>> records;

    // Null for an unknown name.
    const Record* find(std::string_view name) const {
        const auto found = records.find(name);
        return found == records.end() ? nullptr : &found->second;
    }
};

struct BlockLooks : NamedRecords<BlockLook> {
    double editor_def_move_step = 10;
    double editor_def_rotation_step = 0;
    std::optional<Point> editor_snap2grid;
    int max_layer = 3;   // Block layers.
    int max_zorder = 3;  // Outlined sub-layers of each; one more above them takes the plain materials.
};

template <std::size_t kSize>
struct NameList : std::array<std::string_view, kSize> {
    bool contains(std::string_view name) const {
        return std::find(this->begin(), this->end(), name) != this->end();
    }
};

class ConstantsZQ {
public:
    static constexpr NameList<5> BFE_BLOCK_TABS = {
        {"LABEL.BFE.TAB0", "LABEL.BFE.TAB1", "LABEL.BFE.TAB2", "LABEL.BFE.TAB3", "LABEL.BFE.TAB4"}};
    // The materials that the editor offers, in the order of its panel.
    static const std::vector<std::string> BFE_BLOCK_LIST;
    static const BlockLooks BFE_BLOCK_UI;
    static const NamedRecords<BlockPhysics> BFE_BLOCK_PHYS;

    // The two tutorial battles, then the queue of a player's first battles in a sector.
    static constexpr NameList<3> QUEUE_NOOBQQ = {{"noob", "noob2", "def_noob"}};
    // After a long battle in these the player rates the opponents.
    static constexpr NameList<4> QUEUE_ASKSOCSCORE = {{"def", "def2", "def3", "def4"}};
    static constexpr NameList<1> QUEUE_TOTALIZATOR = {{"htot"}};
    static constexpr NameList<1> QUEUE_DUEL = {{"duel"}};
    static bool isTutorialQueue(std::string_view queue) {
        return queue == QUEUE_NOOBQQ[0] || queue == QUEUE_NOOBQQ[1];
    }

    // The player's timed effects.
    static constexpr const char* ABILS_EXPBNS = "expbns3";   // Triple experience.
    static constexpr const char* ABILS_ZOLBNS = "zolbns3";   // Triple game money.
    static constexpr const char* ABILS_BULBNS = "bulbns3";   // More shots of the extra weapon.
    static constexpr const char* ABILS_DOPWEAP = "dopweap";  // The extra weapon takes part.
    static constexpr const char* ABILS_MAGBNS = "bonsmag";   // Kill stars fly to the capsule.
    static constexpr const char* ABILS_SNIPER = "sniprx";    // A longer preview and no contact lock.

    static const NamedRecords<Ability> ABILS;
    // The order of the weapon slots.
    static constexpr NameList<16> ABILS_ORDER = {{"health", "jumper", "pistol", "bumper", "shotgun", "granat",
                                                  "bumperb", "shrapnel", "granatb", "fractdn", "zemledir",
                                                  "fractup", "setka", "pulemt", "bouncer", "fortify"}};
    // The order of a capsule's row of skills.
    static constexpr NameList<20> ABILS_ORDER_HINT = {
        {"health",  "krit",     "uvor",    "perez",  "lock_h",  "max_flyes", "jnitro",
         "pistol",  "bumper",   "shotgun", "granat", "bumperb", "shrapnel",  "granatb",
         "fractdn", "zemledir", "fractup", "setka",  "pulemt",  "bouncer"}};
    static constexpr const char* ABILS_DEFAULT = "pistol";
    static constexpr const char* ABILS_DEFAULT2 = "jumper";
    static constexpr const char* ABILS_DEFAULT3 = "fortify";
    // The weapon panel has at least this many slots.
    static constexpr int ABILS_MIWEAPS = 4;
};

}  // namespace apsis
