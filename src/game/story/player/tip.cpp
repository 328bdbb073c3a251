/*
 * Moves a reading position through phrases held as nested lists. Each move is worked out on a copy
 * of the path, and moveTo alone stores it and mirrors it into the core state. A label is looked
 * for level by level outwards before the steps of the offset are taken. The end of the talk shows
 * only as a null phrase.
 */
#include "game/story/player/tip.h"

#include <algorithm>

#include "base/json.h"
#include "base/text.h"
#include "core/mixins.h"
#include "core/object_util.h"
#include "game/story/story_scripts.h"

namespace apsis {
namespace {

void advanceLastIndex(Value::List& path) {
    path.back() = path.back().toInt() + 1;
}

// To the phrase after the one that holds the branch. False at the top level.
bool leaveBranch(Value::List& path) {
    if (path.size() <= 2) return false;
    // [4,"yes",2] loses the inner index and the branch name, becomes [4], and then advances to
    // [5].
    path.resize(path.size() - 2);
    advanceLastIndex(path);
    return true;
}

}  // namespace

Tip::Tip(Value talk, Value core_state) : talk_(std::move(talk)), core_state_(std::move(core_state)) {
    // Parentheses give the one-step path [0]; braces would give the two steps [1,0].
    moveTo(Path(1, 0));
}

Value Tip::phrase() const {
    return at(path_);
}

Value Tip::advanceTipToNextPhrase(int offset, std::string_view atLabel) {
    if (!atLabel.empty() && !search(atLabel)) return nullptr;
    for (int i = 0; i < offset; ++i) step();
    return phrase();
}

void Tip::follow(std::string_view label) {
    if (label.empty() || advanceTipToNextPhrase(0, label).isNil()) advanceTipToNextPhrase(1);
}

std::string Tip::toString() const {
    return toJson(Value::list(path_));
}

Value Tip::at(const Path& path) const {
    // searchLevel strips the last step, so for a top-level phrase it asks with an empty path and
    // needs the talk itself.
    return path.empty() ? talk_ : zunObjectUtil::jsonpathGet(talk_, Value::list(path));
}

void Tip::moveTo(Path path) {
    path_ = std::move(path);
    core_state_.set("_tip", Value::list(path_));
}

// One level at most, so a branch that ends together with the branch around it ends the talk. Stories may
// rely on that.
void Tip::step() {
    Path path = path_;
    advanceLastIndex(path);
    if (at(path).isNil() && leaveBranch(path)) zunMixins::LOG("Popping tip", Value::list(path_));
    moveTo(std::move(path));
}

bool Tip::search(std::string_view label) {
    if (label == StoryScripts::kExitLabel) {
        moveTo(Path(1, talk_.size()));
        return false;
    }

    std::vector<std::string> parts = split(label, ".");
    zunMixins::LOG("advanceTipToNextPhrase: searching for label", Value::listOf(parts));
    // A label without a dot gets an empty branch here; parts after the second are dropped.
    parts.resize(2);
    Path path = path_;
    while (!searchLevel(path, parts[0], parts[1])) {
        if (leaveBranch(path)) continue;
        zunMixins::WARN("advanceTipToNextPhrase: Failed to find label, skipping search", label);
        return false;
    }
    zunMixins::LOG("advanceTipToNextPhrase: label found",
                   Value::list({Value::list(path_), Value::list(path)}));
    moveTo(std::move(path));
    return true;
}

bool Tip::searchLevel(Path& path, const std::string& name, const std::string& branch) const {
    const Value scope = at(Path(path.begin(), path.end() - 1));
    const Value::List& phrases = scope.items();
    std::ptrdiff_t index = path.back().toInt();
    if (length16(name) > 1) {
        const auto isLabelled = [&name](const Value& phrase) {
            return phrase["flow_label"].textOr() == name;
        };
        // The search starts at the head of the list, so a label behind the tip is found too, and
        // the first of duplicates wins. Without a match the index equals the list's size, and the
        // null test below fails.
        index = std::find_if(phrases.begin(), phrases.end(), isLabelled) - phrases.begin();
    }
    if (scope[index].isNil() || (!branch.empty() && scope[index][branch].items().empty())) return false;

    // Written only after the checks, because on failure leaveBranch goes on from the path as it
    // was.
    path.back() = index;
    if (!branch.empty()) path.insert(path.end(), {branch, 0});
    return true;
}

}  // namespace apsis
