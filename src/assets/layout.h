// The layout tables of the screens: `addChildAlignedA(button, uiLayout().station_close_pos)`.
// The defaults here are the base tables; the large-screen pack lays its own values over them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "base/placement.h"

namespace apsis {

struct UiLayout {
    // The main background of every room.
    Placement mainbg_pos{0.5, 0, 0, 0, 0.5, 0};

    // The city.

    // The top-left corner of each location's panel on the sector map; a location without one has no panel.
    std::array<std::optional<Point>, 7> locas_ltpos{Point{200, -50}, Point{400, 15}, Point{200, 80},
                                                    Point{400, 145}, std::nullopt,   Point{310, 250},
                                                    Point{510, 250}};
    Placement cityrbt_pos{1, 0.5, -110, 65, 0, 0};             // The right-hand button groups.
    Placement citylbt_pos{0.5, 0.5, 0, 0, 0, 0};               // The left-hand button groups.
    Placement citycbt_pos{0.5, 0.5, 0, 0, 0, 0};               // The centre button groups.
    Placement citylbt_caps_pos{0, 0, -540, -50, 0, 0};         // The selected capsule's panel.
    Placement citycbt_play_pos{0, 0, 0, -50, 0.5, 0.5};        // The start-battle button.
    Placement cityrbt_bt2_pos{0, 0, -145, -50, 0, 0.5};        // The building-site button.
    Placement cityrbt_bt3_pos{0, 0, -145, 18, 0, 0.5};         // The crystal-sale button.
    Placement cityrbt_stanc_pos{0, 0, -35, -250, 0, 0.5};      // Its offsets move the station picture.
    Placement cityrbt_toomega_pos{0, 0, -45, -360, 0.5, 0.5};  // The return-to-station button.
    Placement cityrbt_wr_pos{0, 0, -185, -310, 0.5, 0.5};      // The week-rating panel.
    // The corporation logos of the week rating, by rank.
    Placement citywr_kp1_pos{0, 0, -20, 10, 0, 0};
    Placement citywr_kp2_pos{0, 0, 80, 40, 0, 0};
    Placement citywr_kp3_pos{0, 0, 180, 70, 0, 0};
    Placement timeeffs_pos{0, 0, 260, 25, 0, 0};  // The timed-effects panel.
    Point btl_lop_szp{0, -17};                    // The lookup timer's offset from its dialog's centre.

    // The friends bar and the panels that the rooms share.

    struct FriendsList {
        double width;
        double height;
        double slide;  // How far the bar moves when it hides.
    };
    struct ShopList {
        double width;
        double height;
        std::string bg_style;
        double gap_x;
        double gap_y;
    };

    Placement friends_panel_pos{0, 1, 0, 0, 0, 1};
    Placement friends_title_pos{1, 0.5, 25, 35};
    Placement friends_panel_content_pos{0.5, 0.5, -30, 50};
    FriendsList friends_panel_content_size{700, 121, 165};
    Placement friends_guestpn_pos{0.5, 0.5, 0, 55};             // The guest panel shown on a visit.
    Placement friends_userswitch_pos{0.5, 0, 210, 15, 0.5, 0};  // The switch to the friends view.
    Placement friends_rateswitch_pos{0.5, 0, 280, 15, 0.5, 0};  // The switch to the ratings view.
    Placement friends_1hrswitch_pos{0.5, 0, 350, 15, 0.5, 0};   // The switch to the most-active view.
    Placement friends_chat_pos{0.5, 0, -350, 15, 0.5, 0};
    Placement friends_gameinfo_pos{0.5, 0, -280, 15, 0.5, 0};
    Placement friends_pochtabt_pos{0.5, 0, -210, 15, 0.5, 0};  // The mail button.
    Placement friends_bankbt_pos{0.5, 0, -140, 15, 0.5, 0};
    Placement friends_userstat_pos{0.5, 0, -70, 15, 0.5, 0};
    Placement friends_visitrate_pos{1, 0, 10, 200, 1, 0};  // The rating dialog when it sits in a panel.
    Placement pause_button_pos{1, 1, -40, -40};
    Placement uinfobz_pos{0, 0, 35, 20, 0, 0};      // The player's card.
    Placement uinfost_pos{0, 0, 38, 30, 0.5, 0.5};  // Base of the inventory, shop and gallery buttons.
    Placement magaz_pos{0.5, 0.5};                  // The shop and the item selector.
    Placement bank_pos{0.5, 0.54};
    ShopList magaz_size{470, 320, "magaz_fg", 30, 20};
    int magaz_slots = 6;  // Icons on a page of the shop.

    // The other rooms.

    struct ChapterList : Placement {
        double list_x;
        double buttons_x;
    };
    struct Cells {
        int columns;
        int rows;
    };

