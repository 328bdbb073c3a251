/*
 * Runs story scripts in a single interpreter that is made on first use and kept. getTavi must come
 * before executeTavi: it stores the records in the core state and binds script functions that
 * write straight into them. Globals that a script defines stay for later scripts, while the bound
 * records change with each getTavi. Scripts do not steer the game directly; most requests are left
 * as "_next_" keys in the core state for the caller to act on. After each run, variables that
 * could not be saved are removed.
 */
#include "game/story/story_scripts.h"

#include <algorithm>
#include <memory>

#include "core/md5.h"
#include "core/mixins.h"
#include "data/constants.h"
#include "game/story/story_errors.h"
#include "script/interpreter.h"
#include "script/library.h"

namespace apsis {
namespace {

using Arguments = const Value::List&;

// A script runs inside a frame, so one that has not ended by now has hung the game.
constexpr std::int64_t kStepLimit = 1'000'000;
// Thousands of times what a chapter's scripts make, and still far from what the game can spare.
constexpr std::size_t kMemoryLimit = std::size_t{64} << 20;

// Far more than a story needs in one variable, and well within what JSON takes.
constexpr int kMaxSavedDepth = 32;
constexpr int kMaxSavedValues = 100'000;

std::unique_ptr<Interpreter> shared_interpreter;

void bindFunction(Interpreter& tavi, const std::string& name, int arity, Value::Function body) {
    tavi.setGlobal(name, hostFunction(name, arity, std::move(body)));
}

void bindCommand(Interpreter& tavi, const std::string& name, int arity, std::function<void(Arguments)> body) {
    // Wraps a body without a result, so that the script gets nil from the call.
    bindFunction(tavi, name, arity, [body = std::move(body)](Arguments arguments) {
        body(arguments);
        return Value();
    });
}

void bindFlow(Interpreter& tavi, const Value& core) {
    // An empty text is ignored, so a script cannot clear a key this way: _vm_jumpTo("") leaves an
    // earlier label standing. The lambda holds the core state's record itself, which is how the
    // caller sees what was set.
    const auto setIfGiven = [core](const std::string& key, const Value& argument) {
        const std::string text = argument.textOr();
        if (!key.empty() && !text.empty()) core.set(key, text);
    };
    // Only notes the label. Of several jumps in one script the last one counts.
    bindCommand(tavi, "_vm_jumpTo", 1, [=](Arguments a) { setIfGiven("_next_label", a[0]); });
    bindCommand(tavi, "_vm_exitChapter", 0,
                [=](Arguments) { core.set("_next_label", StoryScripts::kExitLabel); });
    // Unlike its neighbours it stores an argument without text too, which takes back an earlier
    // request.
    bindCommand(tavi, "_vm_switchMode", 1,
                [=](Arguments a) { core.set("_next_textRenderMode", a[0].optionalText()); });
    bindCommand(tavi, "_vm_initPostAction", 1, [=](Arguments a) { setIfGiven("_next_action", a[0]); });
    bindCommand(tavi, "_vm_setCoreAttr", 2, [=](Arguments a) { setIfGiven(a[0].textOr(), a[1]); });
}

// The record as PREFIX_state, with its typed accessors. A key that it lacks is read from `fallback`.
void bindVariables(Interpreter& tavi, const std::string& prefix, const Value& record, const Value& fallback) {
    // Writes go to `record` alone. With n at 3 in the story state, _chapter_setInt("n", 5) makes
    // _chapter_getInt("n") give 5, while the story state keeps 3.
    const auto read = [record, fallback](const Value& key) {
        return record[key.toText()].valueOr(fallback[key.toText()]);
    };
    // Reading this table directly bypasses the fallback, which only the two getters apply.
    tavi.setGlobal(prefix + "_state", record);
    bindCommand(tavi, prefix + "_setInt", 2, [=](Arguments a) { record.set(a[0].toText(), a[1].toInt()); });
    bindCommand(tavi, prefix + "_setStr", 2, [=](Arguments a) { record.set(a[0].toText(), a[1].textOr()); });
    bindFunction(tavi, prefix + "_getInt", 1, [=](Arguments a) { return Value(read(a[0]).toInt()); });
    bindFunction(tavi, prefix + "_getStr", 1, [=](Arguments a) { return Value(read(a[0]).textOr()); });
}

Value settle(const Value& core, std::string_view key, const Value& given) {
    // Without a given record the one already in the core state is kept, so the same state can be
    // bound again without losing variables.
    if (!given.isNil()) core.set(key, given);
    return core.ensureRecord(key);
}

// Visits the value and its members, at most 32 levels below it. `values_left` is shared by the
// whole visit, because the depth alone does not bound the work: tables that each hold the next one
// twice would take over four billion visits at 32 levels. A table that contains itself runs out of
// depth and fails.
bool fitsInSave(const Value& value, int depth_left, int& values_left) {
    if (depth_left < 0 || --values_left < 0) return false;
    const auto fits = [&](const Value& member) { return fitsInSave(member, depth_left - 1, values_left); };
    return std::all_of(value.items().begin(), value.items().end(), fits) &&
           std::all_of(value.entries().begin(), value.entries().end(),
                       [&](const Value::Entry& entry) { return fits(entry.second); });
}

// A variable that contains itself has no JSON, and would keep the player's changes from the server for good.
void dropUnsavableVariables(const Value& core) {
    // The story state is not checked, since it is rebuilt from the read list and never saved
    // itself.
    for (const Value& variables : {core["_user_state"], core["_chap_state"]}) {
        for (const std::string& key : variables.keys()) {
            // Each variable gets a fresh count, so a huge one does not cost the others their
            // place.
            if (int values_left = kMaxSavedValues; fitsInSave(variables[key], kMaxSavedDepth, values_left))
                continue;
            variables.erase(key);
            reportBadStoryData("the variable " + key + " cannot be saved", "script:unsavable_variable");
        }
    }
}

}  // namespace

Interpreter& StoryScripts::getTavi(Value core_state, const Value& user_state, const Value& story_state,
                                   const Value& chap_state) {
    core_state = core_state.asRecord();
    if (!shared_interpreter) {
        shared_interpreter = std::make_unique<Interpreter>();
        shared_interpreter->vm->step_limit = kStepLimit;
        shared_interpreter->vm->memory_limit = kMemoryLimit;
        // Marks the one call that made the interpreter; storylineInitCoreState takes the key out
        // again and runs the bootstrap.
        core_state.set(kNeedsBootstrapKey, true);
    }

    Interpreter& tavi = *shared_interpreter;
    // "_v" doubles as the mark that the bindings which do not depend on a core state are in place.
    if (tavi.vm->global("_v").isNil()) {
        zunMixins::WARN("Initializing Tavi");
        tavi.setGlobal("_v", Constants::CLIENT_VERSION);
        bindCommand(tavi, "_vm_alert", 1, [](Arguments a) { zunMixins::ALERT(a[0].textOr()); });
    }

    // Settled first, because the chapter's getters fall back on it.
    const Value story = settle(core_state, "_story_state", story_state);
    tavi.setGlobal("_story_state", story);
    bindVariables(tavi, "_user", settle(core_state, "_user_state", user_state), {});
    bindVariables(tavi, "_chapter", settle(core_state, "_chap_state", chap_state), story);
    bindFlow(tavi, core_state);
    return tavi;
}

void StoryScripts::executeTavi(const Value& core_state, Interpreter& tavi, const std::string& script) {
    if (script.empty()) return;
    zunMixins::WARN("Executing tavi", script);
    // These two follow the core state of the run, not that of the last getTavi. Without a record
    // they keep what the run before had.
    if (core_state.isRecord()) {
        tavi.setGlobal("_tmp", core_state.ensureRecord("_tmp_state"));
        tavi.setGlobal("_button", core_state.ensureRecord("_btn_state"));
    }
    try {
        tavi.doString(script);
    } catch (const std::exception& error) {
        // Keyed by the script's hash, so one that fails at every phrase is reported once, and
        // different scripts apart.
        reportStoryException("Error parsing Tavi: " + script, "script:" + zunMd5::hex_md5(script), error);
    }
    // Stands after the catch, because a script that failed halfway keeps the variables it had set
    // until then, and they need the same check.
    dropUnsavableVariables(core_state);
}

}  // namespace apsis
