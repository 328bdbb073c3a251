// From a typed line to a message: the editor's keyword, good manners, and the flags of its room.

#include "base/text.h"
#include "core/antimat.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/settings.h"
#include "core/string_util.h"
#include "core/time_util.h"
#include "game/battle/current_battle.h"
#include "game/social/menu_chat.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

constexpr const char* kBanDomain = "timeutil";
constexpr const char* kBanKey = "chataban";
constexpr int kBanSeconds = zunTimeUtil::kSecondsPerHour;
constexpr int kStrictTest = 1;
constexpr std::string_view kCallAll = "/callall";

// Empty outside the battle room. There, battle 7 gives `sys btl[7]`, and no current battle gives
// `sys btl[def]`.
std::string roomFlags() {
    if (MenuChat::current_room != MenuChat::kBattleRoom) return {};
    const std::string& battle = CurrentBattle::current_battle_id;
    return "sys btl[" + (battle.empty() ? "def" : battle) + "]";
}

}  // namespace

// Tells the player why not.
bool MenuChat::mayPost(const std::string& text) const {
    const std::int64_t now = zunTimeUtil::getTimestampSec();
    // The strict test only stores when the ban ends, an hour from now. The refusal comes from one
    // of the two checks below: the ordinary test, or the stored time.
    if (Antimat::checkTextForMat(text, kStrictTest)) {
        zunMixins::HOST->hostSetPersistentValue(kBanDomain, kBanKey, now + kBanSeconds);
    }
    if (Antimat::checkTextForMat(text)) {
        zunMixins::FATAL("", {.admin_warn = true,
                              .antispam = "__chat_antimat",
                              .error_code = IConstants::ERRC_SYSTEM_BADACTION,
                              .error_message = "Antimat triggered: [" + text + "]",
                              .silent = true});
        zunMixins::ALERT(_l("LABEL.CHAT_BEPOLITE"));
        return false;
    }
    // With no ban stored the value is 0, which lies in the past, so the message passes.
    if (zunMixins::HOST->hostGetPersistentValue(kBanDomain, kBanKey).numberOr(0) > static_cast<double>(now)) {
        statHit("new_msg_matlock1_m");
        zunMixins::ALERT(_l("LABEL.CHAT_LOCKED"));
        return false;
    }
    return true;
}

void MenuChat::sendMessage(const std::optional<std::string>& text) {
    // A text handed in is sent as it is; only the typed line is trimmed.
    const std::string line = text ? *text : zunStringUtil::trimAll(typedText());
    if (line.empty()) return;
    // Tested before mayPost(), so the keyword works during a ban too and is not posted. Only the
    // line is lowered, so the keyword itself has to be in lower case to match.
    if (toLower(line) == settings().editor_keyword) {
        clearInput();
        zunMixins::SINGLETONS.set("_editor_enab", 1);
        zunMixins::ALERT(_l("LABEL.BFE.REDACTOR_ENABLED"));
        return;
    }
    // Until this passes the input is left alone, so a refused line stays there to be edited.
    if (!mayPost(line)) return;

    clearInput();
    if (line.starts_with(kCallAll)) {
        postMessage(replaceAll(line, kCallAll, ""), "sys callall" + roomFlags());
    } else {
        postMessage(line, roomFlags());
    }
    statHit("new_msg_m");
    if (short_mode_ != kFullMode) UIDialog::closeDialog(this);
}

}  // namespace apsis