    Point buildst_scroller_shifts{150, 150};               // Added to every building's position.
    Placement station_mastres_pos{0, 0, 370, 55, 0.5, 0};  // A room's own action buttons.
    Placement station_close_pos{1, 0, -155, 30, 0.5, 0};   // A room's back button.
    ChapterList station_chaptr_pos{{0.5, 0, 70, 0, 0.5, 0}, 300, 400};
    Placement vntrofs_pos{0.5, 0, 0, 100, 0.5, 0};  // The trophy gallery's content.
    Point vntrofs_cwh{950 / 4, 700 / 4};            // A gallery cell's width and height, in whole pixels.
    Placement trofy_main_cpos{0.5, 0.5, 0, 0, 0.5, 0.5};  // The rooms' foreground frame.
    Placement trofy_mnlayr_cpos{0.5, 0.5, 70, 0};         // The content layer inside the frame.
    Point trofy_mnlayr_tabpos{-360, -235};                // The first tab, from the content layer's anchor.
    Placement trofy_btr_cpos{0.5, 0.5, 330, 0};           // The page button on the right.
    Placement trofy_ltr_cpos{0.5, 0.5, -190, 0};          // The page button on the left.
    Placement trofy_inv_cpos{0, 0.5, 85, -110, 0.5, 0};   // The inventory panel inside the frame.
    Placement trofy_inv2_cpos{0, 0.5, 85, 110, 0.5, 1};   // The fitting room's second inventory panel.

    // The match-3 screen.

    Placement bo1_dnsloy_y{0.5, 0, 0, 630, 0.5, 0.5};  // The waiting line.
    Placement bo1_m3fld_pos{0.5, 0.5, 0, -10, 0.5, 0.5};
    Placement bo1_title_pos{0.5, 0.5, 0, -280, 0.5, 0.5};
    Placement bo1_winpanel_pos{0.5, 0.5, -400, -200, 1, 0};
    std::optional<Cells> bo1_field_wh;  // Replaces the game's own field size.

    // The place of the logo of the corporation of rank 1, 2 or 3.
    [[nodiscard]] const Placement& weekRankPos(int rank) const {
        return rank <= 1 ? citywr_kp1_pos : rank == 2 ? citywr_kp2_pos : citywr_kp3_pos;
    }
};

struct BattleLayout {
    // Screen x = x_origin + field x * x_factor * global_scale, and y likewise.
    struct FieldTransform {
        double x_origin;
        double x_factor;
        double y_origin;
        double y_factor;
        double global_scale;
        double capsule_scale;
    };
    // Each is multiplied by the field's global scale.
    struct PlayerDistances {
        double label_height;
        double ground_hit_radius;
        double static_hit_radius;
    };
    // Lengths of an aiming drag.
    struct AimDrag {
        double min_force;   // Gives the weapon's least force; a shorter drag does not aim.
        double full_force;  // Gives full force.
        double limit;       // A drag counts only while it is shorter.
    };
    struct TimerPanel {
        Point timer;
        Point messages;
    };

    Placement boybg_pos{0, 0, 0, 0, 0, 0};  // The field's layers.
    FieldTransform def_field_coord_base{0, 1, 700, -1, 1.4, 0.7};
    FieldTransform edt_field_coord_base{0, 0.75, 550, -0.75, 1, 0.5};  // The editor's field.
    PlayerDistances player_dists{30, 30, 20};
    double player_blick_dist = 200;  // A bullet nearer than this puts a glint on a participant.
    AimDrag player_reltarg_prg{50, 250, 1000};
    double player_force_nopath = 25;  // The least distance of the path preview.
    double g_constmul = -2.9;         // The path preview's factor of gravity.
    double g_forcemul = 150.0 / 90;   // The path preview's factor of force.
    Point weaponpnl_cpos{-180, -10};  // The weapon panel's contents.
    // The weapon slots; further slots start over.
    std::array<Point, 5> weaps_cpos{{{10, 10}, {110, 80}, {220, 80}, {320, 10}, {420, 120}}};
    // The fortification marks around a participant.
    std::array<Point, 5> weap_dotsp{{{0, 45}, {46, 10}, {-46, 10}, {27, -40}, {-27, -40}}};
    TimerPanel timerpnl_cpos{{-40, 83}, {10, 105}};
    double replay_speed = 1;  // Milliseconds of replay for each tick of a turn.
};

struct StoryLayout {
    std::string vn_sizeclass;  // The story player's size class; the base layout has none.
};

// "UI_CONSTS" under "UI_CONSTS_L".
const UiLayout& uiLayout();
// "BTLUI_CONSTS" under "BTLUI_CONSTS_L".
const BattleLayout& battleLayout();
// "UI_COMIX_CONF" under "UI_COMIX_CONF_L".
const StoryLayout& storyLayout();

}  // namespace apsis
