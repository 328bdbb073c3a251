/*
 * Lets a designer put a battle field together from blocks and carry it in and out as text through
 * the clipboard. The layout holds the blocks' data and the view their pictures, so code that
 * changes one has to bring the other into step. The selection is kept as an id and looked up in
 * the layout when needed; selectFieldObject changes it together with the highlight. Touches pick
 * and drag, keys edit the selected block or move the view, and a timer keeps the details panel up
 * to date.
 */
#include "game/battle/main_bf_editor.h"

#include "audio/host_specials.h"
#include "base/number.h"
#include "base/text.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "display/stage_2d_util.h"
#include "game/battle/editor/block_keys.h"
#include "game/battle/editor/block_palette.h"
#include "game/battle/editor/layout_view.h"
#include "game/battle/screen/battle_notices.h"
#include "game/city/room.h"
#include "game/widgets/game_tutorial.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "scene/context_menu.h"
#include "scene/scene.h"
#include "scene/text_input.h"
#include "session/core.h"
#include "ui/dialog.h"
#include "ui/dialog_looks.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kPanStep = 20;
constexpr double kFirstClipboardButtonX = 130;
constexpr double kClipboardButtonStep = 70;
// The selection's details, in dark letters on a pale box: the sky behind them is dark too.
constexpr Rect kInfoBox{4, 4, 118, 92};
constexpr Color kInfoBoxColor = 0xD0C9DAFA;

// The keypad's arrows move the view, and with it the field.
struct PanKey {
    Key key;
    Point step;
};
// Steps run against the arrows: keypad 4, the left arrow, shifts the view 20 to the right, which
// brings the field's left part into sight.
constexpr PanKey kPanKeys[] = {
    {Key::kKeypad4, {kPanStep, 0}},
    {Key::kKeypad6, {-kPanStep, 0}},
    {Key::kKeypad8, {0, kPanStep}},
    {Key::kKeypad2, {0, -kPanStep}},
};

// Layers count from 0, and the highest one is the background.
int backgroundLayer() {
    return ConstantsZQ::BFE_BLOCK_UI.max_layer;
}

void showReport(const std::string& text) {
    UIHinting::addInfoPanel(text, dialog_looks::kInfoPanelBackground,
                            {.close_bt = true,
                             .format = {.wrap = true},
                             .frac_pos = {0.5, 0.2},
                             .text_pos = {0.47, 0.5},
                             .time = 50,
                             .ww = 500});
}

// Rounded to thousandths of a degree first, so that a turn of 29.9996 degrees reads as 30.
int wholeDegrees(double radians) {
    // For 29.9996 degrees the product is 29999.6, which rounds to 30000 and divides to 30.
    constexpr double kMilliDegreesInHalfTurn = 180'000;
    return toInt(roundHalfUp(radians * kMilliDegreesInHalfTurn / kPi) / 1000);
}

std::string describe(const EditorBlock& block) {
    std::string text =
        fmt::format("mat: {}\nid: {}\nxy: {} {}\nang: {}\nrad: {}", block.mat, block.id, toInt(block.place.x),
                    toInt(block.place.y), wholeDegrees(block.place.ang), numberToText(block.place.rad));
    // A value of 0 still gets its line; only a block without one goes without.
    if (block.frc) text += fmt::format("\nfrc: {}", toInt(*block.frc));
    return text;
}

// What the field costs to draw, for the designer of a heavy one.
void addRenderStats(UISprite& screen) {
    const Ref<UISprite> label =
        UIHtmlLabel::glyphLabelCreate("", 300, {.align = TextAlign::Right, .color = "sec", .size = "tiny"});
    screen.addChildAligned(label, 1, 0, -10, 90, 1, 0);
    label->startLocalTimer_tf(500, whileAlive(label, [](UISprite& text) {
                                  const RenderStats& stats = scene().stats();
                                  UIHtmlLabel::glyphLabelUpdate(
                                      &text,
                                      fmt::format("draws {}, quads {}", stats.draw_calls, stats.quads));
                              }));
}

}  // namespace

bool MainBFEditor::stateController(zunStateMan::Phase phase, zunStateMan& state, TransitionParams& params) {
    return controlRoom<MainBFEditor>(phase, state, params, {});
}

