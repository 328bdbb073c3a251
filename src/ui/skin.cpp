/*
 * Fills the shared tables from which the toolkit and the features take their looks. initUISkin
 * loads the atlases and the bitmap font, prepares sized copies of backgrounds, and then fills the
 * tables, which refer to those fonts and copies by name. The names are plain strings, so a copy
 * and its uses must be changed together. initUISkinOnLogin adds the one entry that depends on the
 * catalogue, and may run again at each login.
 */
#include "ui/skin.h"

#include <fmt/format.h>

#include "assets/asset_man.h"
#include "assets/game_packs.h"
#include "assets/layout.h"
#include "core/i18n.h"
#include "data/artikul.h"
#include "data/constants.h"
#include "scene/bitmap_font.h"
#include "ui/feature_looks.h"
#include "ui/hooks.h"
#include "ui/toolkit_settings.h"

namespace apsis {

namespace {

// The font is read from the Roboto_24_fnt description but registered under this name, which the
// "def_bm" style and the talks use.
constexpr const char* kBitmapFont = "comixfont_24";
constexpr const char* kDialog = "dialog_bg_cs55_t55";
constexpr const char* kPopup = "popup_bg_cs30_t30";
constexpr const char* kHint = "defhint_cs20_t65";
// The name of a stage-wide copy that prepareBackgrounds makes and fillFeatureLooks hands to the
// talks.
constexpr const char* kPhraseMark = "text_black_grad#max";
constexpr double kDialogWidth = 740;
// Passed for the side that a copy's label leaves out: the width of the hints and the height of the
// phrase mark.
constexpr double kBaseSize = -1;
constexpr int kCorporations = 3;

using CloseButton = BackgroundTraits::CloseButton;

struct PreparedBackground {
    // Base and label joined make the copy's name, such as "popup_bg_cs30_t30#550.100". Other
    // tables look it up by that exact text.
    std::string base;
    const char* label;
    double ww;
    double hh;
    std::optional<BackgroundTraits> traits;  // Without any, those of its size class hold.
};

void loadPicturesAndFont() {
    zunAssetMan::unpackTextureAtlas("bo1_parts_xml", "bo1_parts");
    zunAssetMan::unpackTextureAtlas("ui_parts_xml", "ui_parts");

    const XmlDocument description = XmlNode::parse(zunAssetMan::assetByteArray("Roboto_24_fnt").value_or(""));
    // The pages lie beside the description, under the names of their files.
    const Ref<BitmapFont> font =
        description ? BitmapFont::parse(*description, &zunAssetMan::assetBitmap) : nullptr;
    // Without a description the labels keep to the built-in small font; a missing page leaves its glyphs out.
    if (font) BitmapFont::add(kBitmapFont, font);
}

void prepareBackgrounds() {
    const BackgroundTraits framed = {.border_insets = {10, 10, 10, 10}};
    // The close button sits at a fraction of the box plus a shift: {1, 0, -50, 50} is 50 in from
    // the right edge and 50 below the top, which is (690, 50) on a box of 740 by 400.
    const BackgroundTraits roomy = {.border_insets = framed.border_insets,
                                    .closebt = CloseButton{{1, 0, -50, 50}}};
    const PreparedBackground copies[] = {
        {kDialog, "#740.400", kDialogWidth, 400, roomy},
        {kDialog, "#740.500", kDialogWidth, 500, roomy},
        {kDialog, "#740.600", kDialogWidth, 600, roomy},
        {kDialog, "#600.300", 600, 300, framed},
        {kDialog, "#600.600", 600, 600, framed},
        {"bg_mehan_cs30_t30", "#200.200", 200, 200},
        {"bg_mehan2_cs30_t30", "#230.200", 230, 200},
        {kPopup, "#550.100", 550, 100, BackgroundTraits{.closebt = CloseButton{{1, 0.5, -50, 0}}}},
        {kPopup, "#550.200", 550, 200},
        {kPopup, "#220.150", 220, 150},
        {kPopup, "#220.400", 220, 400},
        {kPopup, "#240.130", 240, 130},
        {kHint, "#250", kBaseSize, 250},
        {kHint, "#350", kBaseSize, 350},
    };
    for (const PreparedBackground& copy : copies) {
        const std::string name = copy.base + copy.label;
        Backgrounds::prepareBackgroundForStyle(copy.base, name, copy.ww, copy.hh);
        if (copy.traits) Backgrounds::backgroundTraitsForStyle(name) = *copy.traits;
    }
    Backgrounds::prepareBackgroundForStyle("text_black_grad_cl5_cr5", kPhraseMark, zunConfigs::STAGE_W,
                                           kBaseSize);

    // Here and for "magaz_fg" just the close button is replaced and other traits stay. The
    // assignment to "twide_bg2_cs20" replaces the whole record, so traits it does not name fall
    // back to their defaults.
    Backgrounds::backgroundTraitsForStyle("hint").closebt =
        CloseButton{.pos = {0.5, 1, 0, 3}, .bg_style = "artkslot_btn", .text_id = "LABEL.DIALOG_CLOSE"};
    Backgrounds::backgroundTraitsForStyle("magaz_fg").closebt = CloseButton{{1, 0, -50, 55}};
    Backgrounds::backgroundTraitsForStyle("twide_bg2_cs20") = {.closebt = CloseButton{{1, 0, -50, 50}},
                                                               .dlgtitle = Placement{0.5, 0, 0, 10}};
}

// The base picture, then its copies.
std::vector<std::string> sizeClass(const std::string& base, std::initializer_list<const char*> labels) {
    std::vector<std::string> names = {base};
    for (const char* label : labels) names.push_back(base + label);
    return names;
}

void fillStyles(Styles& styles) {
    // Each label in these three lists must name a copy that prepareBackgrounds made. Other copies,
    // such as "#600.600" and the narrow popups, are left out and have to be asked for by their
    // full names.
    styles.bg_sizeclass_assets["def"] = sizeClass(kDialog, {"#600.300", "#740.400", "#740.500", "#740.600"});
    styles.bg_sizeclass_assets["hint"] = sizeClass(kHint, {"#250", "#350"});
    styles.bg_sizeclass_assets["shade"] = sizeClass(kPopup, {"#550.100", "#550.200"});
    styles.hint_ww = 250;

    styles.fonts["def"] = "Roboto-Regular";
    styles.fonts["title"] = "Micra";
    styles.fonts["wincour"] = "_typewriter";
    styles.fonts["def_bm"] = kBitmapFont;
    // Lists the two outline fonts. "_typewriter" names a device font, and the bitmap font is
    // registered by loadPicturesAndFont.
    styles.embeds = {"Roboto-Regular", "Micra"};

    styles.sizes = {{"def", 18},   {"button", 14}, {"small", 14}, {"tiny", 10},
                    {"title", 14}, {"input", 24},  {"big", 24},   {"huge", 30}};
    styles.colors = {{"def", 0x1FEAF8},   {"sec", 0x1A253A},    {"sec_l", 0x0D85D0},
                     {"sec_d", 0x628BA3}, {"sec_dd", 0x16648F}, {"bfly", 0x1FEAF8}};
    // Labels choose a shadow by number, as addBigText does with 2, so the order matters; add new
    // ones at the end.
    styles.shadows = {
        {.distance = 0.5, .color = 0x000000, .blur_x = 2, .blur_y = 2, .strength = 1.5},
        {.color = 0x1A253A, .blur_x = 2, .blur_y = 2, .strength = 7},
        {.color = 0x1A253A, .blur_x = 6, .blur_y = 6, .strength = 7},
        {.distance = 1, .angle = 90, .color = 0x015969, .blur_x = 1, .blur_y = 1},
        {.distance = 1, .color = 0x128890, .blur_x = 0, .blur_y = 0},
    };
}

void fillToolkitSettings() {
    buttonSettings().bt_sizeclass_assets["def"] = sizeClass("btdef_norm_cl30_ct3", {"#150", "#200"});
    // Colours and sizes here are keys into the style tables: "def" is 0x1FEAF8 there, and "small"
    // is 14.
    buttonSettings().text_format.color = "def";
    dialogSettings().def_ww = kDialogWidth;
    dialogSettings().title_format.text.color = "def";
    dialogSettings().title_format.text.size = "small";
    // Separate from the hint_ww of 250 in the styles; changing one leaves the other.
    hintSettings().hint_ww = 180;

    LabelSettings& labels = labelSettings();
    labels.input_format.color = "sec";
    // The key is the name by which label text calls for the block, so renaming one breaks the
    // texts that use it.
    labels.factories["ANIM_BLOCK"] = ResUISkin::ANIM_BLOCK;
    labels.factories["ARTK_VISUAL"] = ResUISkin::ARTK_VISUAL;
    labels.factories["SELF_CORP"] = ResUISkin::SELF_CORP;
    labels.factories["USER_CAPSKILLS"] = ResUISkin::USER_CAPSKILLS;

    tutorialSettings().headerUrl_factory = ResUISkin::ANIM_BLOCK;
    // Each pair belongs together: the animating function reads what its constructing function
    // attached to the page.
    tutorialSettings().visual_styles = {
        {"wide", {ResUISkin::constructTutorialWindow, ResUISkin::animateTutorialWindow, true}},
        {"comix", {ResUISkin::constructTutorialWindow2, ResUISkin::animateTutorialWindow2, true}},
    };
}

void fillFeatureLooks(FeatureLooks& looks) {
    looks.GamePause = {.pause_button_pos = uiLayout().pause_button_pos,
                       .button_gra = {"btmini_gra_base", "btmini_snd_none", "btmini_snd_40", "btmini_snd_70",
                                      "btmini_snd_full"}};
    // The mail room is among them, since its news button shows pages through this queue.
    looks.GameSharing = {.valid_uistates = {Constants::UISTATE_MAINCITY, Constants::UISTATE_MAINBUILDST,
                                            Constants::UISTATE_MAINMSTRS, Constants::UISTATE_MAINSTATION,
                                            Constants::UISTATE_MAINZMOD, Constants::UISTATE_MAINPOCHT},
                         .button_share_style = "btdef_active_cl30_ct3",
                         .db_later_button_style = "btdef_active_cl30_ct3#300"};
    looks.config_default_talks = {
        .text_font = kBitmapFont, .choices_delimiter = "text_hr", .phrase_finmark = kPhraseMark};

    // Assigning the whole record empties its other fields, so the badges have to be pushed after
    // it. It also empties artk_price_subst, which is why initUISkinOnLogin has to come later.
    looks.UIHtmlTraits = {
        .userImgVisitUser = [](const std::string& uid) { uiHooks().visitFriendWithLoad(uid); }};
    // Corporations count from 1 here: the second gives the marker "#CORP2" and the picture
    // "corplogo2m". The captions come from the string table, which must be loaded by now.
    for (int corp = 1; corp <= kCorporations; ++corp) {
        looks.UIHtmlTraits.userImgSideBadge.push_back({fmt::format("#CORP{}", corp),
                                                       fmt::format("corplogo{}m", corp),
                                                       _l("TUTORIAL.CORPLOGO_IMAGE", {{"corp", corp}})});
    }
}

}  // namespace

void ResUISkin::initUISkin() {
    loadPicturesAndFont();
    prepareBackgrounds();
    fillStyles(zunConfigs::STYLES);
    fillToolkitSettings();
    fillFeatureLooks(featureLooks());
    ResCommonL::initUISkin();
}

void ResUISkin::initUISkinOnLogin() {
    std::map<int, std::string>& substitutes = featureLooks().UIHtmlTraits.artk_price_subst;
    // Cleared first, so that an entry from an earlier login does not linger when the item has
    // another id or is not found.
    substitutes.clear();
    if (const TArtikul* spare_part =
            TArtikul::getArtikulByDsq(Value::record({{"flags.contain", "cl_zapchast"}}))) {
        substitutes[spare_part->artikul_id] = "skill_part";
    }
}

}  // namespace apsis
