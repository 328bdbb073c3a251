// The options of hints, arrows, info panels and fly-offs (see hinting.h). Times are in seconds.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "display/layout.h"
#include "ui/label_options.h"

namespace apsis {

// The hint's anchor goes on the anchor of the target's rectangle grown by the margin. Anchors are fractions.
struct HintDirection {
    Point hint_anchor;
    Point target_anchor;
    double margin = 0;

    bool operator==(const HintDirection&) const = default;
};

struct HintOptions {
    // Tap hints: asked at every tap; what it gives replaces the text.
    std::function<std::optional<ContentList>()> dynamicContent;
    std::optional<HintDirection> hint_align;           // Below the target by default, or above if need be.
    std::optional<HintDirection> hint_align_opposite;  // For when the hint would stick out of the screen.
    std::function<Ref<UISprite>()> hint_footer;        // Builds what goes under the content.
    std::optional<LabelOptions> hint_format;
    bool inscreen_force = false;  // Push the hint back inside the screen.
    bool modalityAware = true;    // Tap hints.
    bool useHandCursor = false;   // Tap hints.
};

struct ArrowOptions {
    int animation_type = 0;  // 0 turns the arrow to its point and bobs it; 1 pulses it as it is.
    std::optional<double> autoclose;
    std::optional<double> fade_in;
    Point frac_pos = {0.5, 0.5};  // The point of the target to show.
    std::optional<std::string> refpic;
    double xoff = 0;
    double yoff = 0;
};

inline constexpr const char* kInfoPanelTag = "_ipnl_tag";

struct InfoPanelOptions {
    int anim = 0;  // 1 bobs the text.
    bool close_bt = false;
    LabelOptions format;          // Of the text: wrap, size, color...
    Point frac_pos = {0.5, 0.5};  // The point of the screen for the panel's centre.
    // Panels that have the tag are closed, unless one of these two is given.
    bool prev_chain = false;          // Wait behind a Next button on the open panel.
    std::optional<Point> prev_shift;  // Move them by this much.
    std::string stat_hit_base;
    Placement text_pos;
    double time = 5;  // 0 or less keeps the panel.
    std::optional<std::string> title;
    std::string uitag = kInfoPanelTag;
    double ww = -5;  // Of the text; 0 or less fits it.
};

struct FlyoffOptions {
    // Offsets x and y at the start, then at the end. The fly-off then hangs on the target's top-left corner.
    std::optional<std::array<double, 4>> absfly_pos;
    bool add_dim = false;  // A dark backing.
    Value color;
    double delay = 0;
    std::optional<Point> dims;  // The logical size, in place of the measured one.
    bool gravt = false;         // Drift at random, and neither stack nor sum.
    double icons_scale = 1;
    std::string kumul_key;  // The target's fly-offs with one key show the sum of their values.
    int kumul_val = 0;
    Value shadow_color;
    Value size;
    Weak<UISprite> stg;  // The holder; wins over `uistate`.
    double time_visible = 1;
    std::string uistate;  // The state whose layer holds the fly-off, in place of the hints'.
    double xoff = 0;
    double yoff = 0;
};

struct SkillIconOptions {
    Value color;
    std::optional<double> icon_hh;  // The icon's logical height.
    double icon_scale = 1;
    std::optional<double> label_xoff;  // Right after the icon by default.
    Value size;
};

}  // namespace apsis
