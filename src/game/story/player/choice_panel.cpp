/*
 * Shows a phrase's choices as a row of buttons and carries out a press. offer() rebuilds the
 * panel, lets the scripts of a choice decide whether its button is seen and active, and marks the
 * choice as pending. press() then tells the listener, follows the link, runs the script and, for
 * an active button, ends the pending state. Scripts and panel share the `_btn_state` record in the
 * core state, while the keys of scripted choices already made are kept in the user state under
 * `chz`.
 */
#include "game/story/player/choice_panel.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/number_util.h"
#include "data/game_db.h"
#include "game/story/open_url.h"
#include "game/story/story_errors.h"
#include "game/widgets/game_tutorial.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kTitleY = -30;
constexpr double kButtonY = 20;
constexpr double kButtonStep = 225;
constexpr double kChosenBeforeAlpha = 0.7;

constexpr const char* kLinkCountProp = "comix_custw";

bool isActive(const Value& button_state) {
    return button_state["active"].looseEquals(true);
}

}  // namespace

ChoicePanel::ChoicePanel(TalkSettings settings, TalkState state, Ref<UISprite> panel, Listener listener)
    : settings_(std::move(settings)),
      state_(std::move(state)),
      panel_(std::move(panel)),
      listener_(std::move(listener)) {}

void ChoicePanel::offer(const Phrase& phrase) {
    const Value choices = phrase["flow_choice"];
    const Value::List& list = choices.items();
    // Checked before the panel is touched, so a malformed phrase leaves the old buttons and the
    // pending state as they were.
    if (list.empty() || !std::all_of(list.begin(), list.end(), std::mem_fn(&Value::isRecord))) {
        throw MalformedPhrase("flow_choice is not a list of choices");
    }

    panel_->setVisible(true);
    // Loops over a copy, since taking a child off changes the panel's own list.
    for (const Ref<Node>& old : std::vector(panel_->children())) UISprite::unchild(old);
    panel_->addChildAligned(UIHtmlLabel::create(phrase["choice_title"].textOr(),
                                                settings_.textBlockSize("phrase_ww"), {.size = "big"}),
                            0, 0, 0, kTitleY);
    is_pending_ = true;

    const int count = static_cast<int>(list.size());
    for (int index = 0; index < count; ++index) {
        const Value button_state = evaluate(choices[index]);
        if (button_state["visible"].looseEquals(true)) addButton(index, count, choices[index], button_state);
    }
}

Value ChoicePanel::evaluate(const Value& choice) const {
    const Value button_state = Value::record({{"active", true}, {"visible", true}});
    // The two condition scripts change this very record through the core state; the caller gets a
    // copy, which later scripts cannot reach there.
    state_.core_state.set("_btn_state", button_state);
    state_.runScript(choice["tavi_showif"]);
    state_.runScript(choice["tavi_activeif"]);
    return button_state.shallowCopy();
}

// Hidden choices count too, so each keeps its place whatever the others do.
void ChoicePanel::addButton(int index, int count, const Value& choice, const Value& button_state) {
    const bool active = isActive(button_state);
    const auto button = UIButton::create(
        choice["text"].textOr(), settings_[active ? "button_style" : "button_style_inactive"].textOr(),
        {.color = active ? Value() : "def"});
    // An inactive button can be pressed too: its link and script run, but the choice stays
    // pending.
    button->setOnClick(
        whileAlive(this, [=](ChoicePanel& panel) { panel.press(index, choice, button_state); }));
    if (wasChosen(choice)) button->setAlpha(kChosenBeforeAlpha);
    // Centres the row on zero: three choices stand at -225, 0 and 225, two at -112.5 and 112.5.
    // Dividing by 2.0 keeps the half step.
    panel_->addChildAligned(button, 0, 0, (index - (count - 1) / 2.0) * kButtonStep, kButtonY);
}

void ChoicePanel::press(int index, const Value& choice, const Value& button_state) {
    // The buttons stay up when the phrase after them has failed.
    if (!is_pending_) return;
    zunMixins::LOG("Choice made:", index);
    listener_.onPressed(index);
    if (!choice["url"].isNil()) followLink(settings_.unpackTextMacroc(choice["url"]));
    if (!choice["tavi"].textOr().empty()) {
        // Evaluating the other choices may have put their records here, so the pressed button's
        // own goes back before its script runs.
        state_.core_state.set("_btn_state", button_state);
        if (!wasChosen(choice)) state_.user_state.ensureList("chz").push(keyOf(choice));
        state_.runScript(choice["tavi"]);
    }
    // Cleared before onHandled, so that a listener asking isPending() gets the new answer.
    if (isActive(button_state)) is_pending_ = false;
    listener_.onHandled();
}

// A story may have a page to show before it first takes a player out of the game.
void ChoicePanel::followLink(const std::string& url) const {
    const int followed = GameDBv3::getUserSrvPropI(nullptr, kLinkCountProp);
    const std::string page = settings_["strid_customch"].textOr();
    // The page is tried only while the count is 0, and the link opens at once if it cannot be
    // shown. The count rises in both cases.
    const bool waits_for_page = followed == 0 && !page.empty() &&
                                GameTutorial::showTutorById(page, {.prob = GameTutorial::PROB_EVERY_TIME}) &&
                                GameTutorial::setOnTutorShown([url] { openStoryUrl(url); });
    if (!waits_for_page) openStoryUrl(url);
    GameDBv3::setUserSrvPropI(nullptr, kLinkCountProp, followed + 1);
}

std::string ChoicePanel::keyOf(const Value& choice) const {
    // Made from the script, not the label: equal scripts in one screenplay share a key, and a
    // reworded label keeps it.
    return fmt::format("{}_{}", state_.core_state["_screenplay_id"].textOr(),
                       zunNumberUtil::crc16(choice["tavi"].textOr()));
}

bool ChoicePanel::wasChosen(const Value& choice) const {
    if (choice["tavi"].textOr().empty()) return false;
    const Value::List made = state_.user_state["chz"].items();
    return std::find(made.begin(), made.end(), Value(keyOf(choice))) != made.end();
}

}  // namespace apsis
