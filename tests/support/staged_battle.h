// A battle in the real game whose server is the test: it lays the field out and writes each turn's changes.
// The ground is flat, the own capsule stands on the left and a bot on the right.
#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "base/number.h"
#include "game/battle/main_battle.h"
#include "game/battle/participant/aim_control.h"
#include "game/battle/participant/capsule_look.h"
#include "game/battle/participant/path_preview.h"
#include "game/battle/participant/weapon_choice.h"
#include "game/battle/rt_core.h"
#include "support/city_steps.h"

namespace apsis {

// The abilities and the card are for the own capsule only; the bot has the basics and an empty
// card. Both abils and actors are JSON text, parsed when the battle is defined.
struct StagedBattleOptions {
    std::string abils =
        R"({"bumper": 3, "ini_bumper": 3, "fortify": -1, "ini_fortify": -1})";  // On top of the basics.
    std::string actors = "[]";
    int battles_fought = 1;
    std::string card = "nick[[Кира]];refid[pilot];lvl[5];ppic[[/mechanics/lada.png]];";
    std::vector<std::string> items = {};
    std::string queue = "def";
    std::vector<std::string> rivals = {};  // The cards of further players, "rival0" and so on.
    // Always handed on to the driver, so its own default for players with a setup does not apply
    // here.
    bool tutorials = false;
};

class StagedBattle {
public:
    static constexpr const char* kMe = "me";
    static constexpr const char* kBot = "#bot#1";
    static constexpr double kGround = 100;
    static constexpr double kCapsuleRadius = 17;
    // The centre is one radius above the ground line, at 100 + 17 = 117, so the capsule rests on
    // the ground.
    static constexpr Point kMyPlace{150, kGround + kCapsuleRadius};
    static constexpr Point kBotPlace{560, kGround + kCapsuleRadius};

    // Returns when the capsules have arrived and the player may fire.
    explicit StagedBattle(const StagedBattleOptions& options = {})
        : game({.player = veteran(
                    {.items = options.items, .props = Value::record({{"battles", options.battles_fought}})}),
                .tutorials = options.tutorials}) {
        // The test takes the server's part: a move is answered with an empty record and changes
        // nothing until pushTurn is called. The local server notes the command all the same, which
        // is what moves() reads.
        game.server().service().edit([](server::World& world) {
            world.realtime_commands["user_event_zarvo"] = [](server::RealtimeCall&) {
                return Value::record();
            };
            world.commands["rt_act"] = [](server::Call&) {
                return parseJson(R"({"rt_data": {"error": 0}})");
            };
        });
        game.logIn();
        goToCity(game);
        MainBattle::closeAllHints();
        // The definition, queue and channel are static, and are set before the jump into the
        // battle.
        MainBattle::current_battle_defn = definition(options);
        MainBattle::current_battle_queue = options.queue;
        MainBattle::current_channel = kMe;
        RtCore::jumpIntoBattle("staged", "token");
        game.waitForScreen(Constants::UISTATE_MAINBTL);
        game.wait(4000);
    }

    // Needs the battle screen on stage, as the pointer is followed unchecked; me() and bot() do
    // the same with the participant.
    MainBattle& screen() const { return *MainBattle::onStage(); }
    BattleItemPlayer& me() const { return *screen().findParticipant(kMe); }
    BattleItemPlayer& bot() const { return *screen().findParticipant(kBot); }
    // Holds every move since the start or the last forgetRequests(), not just those of the current
    // turn.
    std::vector<Value> moves() { return game.server().commands("user_event_zarvo"); }

    // The own abilities with some changed, as a change item carries them.
    Value myAbilsWith(const std::string& changes) const {
        // The overlay writes into the record it is given, so it gets a copy and the capsule keeps
        // its abilities.
        return overlaid(me().abilities().shallowCopy(), changes);
    }

    // The offset is in stage coordinates and counts from the capsule's origin, wherever the
    // capsule is now.
    void pointAt(Point from_capsule) {
        game.moveTo(me().localToGlobal() + from_capsule);
        game.wait(600);
    }

