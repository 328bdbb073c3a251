/*
 * Derives the state of the chapter table from the player's saved read list and variables, and
 * writes a finished talk back to them. The read list is folded into a new story state, which is
 * bound to the script interpreter together with the live user variables. Scripts run next, since
 * they may set variables that the table depends on. Only then does the walk go through the table
 * and decide which talks are on the player's path, read and open. A save changes the outcome of
 * the next call, because each call starts again from the saved props.
 */
#include "game/story/story_progress.h"

#include <algorithm>

#include "core/array_util.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/object_util.h"
#include "game/story/game_comix.h"
#include "session/core.h"

namespace apsis {
namespace {

constexpr char kReadListProp[] = "quest_comix2";
constexpr char kVariablesProp[] = "quest_comix2_u";
// Stands in for a "next" that the entry does not give, until the walk puts the following entry's
// id there.
constexpr char kUnknownNext[] = "???";

// An entry of the read list is [talk id, time of the save, chapter state].
constexpr int kTalkId = 0;
constexpr int kChapterState = 2;

Value readList() {
    return GameDBv3::getUserSrvPropA(nullptr, kReadListProp);
}

std::string readMark(std::string_view id) {
    // The brackets keep one id from matching inside another: "(ch10)" does not contain "(ch1)".
    return "(" + std::string(id) + ")";
}

// Follows the chapter table from talk to talk, by the player's variables.
class Walk {
public:
    Walk(Value refs, Value variables) : refs_(std::move(refs)), variables_(std::move(variables)) {}

    // Goes through the table once, forwards. With the entries a, b, c and a "next" of "c" on a, b
    // is left out; a "next" that names an earlier entry leaves the rest of the table out.
    std::vector<TalkStatus> through(const Value& table) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto id = table[i]["talk"].optionalText();
            if (!id || !isExpected(*id)) continue;
            TalkStatus status = describe(table[i]);
            if (status.talk_next == kUnknownNext && i + 1 < table.size()) {
                status.talk_next = table[i + 1]["talk"].optionalText();
            }
            // Must come before the push, because unlock takes the last of talks_ for the talk
            // before this one.
            unlock(status);
            talks_.push_back(std::move(status));
        }
        // Moves the member out, so a Walk is good for one call.
        return std::move(talks_);
    }

private:
    bool isExpected(const std::string& id) const {
        // The first talk is accepted whatever its id. So is one after a talk whose follower in the
        // table has no id, since that leaves talk_next without a value.
        return talks_.empty() || talks_.back().talk_next.value_or(id) == id;
    }

    bool isRead(std::string_view id) const {
        return variables_["readids"].textOr().find(readMark(id)) != std::string::npos;
    }

    std::string resolve(const Value& entry, std::string_view key, std::string_view def = {}) const {
        return GameDBv3::getUserGameParam(nullptr, key, def, entry, variables_).textOr(def);
    }

    TalkStatus describe(const Value& entry) {
        // Entries without a chapter belong to the last one named. Those before the first named
        // chapter get the initial title of chapter_.
        if (!entry["chapter"].isNil()) chapter_ = resolve(entry, "chapter", chapter_);
        TalkStatus status;
        status.screenplay_id = entry["talk"].toText();
        status.chapter_id = chapter_;
        status.talk_meta = entry;
        status.talk_next = resolve(entry, "next", kUnknownNext);
        status.screenplay_name = resolve(entry, "name");
        status.talk_icon = zunI18nMan::applyTextMacros(resolve(entry, "icon"), {refs_});
        return status;
    }

    // A read talk is open whatever its conditions say. An unread one needs the talk before it to
    // be read, and then its own conditions to hold. With a read and b and c unread, b is open if
    // its conditions hold, while c is closed with no reasons, as its conditions are not even
    // tested.
    void unlock(TalkStatus& status) {
        status.isread = status.isopened = isRead(status.screenplay_id);
        if (status.isread || (!talks_.empty() && !talks_.back().isread)) return;

        const Value conditions = status.talk_meta["conditions"];
        DsqContext found;
        status.isopened =
            conditions.isNil() || zunObjectUtil::testIfDsqValidForAllClause(variables_, conditions, &found);
        if (status.isopened) return;
        status.closereasons = found.failed_conditions_desc;
        // Logs the reasons of the first talk closed by its conditions, once for each walk.
        if (!std::exchange(reasons_logged_, true)) {
            zunMixins::WARN("getStorylineTOCState: closereasons", status.closereasons);
        }
    }

    const Value refs_;
    const Value variables_;  // The first ":dsq" variant adds the player's own facts to them.
    std::string chapter_ = _l("LABEL.HELP.TITLE");
    std::vector<TalkStatus> talks_;
    bool reasons_logged_ = false;
};

}  // namespace

Value StoryProgress::storylineUserVars() {
    Value variables = GameDBv3::getUserSrvPropO(nullptr, kVariablesProp);
    if (variables.isRecord()) return variables;
    // Scripts write into the record long before anything saves it: the bootstrap, the chapter list's init
    // and a talk's opening script would each set their variables on a fresh copy, lost at once.
    variables = Value::record();
    GameDBv3::setUserSrvPropRaw(nullptr, kVariablesProp, variables);
    return variables;
}

