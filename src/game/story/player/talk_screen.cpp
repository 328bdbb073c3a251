/*
 * Builds the display tree of a talk from the bottom up, since a later child lies over an earlier
 * one. The root has to come first, because the layers take their size from it and become its
 * children. Backgrounds and actors lie lowest, then the footer, the words, the layer for taps and
 * at last the buttons. The footer band, the prompt, the choices and the next button start hidden.
 */
#include "game/story/player/talk_screen.h"

#include "anim/basic_anims.h"
#include "core/i18n.h"
#include "display/state_man.h"
#include "game/story/game_comix.h"
#include "game/story/player/phrase_display.h"
#include "game/widgets/game_pause.h"
#include "ui/dialog_util.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kShadeAlpha = 0.7;
constexpr double kDelimiterHeight = 4;
constexpr double kPageMargin = 15;
constexpr double kButtonStep = 60;
// Half of the footer's height of 120 above the middle of the bottom edge, so 60 up.
constexpr Placement kFooterCentre = {0.5, 1, 0, -TalkSettings::kFooterHeight / 2};

constexpr double kPromptBobSeconds = 6;
constexpr double kPromptBob = 5;

Ref<UISprite> footerBand(int ww, int hh) {
    // How the footer looks is the skin's to say, not a story's.
    const Value skin = GameComix_v2::config_default_talks();
    const std::string picture = skin["choices_background"].text();
    const Ref<UISprite> band = picture.empty() ? darkSheet(ww, hh, kShadeAlpha) : UISprite::create();
    band->loadImage(picture, {.fit_fracpos = FitPosition(), .hh = hh, .ww = ww});

    const std::string line = skin["choices_delimiter"].text();
    const Ref<UISprite> delimiter =
        line.empty() ? darkSheet(ww, kDelimiterHeight, kShadeAlpha) : UISprite::wrapAround(line);
    // A line narrower than the band is stretched to its width, and a wider one keeps its own.
    if (delimiter && delimiter->ww() < ww) delimiter->setWidth(ww);
    band->addChildAligned(delimiter, 0.5, 0);
    return band;
}

}  // namespace

Ref<UISprite> darkSheet(double ww, double hh, double alpha) {
    // The alpha is drawn into the image and not set on the sprite, which is why children keep
    // their full strength.
    const Ref<UISprite> sheet = UISprite::wrapAroundImage(UIDialogUtil::constructBlackImage(alpha, ww, hh));
    sheet->freezeDimensions(ww, hh);
    return sheet;
}

TalkScreen::TalkScreen(const TalkSettings& settings) {
    openRoot(settings);
    dialog_bgimg1 = addLayer();
    dialog_bgimg2 = addLayer();
    // Made after the backgrounds and before the footer, so the band covers the actors where they
    // overlap.
    for (int i = 0; i < settings["actor_slot_layers"].toInt(); ++i) dialog_actor_layers.push_back(addLayer());
    addFooter(settings);

    dialog_textwall = addLayer();
    UIDialogUtil::tagContainer(dialog_textwall, "textwall");
    // The margin of 15 is taken off on both sides, so the page is 30 narrower and 30 lower than
    // the root. Nothing here hides it: the constructor of TextWall does.
    dialog_nvlwall =
        darkSheet(dialog_root->ww() - 2 * kPageMargin, dialog_root->hh() - 2 * kPageMargin, kSheetAlpha);
    dialog_root->addChildAligned(dialog_nvlwall);

    // Covers everything added so far. The controls are added after it and so lie above it; under
    // it, their taps would land on this layer.
    tap_layer = addLayer();
    tap_layer->addChild(UIDialogUtil::constructEmptyImage(dialog_root->ww(), dialog_root->hh()));
    addControls(settings);
}

std::vector<Ref<UISprite>> TalkScreen::controlsOverPage() const {
    // The options button has no member of its own, so it is found by its tag at the time of the
    // call.
    return {dialog_close_bt, dialog_backlog_bt, UIDialogUtil::getContainer(GamePause::OPTSBT_TAG)};
}

void TalkScreen::openRoot(const TalkSettings& settings) {
    // A menu that is still open lies above the talk, and under the talk's lock no tap would reach the menu,
    // its close button or, beneath its dim, the talk: nothing would answer any more.
    UIDialogUtil::closeContainerByTag(UIDialogUtil::DIALOGTAGS_PRIMARY);
    dialog_root = darkSheet(zunConfigs::STAGE_W, zunConfigs::STAGE_H, kShadeAlpha);
    // A known state gets the talk on its own stage; for another name the overlay layer of that
    // name takes it.
    const std::string state = settings["uistate"].textOr();
    (zunStateMan::getState(state) ? zunStateMan::getStateStage(state) : zunStateMan::overlayLayer(state))
        ->addChild(dialog_root);
    UIDialogUtil::tagContainer(dialog_root, GameComix_v2::COMIX_SPRITE_TAG);
    UIDialogUtil::modalityLock(dialog_root);
    UISprite::pinToStage(dialog_root);
}

Ref<UISprite> TalkScreen::addLayer() {
    const Ref<UISprite> layer = UISprite::create();
    // The size must not follow the children: TextWall measures the room above the footer by the
    // height of its layer.
    layer->freezeDimensions(dialog_root->ww(), dialog_root->hh());
    dialog_root->addChild(layer);
    return layer;
}

void TalkScreen::addFooter(const TalkSettings& settings) {
    dialog_bottomshd = footerBand(dialog_root->ww(), TalkSettings::kFooterHeight);
    dialog_root->addChildAlignedA(dialog_bottomshd, kFooterCentre);
    dialog_bottomshd->setVisible(false);

    dialog_tap2continue = UIHtmlLabel::create(_l(settings["strid_scrpn"].textOr()),
                                              settings.textBlockSize("phrase_ww"), {.size = "big"});
    dialog_root->addChildAlignedA(dialog_tap2continue, kFooterCentre);
    if (wallAnimates())
        BasicAnims::decorateWithUpDown(dialog_tap2continue, kPromptBobSeconds, 0, -kPromptBob, true);
    dialog_tap2continue->setVisible(false);
}

void TalkScreen::addControls(const TalkSettings& settings) {
    dialog_close_bt = UIButton::create({}, settings["button_close_style"].textOr());
    dialog_root->addChildAlignedA(dialog_close_bt, kCloseButtonPlace);
    dialog_backlog_bt = UIButton::create({}, settings["button_backlog_style"].textOr());
    // From the top right corner, the close button stands at (-35, 35), this one at (-95, 35) and
    // the options button at (-35, 95).
    dialog_root->addChildAlignedA(dialog_backlog_bt, kCloseButtonPlace.shifted(-kButtonStep, 0));
    GamePause::pushOptionsButton(dialog_close_bt, kCloseButtonPlace.shifted(0, kButtonStep));

    dialog_choices_bg = UISprite::create();
    dialog_root->addChildAlignedA(dialog_choices_bg, kFooterCentre);
    dialog_choices_bg->setVisible(false);

    dialog_next_bt = UIButton::create(_l(settings["strid_next"].textOr()), settings["button_style"].textOr());
    dialog_root->addChildAlignedA(dialog_next_bt, kFooterCentre);
    dialog_next_bt->setVisible(false);
}

}  // namespace apsis
