// What pilots make of a turn's events: the moods of their faces, and the remarks of bots.

#include "base/number.h"
#include "base/text.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "game/battle/battle_fauna.h"
#include "game/battle/participant/pilot_face.h"
#include "game/battle/participant/support.h"
#include "game/social/menu_chat.h"

namespace apsis {

namespace {

constexpr int kFirstEndgameTurn = 5;

// In the order in which they are tried.
constexpr std::pair<const char*, const char*> kTauntOfEvent[] = {
    {"low_health", "INCOMBAT.BOTSMILIE:low_health"}, {"kamuh_punch", "INCOMBAT.BOTSMILIE:kamuh_punch"},
    {"kill_punch", "INCOMBAT.BOTSMILIE:kill_punch"}, {"bonus_gather", "INCOMBAT.BOTSMILIE:bonus_get"},
    {"punched", "INCOMBAT.BOTSMILIE:punched"},
};

// Sends the player's face off at a strength of 10 to `most`, within 36 degrees to either side of
// the direction, so that equal events do not look alike.
void pushFace(BattleItemPlayer& player, double direction, double most, double decay) {
    const double strength = zunNumberUtil::randomFloat(10, most);
    const Point push = Point::polar(strength, direction + zunNumberUtil::randomFloat(-kPi / 5, kPi / 5));
    player.updateActivePets({.temp_force_push = FacePush{push.x, push.y, decay}});
}

// The direction runs from the capsule to the face, so the face is thrown outward. Without a face
// there is nothing to push.
void pushFromCapsule(BattleItemPlayer& player, double decay) {
    if (const Ref<UISprite>& face = player.face().sprite())
        pushFace(player, (face->position() - player.position()).angle(), 20, decay);
}

// Null means that the event leaves the mood alone, as "fire" does.
const char* moodAfter(const std::string& event) {
    using Faces = FaceBuilders;
    if (event == "kamuh_punch") return coinFlip() ? Faces::kMoodDead : Faces::kMoodAngry;
    if (event == "bonus_gather") return coinFlip() ? Faces::kMoodHappy : Faces::kMoodSurprised;
    if (event == "kill_punch") return coinFlip() ? Faces::kMoodSurprised : Faces::kMoodHappy;
    // The nested flip gives sad half of the time, and angry and blinking a quarter each.
    if (event == "fuzzed" || event == "punched" || event == "low_health")
        return coinFlip() ? Faces::kMoodSad : coinFlip() ? Faces::kMoodAngry : Faces::kMoodBlink;
    return nullptr;
}

// Runs after the delay that `incBattlePunchFrase` sets, so the push for a kill comes together with
// the change of mood.
void react(BattleItemPlayer& player, const std::string& event) {
    if (event == "kill_punch") pushFromCapsule(player, 0.9);
    if (event == "boost") {
        player.updateActivePets({.mood = FaceBuilders::kMoodHappy,
                                 .mood_reset = zunNumberUtil::randomInteger(1000, 2000),
                                 .unimportant = true});
    } else if (const char* mood = moodAfter(event)) {
        player.updateActivePets({.mood = mood, .mood_reset = zunNumberUtil::randomInteger(1500, 2500)});
    }
}

// The key's text, as often in a hundred as its "prob='N'" says.
std::optional<std::string> drawTaunt(std::string_view key) {
    const std::string text = _lh(key, {}, "");
    const int chance = toInt(textToNumber(zunStringUtil::between(text, "prob='", "'")));
    // A chance of zero or less means that the text is never said. A text that is drawn is returned
    // whole, with its "prob" part still in it.
    if (chance <= 0 || zunNumberUtil::randomInteger(0, 100) >= chance) return std::nullopt;
    return text;
}

}  // namespace

// The event is counted at once, so that `getBattlePunchFrase` can see it this turn, while the mood
// follows after the delay. A negative delay asks for a random one of 300 to 1000 ms.
void BattleFauna::incBattlePunchFrase(TurnEvents& last_turn_uievents, BattleItemPlayer& player,
                                      const std::string& fld, double delay_ms) {
    ++last_turn_uievents[fld];
    if (delay_ms < 0) delay_ms = zunNumberUtil::randomInteger(300, 1000);
    // The angle changes its sign because the server's angles run counter-clockwise and the
    // screen's clockwise.
    if (fld == "fire" && player.inPlay())
        pushFace(player, -player.getPhysObj()["phys_rot"].numberOr(0), 40, 0.95);
    if (fld == "punched") pushFromCapsule(player, 0.97);
    // The event's name is captured by value, since the caller's string may be gone when the
    // reaction runs.
    later(player, delay_ms, [fld](BattleItemPlayer& reacting) { react(reacting, fld); });
}

// Tries the line scripted for this battle and turn, then the turn's events, then small talk. Each
// key draws its own chance, and a failed draw passes on to the next.
std::optional<std::string> BattleFauna::getBattlePunchFrase(const TurnEvents& last_turn_uievents,
                                                            BattleItemPlayer& player) {
    MainBattle& field = player.field();
    const int turn = field.combat_sturn;
    // Battle 3 at turn 2 reads "INCOMBAT.BOTSMILIE.cm3tr2".
    if (auto scripted = drawTaunt(fmt::format("INCOMBAT.BOTSMILIE.cm{}tr{}", field.combat_num, turn)))
        return scripted;
    for (const auto& [event, key] : kTauntOfEvent) {
        if (!last_turn_uievents.contains(event)) continue;
        if (auto remark = drawTaunt(key)) return remark;
    }

    // The set belongs to the field, so the bots share it and one remark of small talk is made in a
    // turn.
    if (turn <= 0 || field.fauna_ai.taunted_turns.contains(turn)) return std::nullopt;
    auto small_talk =
        drawTaunt(turn < kFirstEndgameTurn ? "INCOMBAT.BOTSMILIE:beginning" : "INCOMBAT.BOTSMILIE:endgame");
    // Marked only when something was drawn; otherwise the turn stays open for another bot.
    if (small_talk) field.fauna_ai.taunted_turns.insert(turn);
    return small_talk;
}

void speakTaunt(BattleItemPlayer& bot) {
    const auto phrase = BattleFauna::getBattlePunchFrase(bot.last_turn_uievents, bot);
    // The phrase is entered before the delay, so a second bot that draws it while the first still
    // waits stays silent.
    if (!phrase || !bot.field().fauna_ai.phrases_said.insert(*phrase).second) return;
    later(bot, zunNumberUtil::randomInteger(500, 2500), [text = *phrase](BattleItemPlayer& speaker) {
        // The bot may have gone out of play during the wait.
        if (!speaker.inPlay()) return;
        if (contains(text, MenuChat::CHAT_SMILE_PREF)) {
            speaker.field().addPlayerSmileyMsg(text, &speaker);
        } else {
            speaker.field().addPlayerInfoPanelMsg(text, &speaker);
        }
    });
}

}  // namespace apsis
