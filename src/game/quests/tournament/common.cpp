/*
 * Builds the texts about players that the tournament's dialogs and chat messages share, and brings
 * the betting dialog back after a change. Names and pictures pass through a neutralizing step
 * before they enter a label or a message, because players' own text could otherwise act as markup
 * or macros. The announcement writes its fields into the caller's record, so each call needs a
 * fresh one.
 */
#include "game/quests/tournament/common.h"

#include "core/i18n.h"
#include "game/city/main_city.h"
#include "game/social/chat_presence.h"
#include "game/social/player_identity.h"
#include "game/widgets/artk_icon.h"
#include "ui/button.h"
#include "ui/markup.h"

namespace apsis::tournament {

Value describeEntrant(TUser& entrant) {
    return Value::record({{"level", entrant.level},
                          {"ppic", neutralizePicture(PlayerIdentity::getRefpp4UserImg(&entrant))},
                          {"user_nick", neutralizeMarkup(PlayerIdentity::getUserWarNick(&entrant))}});
}

void announce(std::string_view text_key, const Value& params, const std::string& flags, int location) {
    TUser* user = GameDBv3::getCurrentUser();
    params.set("by_nick", neutralizeMacros(PlayerIdentity::getUserWarNick(user)));
    params.set("gender", user->gender);
    params.set("turnir_time",
               ArtkIcon::getRashodnikAbsSpanHint(MainCity::startBattleGetTurnirTime(location)));
    ChatPresence::postMessage(_l(text_key, params), flags);
}

void reopenBettingDialog() {
    // The tapped button is gone by now, so the dialog must not pop out of its place.
    UIButton::getLastActiveTapZone();
    GameTotz::totalizatorShowStackerMenu();
}

}  // namespace apsis::tournament
