/*
 * Plays a talk phrase by phrase. A tap, a key or a finished choice leads to showCurrentPhrase(),
 * which repeats step() until a phrase holds the reader or none is left. Each step expands the
 * phrase at the tip, shows it, moves the tip and then sets the footer, so between calls the tip
 * already names what comes next, unless a choice is open. Scripts steer this through values left
 * in state_, such as "_next_label", which the talk takes when it acts on them.
 */
#include "game/story/player/talk.h"

#include <fmt/format.h>

#include <algorithm>

#include "anim/basic_anims.h"
#include "base/number.h"
#include "base/text.h"
#include "display/container_tags.h"
#include "game/story/player/cast.h"
#include "game/story/player/choice_panel.h"
#include "game/story/player/reader_input.h"
#include "game/story/player/scenery.h"
#include "game/story/player/text_wall.h"
#include "game/story/story_errors.h"

namespace apsis {
namespace {

// So many phrases without a pause can only be labels that lead in a circle.
constexpr int kMaxPhrasesAtOnce = 1000;

constexpr double kShakeMs = 300;
const ShakeOptions kShake = {.timestep = 30, .xoff_ft = {-4, 4}, .yoff_ft = {-4, 4}};

bool isComment(const Value& phrase) {
    return !phrase["//"].isNil();
}

}  // namespace

// Later members are built from settings_, state_ and screen_ rather than from the parameters, some
// of which have been moved from, so those three must be declared ahead of them.
Talk::Talk(const Value& phrases, TalkState state, TalkSettings settings, OnTalkClosed onOk)
    : state_(std::move(state)),
      settings_(std::move(settings)),
      onOk_(std::move(onOk)),
      screen_(settings_),
      scenery_(make<Scenery>(settings_, screen_.dialog_bgimg1, screen_.dialog_bgimg2)),
      cast_(make<Cast>(settings_, screen_.dialog_actor_layers)),
      wall_(make<TextWall>(settings_, screen_.dialog_textwall, screen_.dialog_nvlwall,
                           screen_.controlsOverPage())),
      choices_(make<ChoicePanel>(settings_, state_, screen_.dialog_choices_bg,
                                 ChoicePanel::Listener{.onPressed = whileAlive(this, &Talk::countChoice),
                                                       .onHandled = whileAlive(this, &Talk::leaveChoice)})),
      input_(make<ReaderInput>(settings_, screen_, wall_, whileAlive(this, &Talk::showCurrentPhrase))),
      expander_(settings_, whileAlive(cast_, &Cast::speakers)),
      audio_(settings_),
      tip_(phrases, state_.core_state) {
    screen_.dialog_next_bt->setOnClick(whileAlive(this, [](Talk& talk) { talk.close(true); }));
    screen_.dialog_close_bt->setOnClick(whileAlive(this, [](Talk& talk) { talk.close(false); }));
}

void Talk::showCurrentPhrase(bool manually) {
    if (choices_->isPending()) return callAttentionTo(screen_.dialog_choices_bg);
    try {
        // Only the first phrase counts as manual, so a run of phrases plays the phrase sound at
        // most once.
        for (int shown = 1; step(manually && shown == 1); ++shown) {
            if (shown == kMaxPhrasesAtOnce) throw MalformedPhrase("the talk never waits for the reader");
        }
    } catch (const std::exception& error) {
        // When showPhrase() throws, moveTip() has not been reached, so the next call meets the
        // same phrase again.
        reportStoryException(fmt::format("malformed proto in [{}]", state_.screenplay_id),
                             "script:malformed_proto", error);
    }
}

bool Talk::step(bool manually) {
    Value written = tip_.phrase();
    while (isComment(written)) written = tip_.advanceTipToNextPhrase(1);

    const Outcome outcome = written.isNil() ? Outcome() : showPhrase(expander_.expand(written), manually);
    moveTip(outcome);
    updateFooter(outcome);
    // The end is shown along with the last phrase, without waiting for another tap.
    if (!tip_.phrase().isNil()) return !outcome.holds_reader;
    showEnd();
    return false;
}

Talk::Outcome Talk::showPhrase(const Phrase& phrase, bool manually) {
    if (!phrase["flow_ga"].isNil()) state_.hit("phrase_" + phrase["flow_ga"].toText());
    // Runs early because the script may set the values that switchModeIfAsked() and moveTip() take
    // later.
    state_.runScript(phrase["tavi"]);
    // Read before the choices are hidden below. The flag outlives phrases that show nothing and is
    // used up by the next one placed on the wall.
    if (screen_.dialog_tap2continue->visible() || screen_.dialog_choices_bg->visible())
        isFromChoiceShooser_ = true;
    switchModeIfAsked();

    const Ref<PhraseDisplay> display = wall_->buildDisplay(phrase);
    cast_->applySlots(phrase);
    if (!phrase["scene"].isNil()) showScene(phrase["scene"]);
    // These run before place(), so a clear or a blur comes ahead of this phrase's own display.
    for (const StoryEntry& action : phrase.actions) runAction(action);
    audio_.play(phrase);

    const bool offers_choice = !phrase["flow_choice"].isNil();
    if (offers_choice) {
        choices_->offer(phrase);
        audio_.playPrompt();
    } else {
        screen_.dialog_choices_bg->setVisible(false);
    }

    if (display->showsAnything()) {
        wall_->place(display, phrase.hasAction("textwall_replace"),
                     std::exchange(isFromChoiceShooser_, false));
        if (manually) audio_.playPhraseSound();
    }
    const bool prompts = phrase.hasAction("ui_manual");
    // Any one of the four reasons is enough to wait. Without a label from the script, an offered
    // choice also keeps the tip in place until leaveChoice().
    return {.holds_reader = display->holds_reader || offers_choice || prompts || phrase.hasAction("ui_stay"),
            .prompts = prompts,
            .moves_on = !offers_choice};
}

void Talk::switchModeIfAsked() {
    const std::string mode = state_.take("_next_textRenderMode");
    if (mode.empty()) return;
    // Any word other than "nvl" turns that mode off, and earlier phrases are removed even if the
    // mode stays the same.
    wall_->toggleNVL(mode == "nvl");
    wall_->removePrevPhrases();
}

void Talk::showScene(const Value& scene) {
    const Value background = scenery_->backgroundOf(scene);
    state_.hit(fmt::format("tip{}_scene{}", tip_.toString(), background.toText()));

    // As it is written, macros unexpanded: that is what the gallery looks for.
    if (!background.isNil() && background != settings_["null_bg"]) {
        const std::string url = background.toText();
        // "park.jpg?x=1" is kept as "park.jpg", and a name is added once however often it is
        // shown.
        const Value name = url.substr(0, url.find_first_of("?&"));
        const Value shown = state_.chap_state.ensureList("bgs");
        if (std::find(shown.items().begin(), shown.items().end(), name) == shown.items().end())
            shown.push(name);
    }
    scenery_->showScene(scene);
}

// The actions that are missing here shape the phrase itself, and are read where that happens.
void Talk::runAction(const StoryEntry& action) {
    const std::string name = wordAt(action, 0);
    const std::string subject = wordAt(action, 1);
    if (name == "scene_clear" || name == "textwall_clear") {
        wall_->markAllToLeave();
    } else if (name == "textwall_blur") {
        wall_->blurAll();
    } else if (name == "textwall_sfx") {
        audio_.setPhraseSound(subject);
    } else if (name == "actor_bind2vfl" && !subject.empty()) {
        // The subject is a tag, so one action can reach several sprites. As it is not empty, the
        // entry has at least two words and begin() + 2 is valid.
        for (const Ref<UISprite>& sprite : ContainerTags::getContainers(subject)) {
            PictureEffects::attachVfl2img(sprite, {action.begin() + 2, action.end()});
        }
    } else if (name == "actor_swapmood") {
        const std::string mood = wordAt(action, 2);
        cast_->swapActorMood(subject, mood.empty() ? StoryIndex::config_dsl.actor_defmood : mood);
    } else if (name == "actor_autohide") {
        cast_->autohide(subject, numberAt(action, 2, kNaN));
    }
}

// A label of one character would name the phrase itself, so from a phrase's own script it means the next one.
void Talk::moveTip(const Outcome& outcome) {
    const std::string label = state_.take("_next_label");
    // With a choice open, "x" moves to the next phrase, an empty label stays put, and "ab" is
    // followed.
    if (length16(label) > 1) {
        tip_.follow(label);
    } else if (outcome.moves_on || !label.empty()) {
        tip_.advanceTipToNextPhrase(1);
    }
}

void Talk::updateFooter(const Outcome& outcome) {
    const bool is_choosing = screen_.dialog_choices_bg->visible();
    if (is_choosing || outcome.prompts) wall_->shiftPrevPhrases();
    screen_.dialog_tap2continue->setVisible(outcome.prompts && !is_choosing);
    screen_.dialog_bottomshd->setVisible(is_choosing || outcome.prompts || screen_.dialog_next_bt->visible());
}

void Talk::showEnd() {
    const std::string label = state_.core_state["ui.next_button_label"].textOr();
    if (!label.empty()) screen_.dialog_next_bt->updateLabel(label);
    // The button becomes visible below, so the log is written the first time only, although a
    // later call can come here again.
    if (!screen_.dialog_next_bt->visible()) zunMixins::LOG("Finishing talk script", state_.core_state);

    wall_->shiftPrevPhrases();
    callAttentionTo(screen_.dialog_next_bt);
    screen_.dialog_next_bt->setVisible(true);
    screen_.dialog_bottomshd->setVisible(true);
    screen_.dialog_tap2continue->setVisible(false);
    screen_.dialog_choices_bg->setVisible(false);
}

void Talk::callAttentionTo(const Ref<UISprite>& control) const {
    audio_.playPrompt();
    BasicAnims::decorateWithShake(control, kShakeMs, kShake);
}

void Talk::countChoice(int index) const {
    // The tip still names the phrase that offered the choice, unless that phrase's script set a
    // label.
    state_.hit(fmt::format("tip{}_choice{}", tip_.toString(), index));
}

// After an inactive button, a label that its script has set stays waiting.
void Talk::leaveChoice() {
    // The tip has to move before the next line, or the phrase with the choice would be shown
    // again.
    if (!choices_->isPending()) tip_.follow(state_.take("_next_label"));
    showCurrentPhrase();
}

void Talk::close(bool ok) {
    if (std::exchange(is_closed_, true)) return;
    audio_.stopAll();
    // A negative answer keeps the talk on screen; without a callback it is hidden.
    const bool stays = onOk_ && onOk_(ok, state_.chap_state, state_.user_state) < 0;
    // The callback may have opened another talk in place of this one.
    if (!stays && root()->stage()) GameComix_v2::HideScreenplay();
}

}  // namespace apsis