    // Pushes a turn. `items` is the inside of a JSON list.
    void pushTurn(const std::string& items = {}) {
        const Value changes = parseJson("[" + items + "]");
        // The closing entry names the next turn while the message names the current one: at turn
        // 3, the message says 3 and this entry 4.
        changes.push(Value::record({{"simres", 1}, {"turn", screen().combat_sturn + 1}}));
        // Goes straight to the client's handler, without passing through the local server.
        RtCore::onServerMessage(Value::record(
            {{"battle_id", "staged"}, {"turn", screen().combat_sturn}, {"turn_changes", changes}}));
    }
    // The same, and waits until the next one may be aimed.
    void playTurn(const std::string& items = {}) {
        // Read before the push, since the wait below compares against the turn as it was.
        const int turn = screen().combat_sturn;
        pushTurn(items);
        game.waitUntil("the turn is replayed", [&] { return screen().combat_sturn > turn; });
        game.wait(600);
    }

    GameDriver game;

private:
    // Keys in the changes replace those of the record or are added; the rest stay. The changes
    // must be a JSON object.
    static Value overlaid(Value record, const std::string& changes) {
        for (const auto& [key, value] : parseJson(changes).entries()) record.set(key, value);
        return record;
    }

    static Value player(const std::string& id, Point place, double rot, const std::string& card,
                        const std::string& abils) {
        // Parsed anew for each player, so that an overlay for one does not reach another. An
        // overlay of {"health": 50} leaves ini_health at 100.
        const Value basics = parseJson(R"({"health": 100, "ini_health": 100, "krit": 5, "playside": 2,
                                           "pistol": -1, "ini_pistol": -1, "jumper": -1, "ini_jumper": -1})");
        return Value::record({{"id", id},
                              {"channel", id},
                              {"client_meta", card},
                              {"state", 3},
                              {"abils_obj", overlaid(basics, abils)},
                              {"phys_x", place.x},
                              {"phys_y", place.y},
                              {"phys_rot", rot},
                              {"phys_force", 1},
                              {"phys_weapon", "pistol"}});
    }

    // Rows of grass whose top is the ground line, from beyond one end of the field to beyond the other.
    static Value flatGround() {
        constexpr int kBlockRadius = 25;
        constexpr int kRowStep = 30;
        constexpr int kRows = 3;
        constexpr int kFirstColumn = -2;
        constexpr int kLastColumn = 37;
        const Value blocks = Value::list();
        // Columns -2 to 37 put centres from x = -50 to 925, so the ground reaches from -75 to 950.
        // Centres are one radius apart, so neighbours overlap and leave no gap.
        for (int column = kFirstColumn; column <= kLastColumn; ++column) {
            for (int row = 0; row < kRows; ++row) {
                const Value block = Value::record({{"id", fmt::format("b{}_{}", column, row)},
                                                   {"mat", "trava1_block"},
                                                   {"x", kBlockRadius * column},
                                                   {"y", kGround - kBlockRadius - kRowStep * row},
                                                   {"rad", kBlockRadius}});
                blocks.push(Value::list({"block", block}));
            }
        }
        return blocks;
    }

    static Value definition(const StagedBattleOptions& options) {
        const Value rules =
            parseJson(R"({"turnsec": 85, "turnfsec": 5, "phys": {"gravity": -100}, "weapons": {
            "pistol": {"forcemul": 300, "damage": 20, "lifetime": [0, 8000]}, "jumper": {"forcemul": 200},
            "bumper": {"forcemul": 300, "damage": 30, "reload_t": 2}, "fortify": {"forcemul": 100}}})");
        // Aiming up and towards each other.
        constexpr double kFacingRight = 1;
        // Angles are in radians: 1 is about 57 degrees, up to the right, and 2.5 about 143
        // degrees, up to the left.
        constexpr double kFacingLeft = 2.5;
        constexpr double kRivalSpacing = 70;
        const Value players = Value::list({player(kMe, kMyPlace, kFacingRight, options.card, options.abils),
                                           player(kBot, kBotPlace, kFacingLeft, "", "{}")});
        for (std::size_t i = 0; i < options.rivals.size(); ++i) {
            // Counting from i + 1 keeps the first rival off the bot's place: they stand at x =
            // 630, 700 and so on. The fifth is at 910; a sixth, at 980, would be past the end of
            // the ground.
            const Point place = kBotPlace + Point(kRivalSpacing * static_cast<double>(i + 1), 0);
            players.push(player(fmt::format("rival{}", i), place, kFacingLeft, options.rivals[i], "{}"));
        }
        // The battle_id has to agree with the one in jumpIntoBattle and in the messages of
        // pushTurn.
        return Value::record({{"battle_id", "staged"},
                              {"state", 1},
                              {"defins_obj", rules},
                              {"field_obj", flatGround()},
                              {"actors_obj", parseJson(options.actors)},
                              {"players_info_obj", players}});
    }
};

}  // namespace apsis