MainBFEditor::MainBFEditor(const TransitionParams&) {
    if (zunConfigs::IS_DEBUG)
        zunMixins::SINGLETONS.set("_FORCE_BATTLE_QUEUE_LL", ConstantsZQ::QUEUE_NOOBQQ[0]);
    Core::taps_inhandling = 0;
    // Comes before the touch and palette handlers are connected, since both convert points through
    // FieldCoordinates.
    FieldCoordinates::initCoords(true);
    freezeDimensions(zunConfigs::STAGE_W, zunConfigs::STAGE_H);

    zunHostSpecials::soundToggle(zunHostSpecials::HSOPT_STATE_UNKNOWN, MusicDescriptor{});
    zunHostSpecials::soundToggle(
        zunHostSpecials::HSOPT_STATE_UNKNOWN,
        MusicDescriptor{.url = GameDBv3::getUserGameParamS(nullptr, "url_combatbg_mp3")});

    bg_ = wrapAround("btl_bg1");
    view_ = make<LayoutView>();
    addChildAlignedA(bg_, battleLayout().boybg_pos);
    addChildAlignedA(view_, battleLayout().boybg_pos);
    selectLayer(0);
    // The background takes the touches, not the blocks' pictures, so a touch on an empty spot
    // arrives too and clears the selection.
    UIButton::makeTouchableOnStage(bg_->inner_image);
    bg_->touched.connect(whileAlive(this, &MainBFEditor::onTouch));

    addChildAligned(make<BlockPalette>(whileAlive(this, &MainBFEditor::blockAddNew)), 0.5, 1, 0, 0, 0.5, 1);
    fg_infom_ = UIHtmlLabel::glyphLabelCreate("Selected object information", 200,
                                              {.align = TextAlign::Left, .color = "sec", .size = "tiny"});
    // The box is added ahead of the label, so that the letters lie on top of it.
    PlainImages::markWHArea(this, kInfoBox.x, kInfoBox.y, kInfoBox.width, kInfoBox.height, kInfoBoxColor);
    addChildAligned(fg_infom_, 0, 0, 8, 8, 0, 0);
    if (zunConfigs::IS_MOBILE || zunConfigs::IS_DEBUG) addRenderStats(*this);
    addButtons();
    addClipboardButtons();

    // This listener belongs to the platform's input, not to the screen. whileAlive guards the
    // call, but the entry itself would stay behind if it weren't disconnected by its id.
    const ListenerId keys = platform().input().key_down.connect(whileAlive(this, &MainBFEditor::onKey));
    addOnRemovedFromStage([keys] { platform().input().key_down.disconnect(keys); });
    // The editing methods don't refresh the details panel themselves; they rely on this timer to
    // notice the change.
    startLocalTimer_tf(10, whileAlive(this, [](MainBFEditor& editor) {
                           Core::checkUserPings();
                           editor.updateInfom();
                       }));
}

void MainBFEditor::addButtons() {
    const Ref<UIButton> close =
        UIButton::create(_l("LABEL.RETURN_HOME"), "def", {.onOk = [] {
                             UIDialog::cancelModals();
                             zunStateMan::startTransition(Constants::UISTATE_MAINSTATION);
                         }});
    addChildAlignedA(close, uiLayout().station_close_pos);
    UIDialogUtil::tagContainer(close, "buildst_closebt");

    const Ref<UIButton> info =
        UIButton::create({}, "defbt_info", {.onOk = [] { GameTutorial::showInfoById("TUTORIAL.EDITBLK"); }});
    addChildAlignedA(info, uiLayout().pause_button_pos, 0, -70);
    // The designer may have left the editor before the three seconds are over; whileAlive then
    // drops the hint.
    zunFunctor::delayCall(
        3000, whileAlive(info, [](UIButton& button) {
            UIHinting::addSpriteArrow(&button, 0, -30, {.autoclose = 7, .frac_pos = {0.5, 0}});
        }));
}

