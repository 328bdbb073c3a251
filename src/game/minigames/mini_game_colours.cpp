/*
 * Runs a colour duel between the player and the computer in a window, from the first panel to the
 * closing. A turn comes from a slot, a tap on the board or the computer's timer; makeATurn passes
 * it to duel_, redraws the board, lets checkWin judge the result and asks showTurnPanel for the
 * next side's panel. The computer's panel also starts the timer for its move, which keeps the
 * turns going. The first panel, the computer's move and the closing share timer_, so starting one
 * cancels another that still waits.
 */
#include "game/minigames/mini_game_colours.h"

#include <fmt/format.h>

#include "anim/basic_anims.h"
#include "audio/sound_effect.h"
#include "core/i18n.h"
#include "data/constants.h"
#include "game/minigames/board_pictures.h"
#include "game/minigames/duel/duel_board.h"
#include "game/quests/game_quests.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/hinting.h"
#include "ui/html_label.h"
#include "ui/toolkit_settings.h"

namespace apsis {
namespace {

constexpr double kFirstPanelMs = 1500;
constexpr double kAiThinkingMs = 2000;
constexpr double kClosingMs = 2000;
constexpr double kTurnSoundGapMs = 300;

constexpr double kTextWidth = DuelBoard::fld_ww;
constexpr double kQuestionWidth = 200;
// The lines above and below the field and the emblems are measured from here and follow a change;
// the title and the panels don't.
constexpr Placement kFieldCentre = {0.5, 0.55};
constexpr Placement kTitlePos = {0.5, 0, 0, 10};
constexpr Placement kInfoPos = {0.5, 0, 0, 40, 0.5, 0};
constexpr Placement kAboveField = kFieldCentre.shifted(0, -170);
constexpr Placement kBelowField = kFieldCentre.shifted(0, 170);
constexpr Placement kPlayerEmblemPos = kBelowField.shifted(-298, 0);
constexpr Placement kAiEmblemPos = kAboveField.shifted(300, 0);
constexpr Placement kPlayerPanelPos = {0.5, 0.85, -300, -8, 0.5, 1};
constexpr Placement kAiPanelPos = {0.5, 0.85, 300, 35, 0.5, 1};
constexpr Placement kExitPos = {1, 0, -10, 10, 1, 0};

constexpr int kSlotGap = 3;
constexpr double kBarredAlpha = 0.1;
constexpr double kPulseStepSeconds = 0.25;
constexpr double kPanelSlide = 15;
constexpr double kHintSlide = 20;
constexpr double kChosenSlotShift = 20;

// Up to so many colours, the panel's slots have room to be larger.
constexpr int kMostRoomySlots = 5;
constexpr double kRoomySlotScale = 0.8;
constexpr double kTightSlotScale = 0.7;

// Five colours give 0.8, six give 0.7.
double slotScale(int colors) {
    return colors <= kMostRoomySlots ? kRoomySlotScale : kTightSlotScale;
}

// The sign of x in which the field lies from a side's panel.
int towardField(FloodDuel::Side side) {
    return side == FloodDuel::kPlayer ? 1 : -1;
}

}  // namespace

Ref<MiniGameColours> MiniGameColours::startGame(const Ref<UISprite>& parent,
                                                const ColorGameParams& overloads) {
    const auto game = make<MiniGameColours>(overloads);
    parent->addChildAligned(game);
    UIDialogUtil::tagContainer(game, kTag);

    const auto exit =
        UIButton::create({}, "btmini_exit", {.onOk = whileAlive(game, &MiniGameColours::askToSurrender)});
    parent->addChildAlignedA(exit, kExitPos);
    exit->makeEscButton();
    // The button is a child of the parent, not of the game, so it has to be tied to the game's
    // removal.
    game->addOnRemovedFromStage(Ref<RefCounted>(exit));

    UIDialogUtil::animateFromLastButton(game, {.anim_fake = dialog_looks::kPopStandIn});
    pinToStage(game);
    return game;
}

MiniGameColours::MiniGameColours(const ColorGameParams& overloads)
    : UISprite("MiniGameColours"),
      duel_(DuelSettings::from(overloads.settings)),
      on_win_(overloads.onWin),
      on_loose_(overloads.onLoose) {
    // Has to come first, as checkWin writes to a label that is made here.
    buildFrame();
    // Comes before checkWin: if the duel is over from the start, the closing timer then replaces
    // this one.
    schedule(kFirstPanelMs,
             whileAlive(this, [](MiniGameColours& game) { game.showTurnPanel(game.duel_.active_p()); }));
    checkWin();
}

void MiniGameColours::buildFrame() {
    if (const Ref<UISprite> bg = wrapAround(dialog_looks::kLargeBackground)) {
        // The board's position is worked out from this size, so it is set before the rest is
        // placed.
        freezeDimensions(bg->ww(), bg->hh());
        addChild(bg);
    }
    if (const Ref<UISprite> title = wrapAround("deftitle")) {
        title->addChildAligned(UIHtmlLabel::glyphLabelCreate(_l("LABEL.COLORG.TITLE"), title->ww(),
                                                             dialogSettings().title_format.text));
        addChildAlignedA(title, kTitlePos);
    }
    const auto info = _l("LABEL.COLORG.INFO", {{"target_cnt", duel_.settings().dots2win.value_or(0)}});
    addChildAlignedA(UIHtmlLabel::create(info, kTextWidth), kInfoPos);

    // A tap on a cell plays that cell's colour, like a tap on its slot; makeATurn refuses a
    // blocker.
    board_ = make<DuelBoard>(duel_, whileAlive(this, [](MiniGameColours& game, GridPos pos) {
                                 game.playColor(game.duel_.cell(pos).color);
                             }));
    board_->setPosition(ww() * kFieldCentre.xfrac, hh() * kFieldCentre.yfrac);
    addChild(board_);

    // Gets its text and its place from checkWin, which the constructor calls once this is built.
    win_into_lbl_ = UIHtmlLabel::create(" ", kTextWidth, {.align = TextAlign::Right});
    addChild(win_into_lbl_);
    info_me_ = UIHtmlLabel::create(_l("LABEL.COLORG.P1.INFO"), kTextWidth, {.align = TextAlign::Left});
    info_me_->setVisible(false);
    addChildAlignedA(info_me_, kBelowField);
    addChildAlignedA(UIHtmlLabel::create(_l("LABEL.COLORG.P2.INFO"), kTextWidth, {.align = TextAlign::Right}),
                     kAboveField);
    addChildAlignedA(wrapAround(DuelBoard::emblemOf(FloodDuel::kPlayer)), kPlayerEmblemPos);
    addChildAlignedA(wrapAround(DuelBoard::emblemOf(FloodDuel::kAi)), kAiEmblemPos);
}

// Agreeing goes through closeGame, which itself calls neither on_win_ nor on_loose_.
void MiniGameColours::askToSurrender() {
    UIHinting::cancelInfoPanels();
    const Ref<UISprite> question =
        UIDialog::constructOkDialog({UIHtmlLabel::create(_l("LABEL.BTL.SURRENDQUESTION"), kQuestionWidth)},
                                    dialog_looks::kNoticeBackground,
                                    {.action_ok = whileAlive(this, &MiniGameColours::closeGame),
                                     .button_style = dialog_looks::kConfirmationButton,
                                     .label_ok = _l("OK")});
    UIDialog::showModally(question, Constants::UISTATE_USERTASKS);
}

void MiniGameColours::closeGame() {
    // Makes makeATurn refuse any turn that still arrives while the window closes.
    closed_ = true;
    zunFunctor::clearTimeoutMS(timer_);
    // The surrender question may still be open when the closing timer fires.
    UIDialog::cancelModals();
    UIDialog::closeDialog(this);
}

void MiniGameColours::showTurnPanel(FloodDuel::Side for_player) {
    // By then checkWin has removed the panel and set the closing timer; going on could replace
    // that timer with one for the computer's move.
    if (duel_.isOver()) return;
    removeTurnPanel();
    if (for_player == FloodDuel::kNobody) return;

    const bool is_player = for_player == FloodDuel::kPlayer;
    info_me_->setVisible(is_player);
    if (is_player) BasicAnims::showByFlyFromXY(info_me_, {.alpha = 1, .x_from = kHintSlide});

    ppanel_ = buildPanel(for_player);
    addChildAlignedA(ppanel_, is_player ? kPlayerPanelPos : kAiPanelPos);
    BasicAnims::showByFlyFromXY(ppanel_, {.alpha = 1, .x_from = kPanelSlide * towardField(for_player)});
    ppanel_->setTouchable(is_player);

    if (is_player) return;
    // The colour is chosen now and played 2 s later. playColor ignores the player meanwhile, so
    // the board is still the one it was chosen for.
    schedule(kAiThinkingMs, whileAlive(this, [color = duel_.chooseAiColor()](MiniGameColours& game) {
                 game.makeATurn(FloodDuel::kAi, color);
             }));
}

Ref<UISprite> MiniGameColours::buildPanel(FloodDuel::Side side) {
    const int colors = duel_.settings().colors;
    const double slot_side = DuelBoard::cell_refpics_ww * slotScale(colors);
    const Ref<UISprite> panel = create();
    // There is one gap fewer than there are slots: five slots of 40 px take 5 * 43 - 3 = 212 px,
    // with centres at 20, 63, 106 and so on.
    panel->freezeDimensions(slot_side, colors * (slot_side + kSlotGap) - kSlotGap);
    for (int color = 0; color < colors; ++color) {
        const Ref<UISprite> slot = buildSlot(side, color);
        slot->setPosition(slot_side / 2, slot_side / 2 + color * (slot_side + kSlotGap));
        panel->addChild(slot);
        slots_[color] = slot;
    }
    return panel;
}

Ref<UISprite> MiniGameColours::buildSlot(FloodDuel::Side side, int color) {
    const Ref<UISprite> slot = centredPicture(DuelBoard::pictureOf(color));
    const double s = slotScale(duel_.settings().colors);
    slot->setScale(s);
    // A barred colour is faint and gets no pulse and no tap, but it keeps its slot, so the others
    // hold their places.
    if (duel_.isBarred(side, color)) {
        slot->setAlpha(kBarredAlpha);
        return slot;
    }
    // The wave is written around s, so that it starts and ends at the slot's own scale; at 0.8 it
    // dips to 0.72 and 0.75.
    BasicAnims::decorateWithWaves(slot, {s, s, s, s, s, s - 0.08, s, s - 0.05, s}, kPulseStepSeconds, 0,
                                  false, {.wave_size = true});
    UIDialogUtil::tagContainer(slot, fmt::format("minigC_colr{}p{}", color, static_cast<int>(side)));
    // The computer's slots pulse as well but take no taps.
    if (side == FloodDuel::kPlayer) {
        UIButton::addOnTap(slot, whileAlive(this, [color](MiniGameColours& game) { game.playColor(color); }),
                           {.useHandCursor = true});
    }
    return slot;
}

void MiniGameColours::removeTurnPanel() {
    // The slots are about to fade out with their panel, and a later turn must not move them.
    slots_.clear();
    if (!ppanel_) return;
    // The panel stays visible while it fades, but a tap on it must no longer play a colour.
    ppanel_->setTouchable(false);
    // The member is null at once, so the next panel can take its place while the old one is still
    // fading.
    BasicAnims::unchildByAlpha(std::exchange(ppanel_, nullptr));
}

void MiniGameColours::playColor(int color) {
    // Taps on slots and on the board both come through here, so this one test keeps the player out
    // of the computer's turn.
    if (duel_.active_p() == FloodDuel::kPlayer) makeATurn(FloodDuel::kPlayer, color);
}

int MiniGameColours::makeATurn(FloodDuel::Side owner, int color) {
    if (closed_ || duel_.isOver() || color == FloodDuel::kBlocker) return 0;
    zunSoundEffect::soundPlay(owner == FloodDuel::kPlayer ? "sfx_send" : "sfx_boost", kTurnSoundGapMs);
    // Has to come before the duel's move, which may change what is barred, and before the panel is
    // replaced. The player's slot moves 20 px to the right, the computer's 20 px to the left.
    if (slots_.contains(color) && !duel_.isBarred(owner, color))
        slots_[color]->moveBy(kChosenSlotShift * towardField(owner), 0);

    const int captured = duel_.makeATurn(owner, color);
    board_->show(duel_, true);
    checkWin();
    showTurnPanel(duel_.active_p());
    return captured;
}

void MiniGameColours::checkWin() {
    win_into_lbl_->update_text(
        _l("LABEL.COLORG.PROGRESS", {{"cells_p1", duel_.calcOwned(FloodDuel::kPlayer)},
                                     {"cells_all", duel_.settings().dots2win.value_or(0)},
                                     {"cells_free", duel_.freeCells()}}));
    // The new text may have another width, so the label is placed again each time.
    moveChildAlignedA(win_into_lbl_, kBelowField);
    if (!duel_.isOver()) return;

    removeTurnPanel();
    info_me_->setVisible(false);
    // The final board stays in view for 2 s, while the report below goes out at once.
    schedule(kClosingMs, whileAlive(this, &MiniGameColours::closeGame));
    // An outcome other than kWon is reported as a loss. The copy stays valid even if the callback
    // leads to dispose, which clears both members.
    const std::function<void()> report = duel_.win_state() == FloodDuel::Outcome::kWon ? on_win_ : on_loose_;
    if (report) report();
}

void MiniGameColours::schedule(double delay_ms, std::function<void()> action) {
    zunFunctor::clearTimeoutMS(timer_);
    timer_ = zunFunctor::delayCall(delay_ms, std::move(action));
}

void MiniGameColours::dispose() {
    // From here on no report can go out, and whatever the two functions hold is let go.
    on_win_ = on_loose_ = nullptr;
    UISprite::dispose();
}

}  // namespace apsis
