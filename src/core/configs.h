// Global flags, text styles and the modules' default settings. All of it is writable: start-up, the skin and
// the game configuration change single fields in place, and readers look them up each time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "scene/shadow.h"

namespace apsis {

// What the style names in text formats ("def", "title" ...) stand for.
struct Styles {
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    Table<std::uint32_t> colors = {{"def", 0xFFFFFF}};
    Table<int> sizes = {{"def", 14}, {"button", 14}, {"title", 14}, {"input", 16}, {"huge", 18}};
    Table<std::string> fonts = {{"def", "Arial"}};
    std::vector<std::string> embeds;  // the fonts that ship with the game
    Table<std::vector<std::string>> bg_sizeclass_assets = {{"def", {}}, {"hint", {}}};  // small to large
    std::vector<Shadow> shadows;  // a format's shadow n is entry n - 1
    std::optional<int> hint_ww;
};

// The page of every statistics hit begins with one of these.
struct StatPaths {
    std::string HOST = "hostapi/";
    std::string SHARE = "hostapi/share/";
    std::string FRIENDS = "hostapi/friends/";
    std::string LOGIN = "login/";
    std::string LOGINREFS = "login/referrer/";
    std::string WARN = "warn/";
    std::string ABTEST = "abtest/";
    std::string PAYMENTS = "payments/";
    std::string WIKI = "show/wiki/";
    std::string TUTOR = "show/tutor/";
    std::string SYS = "sys/";
    std::string SYSARTK = "sys/artk/";
    std::string SYSCHAT = "sys/chat/";
    std::string QUESTS = "quests/";
    std::string COMIX = "comix/";
};

// The look of the preloader. Pictures are asset names, empty for none; "frac" means fractions of the stage.
// The pictures of a progress bar, foreground and background; empty for none.
struct ProgressPictures {
    std::string foreground;
    std::string background;
};

struct PreloaderSettings {
    enum class Direction { kDown, kUp, kRight, kLeft };

    struct FrameAnimation {
        std::string background;
        std::array<double, 2> fracpos = {0.5, 0.5};
        std::vector<std::string> frames;
        double speed = 1;
    };

    std::optional<FrameAnimation> preloader_animframes;
    std::string preloader_bg_bmp;
    std::array<double, 2> preloader_bg_fracpos = {0.5, 0.5};
    std::string preloader_progress_bar_rotational_bmp;
    std::string preloader_progress_bar_rotational_bg;
    std::string preloader_progress_bar_bg_bmp;
    std::string preloader_progress_bar_fg_bmp;
    std::optional<std::array<double, 4>> preloader_progress_bar_fg_scale9frac;
    std::array<double, 4> preloader_progress_bar_fracpos = {0.5, 0.5, 0, 0};  // then offsets in pixels
    Direction preloader_progress_bar_dir = Direction::kDown;                  // in which the fill grows
    double preloader_byteload_limit = 0.5;  // the share of the bar that loading the program fills
    std::string preloader_text_error = "TRY LATER";
    std::string preloader_text_font = "tahoma";
    int preloader_text_size = 12;
    std::uint32_t preloader_text_color = 0xBBBBBB;
    std::uint32_t preloader_text_shadow_color = 0;
    double preloader_text_shadow_alpha = 0;
    double preloader_text_fracwidth = 0.8;
    std::array<double, 2> preloader_text_fracpos = {0.5, 0.98};
    std::uint32_t stage_color = 0;
};

struct AssetSettings {
    // In an address that holds `fragment`, all up to the fragment's end gives way to one of the prefixes.
    struct UrlReplacer {
        std::string fragment;
        std::vector<std::string> prefixes;
    };

    std::string url_base;  // replaces the leading "/" of asset paths
    std::vector<UrlReplacer> url_replacers;
    std::array<int, 2> avatars_size = {50, 50};
    std::array<int, 2> artikul_size = {100, 100};
    std::string protocol_res = "res://";
    std::string protocol_generator = "gen://";
    std::string image_loading_refpic = "miniprl_arc";
};

// The tables of labels, buttons, dialogs and hints hold the toolkit's own types, and so live in ui/.
struct ModuleSettings {
    struct {
        bool track_refs = true;
    } zunRefCounter;

    struct {
        std::string console_psw;  // from the deployment's settings
    } zunBootstrapCore;

    PreloaderSettings zunBootstrapMiniWeb;

    struct {
        int tick_ms = 400;
        std::string queue_name_default = "default";
    } zunLaterEvent;

    AssetSettings zunAssetMan;

    // The overlay roots of the screen states.
    struct {
        std::string state_tutors = "tutors";
        std::string state_alerts = "alerts";
        std::string state_hints = "hints";
    } zunStateMan;
};

struct zunConfigs {
    // The logical size of the stage, and where on the screen it is drawn.
    static inline int STAGE_W = 0;
    static inline int STAGE_H = 0;
    static inline Rect STAGE_VIEWPORT;

    static inline int IS_STANDALONE = 0;  // the desktop or the mobile build, as against a web page
    static inline int IS_MOBILE = 0;
    static inline int IS_DEBUG = 0;
    static inline int IS_PAUSED = 0;              // counts deactivations; an activation clears it
    static inline int IS_FULLSCREEN_PENDING = 0;  // go fullscreen when the preloader has gone
    static inline int IS_KIOSKMODE = 0;

    static inline int ALLOW_BANK = 1;
    static inline bool ALLOW_NOOBSOCIALS = true;  // social prompts for new players
    static inline bool ALLOW_SHARING = true;
    static inline bool ALLOW_INVITING = true;

    static inline Styles STYLES;
    static inline const StatPaths GA_PATHS;
    static inline ModuleSettings MODULES;
};

}  // namespace apsis