// A browser allows the clipboard only from a menu that the user has opened.
void MainBFEditor::addClipboardButtons() {
    const std::pair<const char*, ContextMenuItem> buttons[] = {
        {"sbt_close", pasteItem(_l("LABEL.BFE.PASTE"), whileAlive(this, &MainBFEditor::pasteField))},
        {"sbt_open", {_l("LABEL.BFE.COPY"), whileAlive(this, &MainBFEditor::copyField)}},
        {"sbt_fire", {"clear", whileAlive(this, &MainBFEditor::fieldClear)}},
    };
    double x = kFirstClipboardButtonX;
    for (const auto& [picture, item] : buttons) {
        const Ref<UISprite> button = wrapAround(picture);
        // Skipping happens before x advances, so a missing picture leaves no gap in the row.
        if (!button) continue;
        // The exchange hands over the old x and stores the next one, which gives 130, 200 and 270.
        button->setPosition(std::exchange(x, x + kClipboardButtonStep), 10);
        zunStage2dUtil::addChildStage2d(button);
        zunStageGpuUtil::makeTouchable(button, true, true);
        attachContextMenu(*button, {item});
        // The button sits on the 2D stage and not under this screen, so it has to be registered to
        // go away with it.
        addOnRemovedFromStage(button);
    }
}

void MainBFEditor::copyField() {
    const std::optional<std::string> text = fieldSave();
    // No report is needed here: fieldSave has already told the designer what is wrong.
    if (!text) return;
    platform().window().setClipboardText(*text);
    showReport(_l("LABEL.BFE.SAVEINFO"));
}

void MainBFEditor::pasteField(const std::string& text) {
    UIDialog::cancelModals();
    UIHinting::cancelInfoPanels();
    // Text without a brace is dropped silently, and the present field stays as it is.
    if (!apsis::contains(text, "{")) return;
    const int errors = fieldLoad(text);
    showReport(_l(errors > 0 ? "LABEL.BFE.OPERATIONFAIL" : "LABEL.BFE.OPERATIONOK", {{"errors", errors}}));
}

bool MainBFEditor::blockAddNew(const std::string& mat) {
    Point centre = FieldCoordinates::pointL2S(Point(ww() / 2.0, hh() / 2.0));
    const BlockLook* look = ConstantsZQ::BFE_BLOCK_UI.find(mat);
    // Snapping depends on the block's look, so an unknown mat is placed at the plain centre, and
    // also gets no frc.
    if (look && doSnapping_) centre = FieldLayout::pointS2S(centre, *look);
    return addAndSelect({.mat = mat,
                         .place = {centre.x, centre.y, FieldLayout::defaultRadius(mat)},
                         .layer = current_layer_,
                         .frc = look ? look->editor_def_f : std::nullopt});
}

bool MainBFEditor::addAndSelect(const EditorBlock& model) {
    const EditorBlock* block = layout_.addNew(model);
    // If the layout refuses the block, the earlier selection stays.
    if (block) selectFieldObject(std::string(block->id));
    return block != nullptr;
}

void MainBFEditor::blockDel(const std::string& id) {
    view_->erase(id);
    layout_.remove(id);
    // Has to come last: onKey passes selected_id_ itself by reference, so clearing the selection
    // first would empty the id before the two removals use it.
    selectFieldObject({});
}

void MainBFEditor::selectFieldObject(const std::string& id) {
    view_->highlight(std::exchange(selected_id_, id), false);
    const EditorBlock* block = layout_.getFieldObjectById(selected_id_, true);
    // An empty id or one the layout doesn't know ends as no selection, which is how callers
    // deselect.
    if (!block) return selected_id_.clear();
    view_->draw(*block);
    view_->highlight(selected_id_, true);
}

void MainBFEditor::selectLayer(int layer) {
    // Wraps past the background to the first layer: with a max_layer of 3, layer 4 becomes 0.
    current_layer_ = layer % (backgroundLayer() + 1);
    view_->showLayer(current_layer_);
}

std::optional<std::string> MainBFEditor::fieldSave() {
    selectFieldObject({});
    const std::optional<FieldLayout::Flaw> flaw = layout_.findFlaw();
    if (!flaw) return layout_.save();

    // Too few blocks of a kind concerns no single block, so there is only an alert and nothing
    // gets selected.
    if (const auto* lack = std::get_if<FieldLayout::TooFew>(&*flaw)) {
        const std::string name = _lh("HINT.BFE.BLOCK:" + lack->mat);
        zunMixins::ALERT(
            _l("LABEL.BFE.MINREGNEED", {{"now", lack->now}, {"need", lack->need}, {"name", name}}));
    } else {
        // The offending block is selected to show the designer which one to move. A third kind of
        // flaw would make this get throw.
        selectFieldObject(std::get<FieldLayout::TooClose>(*flaw).id);
        zunMixins::ALERT(_l("LABEL.BFE.MINDSTNEED"));
    }
    return std::nullopt;
}