Value StoryProgress::storylineUserVars(std::string_view setkey, std::string_view setval) {
    const Value variables = storylineUserVars();
    variables.set(setkey, setval);
    // Saves the whole live record, so variables that scripts have set in it since the last save go
    // along.
    GameDBv3::setUserSrvPropO(nullptr, kVariablesProp, variables);
    return variables;
}

Value StoryProgress::storylineTalkIsRead(std::string_view id) {
    const Value::List entries = readList().items();
    const auto entry = std::find_if(entries.rbegin(), entries.rend(), [&](const Value& candidate) {
        return candidate[kTalkId].textOr() == getScreenplayIdHash(id);
    });
    // Null comes back both for a talk that has no entry and for one saved without a chapter state,
    // so it does not prove that the talk is unread.
    return entry == entries.rend() ? nullptr : (*entry)[kChapterState].valueOr(nullptr);
}

Value StoryProgress::storylineTalksVars(const std::vector<std::string>& ignored_talks) {
    const Value state = Value::record();
    const Value used_refs = Value::list();
    std::string read_ids;
    for (const Value& entry : readList().items()) {
        const std::string id = entry[kTalkId].textOr();
        // An ignored talk leaves out its variables, its backgrounds and its read mark, so the
        // state looks as if it had not been read.
        if (std::find(ignored_talks.begin(), ignored_talks.end(), id) != ignored_talks.end()) continue;
        read_ids += readMark(id);
        zunObjectUtil::cloneObjectShallow(entry[kChapterState], state, true);
        zunArrayUtil::appendArray(used_refs, entry[kChapterState]["bgs"]);
    }
    if (const TUser* user = Core::getCurrentUser()) zunObjectUtil::cloneObjectShallow(user->artf_dats, state);
    // Set after the copying, so that no variable of a talk or an item can take the place of these
    // two. After reading a and then b, "readids" is "(b)(a)", the newest first.
    state.set("readids", read_ids);
    state.set("usedrefs", used_refs);
    return state;
}

// Rebinds the shared interpreter to the new core state, and the chapter table's state does so too
// through this call. Whoever still runs scripts for another core state has to call getTavi for it
// again.
Value StoryProgress::storylineInitCoreState(const Value& talk_meta, const std::string& additional_tavi) {
    const Value core_state = Value::record({{"_screenplay_id", talk_meta["talk"].textOr()}});
    Interpreter& tavi = GameComix_v2::getTavi(core_state, storylineUserVars(), storylineTalksVars());
    // Erasing tells whether the key was there and also keeps it out of the state that the talk
    // goes on with. The bootstrap must precede the other scripts, which may use what it defines.
    if (core_state.erase(GameComix_v2::kNeedsBootstrapKey)) {
        GameComix_v2::executeTavi(core_state, tavi,
                                  GameComix_v2::getStorylineAssetmap()["tavi_script"].textOr());
    }
    GameComix_v2::executeTavi(core_state, tavi, talk_meta["tavi_before"].textOr());
    GameComix_v2::executeTavi(core_state, tavi, additional_tavi);
    return core_state;
}

std::optional<std::vector<TalkStatus>> StoryProgress::getStorylineTOCState(bool full_reset) {
    const Value index = GameComix_v2::getStorylineAssetmap();
    if (!index["story_toc"].isList()) return std::nullopt;

    const Value core_state =
        storylineInitCoreState(nullptr, full_reset ? index["story_init_tavi"].textOr() : "");
    zunMixins::WARN("getStorylineTOCState", core_state);
    // The story state is copied first, so that the user's variables are not mixed into the core
    // state's own record.
    const Value variables = zunObjectUtil::cloneObjectShallow(core_state["_user_state"],
                                                              core_state["_story_state"].shallowCopy());
    return Walk(index["all_refs"], variables).through(index["story_toc"]);
}

// Goes through the whole table for one talk. An id that is in the table but off the player's path
// gives none as well.
std::optional<TalkStatus> StoryProgress::getStorylineTalkState(std::string_view id) {
    const auto talks = id.empty() ? std::nullopt : getStorylineTOCState();
    if (!talks) return std::nullopt;
    const auto talk = std::find_if(talks->begin(), talks->end(),
                                   [id](const TalkStatus& status) { return status.screenplay_id == id; });
    return talk == talks->end() ? std::nullopt : std::optional(*talk);
}

void StoryProgress::saveTalk(const std::string& id, Value chap_state, const Value& user_state) {
    const std::string key = getScreenplayIdHash(id);
    // Has to be read before the list is replaced, as the old entry is dropped below.
    if (chap_state.isNil()) chap_state = storylineTalkIsRead(id);

    // The order of the fields must agree with kTalkId and kChapterState.
    const Value list = Value::list({Value::list({key, GameDBv3::getUserServerTs(), chap_state})});
    for (const Value& entry : readList().items()) {
        // Leaves one entry for each saved id: with the list b, a, saving a gives a, b.
        if (entry[kTalkId].textOr() != key) list.push(entry);
    }
    GameDBv3::setUserSrvPropA(nullptr, kReadListProp, list);
    // Without a user state the saved variables stay as they are.
    if (!user_state.isNil()) GameDBv3::setUserSrvPropO(nullptr, kVariablesProp, user_state);
    zunMixins::WARN("markComixShown", list);
}

}  // namespace apsis
