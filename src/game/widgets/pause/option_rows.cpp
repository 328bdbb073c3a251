#include "game/widgets/pause/option_rows.h"

#include "audio/host_specials.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "ui/button.h"
#include "ui/dialog_util.h"
#include "ui/feature_looks.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

using Options = zunHostSpecials;

constexpr double kLabelWidth = 150;
constexpr double kButtonColumnWidth = 90;

// A button's style, then its pictures from state 1 up.
using ButtonLook = std::vector<std::string>;

const ButtonLook button_snd = {"btmini_snd_base", "btmini_snd_none", "btmini_snd_40", "btmini_snd_70",
                               "btmini_snd_full"};
const ButtonLook button_fsc = {"btmini_fscr_base", "btmini_fscr_off", "btmini_fscr_on"};

// An option with the states off, 40, 70 and 100 percent.
struct LevelOption {
    const char* label_key;
    const char* tag;
    int (*stored)();
    void (*apply)(int state);
};

constexpr LevelOption kMusic = {"LABEL.GLOBALPAUSE.SOUNDM", "sndm_bt", [] { return Options::enableSfxM(); },
                                [](int state) { Options::soundToggle(state); }};
constexpr LevelOption kEffects = {"LABEL.GLOBALPAUSE.SOUNDE", "snde_bt", [] { return Options::enableSfxE(); },
                                  [](int state) { Options::enableSfxE(state); }};
constexpr LevelOption kGraphics = {"LABEL.GLOBALPAUSE.GRAPHX", "grap_bt",
                                   [] { return Options::enableGraphS(); },
                                   [](int state) { Options::enableGraphS(state); }};

constexpr int kWindowed = 1;
constexpr int kFullscreen = 2;

// By the state shown, the state that a tap chooses: off, 100, 70, 40 and round again.
constexpr int permuttable[] = {1, 4, 1, 2, 3};

Ref<UIButton> stateButton(const ButtonLook& look, const char* tag) {
    Ref<UIButton> button = UIButton::create({}, look.front());
    for (int state = 1; state < std::ssize(look); ++state) button->addOverlayState(state, look[state]);
    button->modalityAware = false;
    UIDialogUtil::tagContainer(button, tag);
    return button;
}

Ref<UISprite> labelledRow(const char* label_key, const Ref<UIButton>& button) {
    const Ref<UISprite> label = UIHtmlLabel::create(_(label_key), kLabelWidth, {.align = TextAlign::Left});
    Ref<UISprite> row = UISprite::create(label_key);
    row->freezeDimensions(kLabelWidth + kButtonColumnWidth, button->hh());
    row->addChildAligned(label, 0, 0.5, 0, 0, 0, 0.5);
    row->addChildAligned(button, 0, 0.5, kLabelWidth, 0, 0, 0.5);
    return row;
}

Ref<UISprite> levelRow(const LevelOption& option, const ButtonLook& look) {
    const Ref<UIButton> button = stateButton(look, option.tag);
    button->setOverlayState(option.stored());
    button->setOnClick([option](UIButton& tapped) {
        option.apply(permuttable[std::clamp(option.stored(), 0, Options::HSOPT_STATE_100)]);
        tapped.setOverlayState(option.stored());
    });
    return labelledRow(option.label_key, button);
}

int screenState() {
    return Options::enableFsc() > 0 ? kFullscreen : kWindowed;
}

Ref<UISprite> fullscreenRow() {
    const Ref<UIButton> button = stateButton(button_fsc, "fsc_bt");
    button->setOverlayState(screenState());
    // A browser enters fullscreen only from inside the window's own click.
    button->setEnabled(false);
    button->setOn2dClick(whileAlive(button, [](UIButton& clicked) {
        const int wanted = screenState() == kWindowed ? kFullscreen : kWindowed;
        zunMixins::LOG("updateFscButton: " + std::to_string(wanted));
        Options::fullscreenToggle(wanted == kFullscreen ? 1 : -1);
        clicked.setOverlayState(screenState());
    }));
    return labelledRow("LABEL.GLOBALPAUSE.FULLSCR", button);
}

}  // namespace

ContentList buildOptionRows() {
    ContentList rows = {levelRow(kMusic, button_snd), levelRow(kEffects, button_snd)};
    const ButtonLook& button_gra = featureLooks().GamePause.button_gra;
    if (!button_gra.empty()) rows.push_back(levelRow(kGraphics, button_gra));
    if (!zunConfigs::IS_MOBILE) rows.push_back(fullscreenRow());
    return rows;
}

}  // namespace apsis