int MainBFEditor::fieldLoad(std::string_view text) {
    // Deselects while the old blocks still exist, because the id may be gone or belong to another
    // block after the load.
    selectFieldObject({});
    const int errors = layout_.load(text, current_layer_);
    view_->eraseAll();
    // Runs whatever the number of errors, so the view shows what the layout now holds even when
    // the load is reported as failed.
    for (const EditorBlock& block : layout_.blocks()) view_->draw(block);
    return errors;
}

void MainBFEditor::fieldClear() {
    selectFieldObject({});
    layout_.clear();
    view_->eraseAll();
}

void MainBFEditor::onKey(const KeyInput& key) {
    // A focused text field keeps its keys to itself. The keypad is tried ahead of the selection
    // check, as moving the view and changing layers need no selected block.
    if (TextInput::focused() || onKeypad(key)) return;
    EditorBlock* block = selection();
    if (!block) return;
    if (key.key == Key::kC) {
        // The selected block serves as the model, and the copy becomes the new selection.
        addAndSelect(*block);
    } else if (key.key == Key::kX) {
        blockDel(selected_id_);
    } else if (applyBlockKey(*block, key)) {
        // Reached only when applyBlockKey accepted the key; the block has then been changed in
        // place and its picture is out of date.
        zunMixins::LOG("Keyb: selected_field_object=", block->toValue());
        view_->draw(*block);
    }
}

bool MainBFEditor::onKeypad(const KeyInput& key) {
    for (const PanKey& pan : kPanKeys) {
        if (key.key != pan.key) continue;
        view_->moveBy(pan.step.x, pan.step.y);
        return true;
    }
    switch (key.key) {
        case Key::kKeypad5: view_->setPosition(0, 0); return true;
        case Key::kKeypad1: doSnapping_ = !doSnapping_; return true;
        case Key::kKeypad7:
            selectLayer(current_layer_ + 1);
            // The selected block belongs to the layer just left; kept selected, it would go on
            // reacting to keys and drags.
            selectFieldObject({});
            zunMixins::LOG("Current Layer: ", current_layer_);
            return true;
        default: return false;
    }
}

void MainBFEditor::onTouch(const TouchEvent& event) {
    // Without this, merely passing the pointer over the field would reach the pick below and
    // change the selection.
    if (event.phase == TouchPhase::Hover || event.phase == TouchPhase::Leave) return;
    // Going through the view's own coordinates cancels its panning. In an unscaled view moved 20
    // to the right from the origin, a touch at x 320 lands on local x 300.
    const Point point = FieldCoordinates::pointL2S(view_->globalToLocal(event.position));
    if (!bg_->boundsIn(nullptr).contains(event.position) || point.y < 0) return;

    // Once something is selected, a move drags it and picks nothing new. A move with no selection
    // falls through, so sliding on to a block selects it and further moves drag it.
    if (EditorBlock* block = selection(); block && event.phase == TouchPhase::Move)
        return dragSelection(*block, point);
    const EditorBlock* picked = layout_.pick(point, current_layer_);
    if (picked) zunMixins::LOG("EDITOR: selecting ", picked->id);
    selectFieldObject(picked ? picked->id : "");
}

void MainBFEditor::dragSelection(EditorBlock& block, Point point) {
    // Snaps ahead of the clearance test, so that the test works on the snapped point.
    if (doSnapping_) point = FieldLayout::pointS2S(point, block.look());
    // For a block that must keep clear of others, a failed pushClear leaves it at its last
    // accepted place.
    if (block.look().cantoverlap == BlockLook::kKeepsClear && !layout_.pushClear(block, point)) return;
    block.place.x = point.x;
    block.place.y = point.y;
    view_->draw(block);
}

void MainBFEditor::updateInfom() {
    const EditorBlock* block = selection();
    std::string text = fmt::format("Active layer: {}{}\n{}", current_layer_,
                                   current_layer_ == backgroundLayer() ? " (bg)" : "",
                                   block ? describe(*block) : "nothing selected");
    // The label is updated only when the text differs from what it shows, which keeps the frequent
    // timer cheap.
    if (text != shown_infom_) UIHtmlLabel::glyphLabelUpdate(fg_infom_, shown_infom_ = std::move(text));
}

}  // namespace apsis
