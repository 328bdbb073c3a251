// The client previews and replays what the server simulates.
#include <set>

#include "arena_scenario.h"
#include "base/number.h"
#include "server/api_client.h"

namespace apsis {
namespace {

using server::Move;

// Stages battles in which the client's own sums can be held against what the server sends: the
// preview's curve against the simulated shot, and the replayed fighters against the figures that
// open each move.
class Agreement : public ArenaScenario {
protected:
    // Where the preview's curve enters what the client takes for solid. The drawn path runs on a little,
    // because it looks for the ground only at every third step.
    Point previewedImpact(const Move& move) {
        const Launch launch = me().preview().launchOf(move.rot, move.weapon).value();
        const Point from = placeOf(me().player_defn);
        // Walks the curve in steps of half a millisecond. Nothing but solid ground ends the loop,
        // so the move must be one that strikes something.
        for (double seconds = 0;; seconds += 0.0005) {
            const Point flown = launch.positionAt(seconds, move.force);
            // The launch counts y upwards and the field counts it downwards, hence the minus.
            const Point at = from + Point(flown.x, -flown.y);
            // The solid shapes are looked up in the client's pixels, but the point returned stays
            // in the server's units, ready to be compared with its changes.
            const Point pixel = MainBattle::pointS2L(at);
            // The first 25 units do not count, or the ground beside the capsule could pass for the
            // impact.
            if (flown.length() >= 25 && screen().isPointInBgShape(pixel.x, pixel.y) != MainBattle::kFree)
                return at;
        }
    }

    // A player whom the test plays by hand.
    server::ApiClient queueUp(const std::string& uid) {
        // Takes the pushes and drops them, so this player does nothing beyond what the test sends
        // in its name.
        struct Deaf : server::Subscriber {
            void push(const server::Pushed&) override {}
        };
        server::Service& service = game.server().service();
        service.preparePlayer(uid, {});
        // Turns the service's callback into a returned answer, which works because the callback
        // runs before handle() returns. The client keeps this function, and the service it refers
        // to belongs to the fixture's game, so it outlives the client.
        const auto send = [&service](const server::Request& request) {
            server::Response answer;
            service.handle(request, [&](server::Response response) { answer = std::move(response); });
            return answer;
        };
        server::ApiClient client(send, uid);
        client.logIn();
        service.subscribe({.target = client.subscription()}, std::make_shared<Deaf>());
        lookUp(client, "def2");
        return client;
    }
    // Also used on a player who is already in a battle, to send them off to another queue.
    static void lookUp(const server::ApiClient& client, const std::string& queue) {
        const std::string capsule = client.stack(200)["id"].toText() + "|del";
        client.call("rt_init", Value::record({{"queue_id", queue}, {"entry_artf", capsule}}));
    }
};

TEST_F(Agreement, EveryWeaponStrikesWhereThePreviewSays) {
    // One crate, turned by 0.4, is added to the range, so that shots can meet a slanted face as
    // well.
    const Value blocks = server::builtField("firing_range");
    blocks.push(
        parseJson(R"({"id": "crate", "mat": "metal1_block", "x": 430, "y": 130, "rad": 45, "ang": 0.4})"));
    // No bonuses and no crystals, so nothing loose lies in a bullet's way.
    const Value rules =
        parseJson(R"({"seats": 2, "shuffle": false, "bonuses": 0, "crystals": 0, "turn_limit": 99})");
    rules.set("fields", Value::list({blocks}));
    rules.set("player_abils", server::fullArsenal(9999, 9));
    // One entry for each of the 99 turns allowed, so the bot's plan cannot run out before the
    // battle does.
    const Value idle = Value::list(Value::List(99, Value::list({""})));
    rules.set("bots",
              Value::list({Value::record({{"abils", server::fullArsenal(9999, 0)}, {"plan", idle}})}));
    stage(rules);
    startLookup("def");
    waitForArrival();

    double worst = 0;
    for (const Move& move : std::initializer_list<Move>{{"pistol", 0.1, 1},
                                                        {"pistol", 0.8, 0.4},
                                                        {"pistol", 1.2, 0.55},
                                                        {"pistol", 2.0, 0.4},
                                                        {"pistol", -0.7, 1},
                                                        {"bumper", 0.6, 0.6},
                                                        {"shotgun", 0.3, 0.7},
                                                        {"shrapnel", 0.9, 0.5},
                                                        {"pulemt", 0.7, 0.53},
                                                        {"granat", 0.5, 0.66},
                                                        {"granatb", 0.1, 0.95},
                                                        {"bumperb", 0.4, 0.5},
                                                        {"fractdn", 1.0, 0.58},
                                                        {"fractup", 0.2, 0.8},
                                                        {"setka", -0.05, 0.8},
                                                        {"bouncer", 0.7, 0.6}}) {
        SCOPED_TRACE(fmt::format("{} at {}", move.weapon, move.rot));
        // The preview is drawn for the move being aimed, so the impact and the last dot are both
        // read after this and before the turn is played.
        aim(move);
        const Point expected = previewedImpact(move);
        const Point last_dot = MainBattle::pointL2S(me().preview().dots().back());

        // The shot's first bullet is the one that is shown first.
        const Value::List changes = playTurn();
        // The search result is used without a check for the end, so each weapon in this list has
        // to fire at least one bullet.
        const Value bullet =
            (*std::ranges::find_if(changes, [](const Value& each) { return each.has("xbid"); }))["xbid"];
        // Later bullets of the same shot are passed over by their id; the first contact or burst
        // of this one is its impact.
        const auto impact = std::ranges::find_if(changes, [&](const Value& each) {
            return each["xbid"] == bullet && (each.has("contact") || each.has("weap"));
        });
        ASSERT_NE(impact, changes.end());
        // The maximum never falls, so after one miss the check below fails for the remaining moves
        // too; the first trace names the weapon to look at.
        worst = std::max(worst, distance(pointOf((*impact)["xyr"]), expected));
        EXPECT_LT(worst, 2);
        // The drawn path is allowed 36 units, where the curve itself is allowed 2.
        EXPECT_LT(distance(last_dot, expected), 0.06 * 600);
    }
    RecordProperty("worst_units", std::to_string(worst));

    // Nothing stops the drill, and a jump is previewed as a ray, so of these only the launch is compared.
    for (const Move& move : {Move{"zemledir", 0.6, 0.8}, Move{"jumper", 1.2, 0.7}, Move{"jumper", 2.0, 1}}) {
        aim(move);
        const Launch launch = me().preview().launchOf(move.rot, move.weapon).value();
        const Point from = placeOf(me().player_defn);
        double seconds = 0;
        std::optional<Point> seen;
        for (const Value& change : playTurn()) {
            // Leaves before the next tick can change the time, so seconds still belongs to the
            // place just seen.
            if (seen) break;
            if (change.has("tick2")) seconds = change["tick2"].toNumber() / 1000;
            // Positions sent before the first tick are the figures that open the move, not flight.
            if (seconds > 0 && change["id"] == me().id() && change.has("xyr")) seen = pointOf(change["xyr"]);
        }
        const Point flown = launch.positionAt(seconds, move.force);
        ASSERT_TRUE(seen) << move.weapon;
        // Near the start any launch would agree, so the capsule must have gone some way for the
        // comparison to mean something.
        EXPECT_GT(flown.length(), 10) << move.weapon;
        EXPECT_LT(distance(*seen, from + Point(flown.x, -flown.y)), 2) << move.weapon;
    }
}

// Gives a change the name of the first key that matches, so the order decides for one that has
// several: a contact that also carries xbt is a "contact". Whatever matches nothing ends as a move
// of an item or a capsule, so a new sort of change needs its own line here to be noticed.
std::string kindOf(const Value& change) {
    if (change.has("contact")) return change["contact"] == "bonus_item" ? "contact with item" : "contact";
    if (change["weap"].text().starts_with("kamuh_")) return "hidden boom";
    if (change.has("xbt")) return "bullet " + change["xbt"].text();
    if (change.has("eff")) return change["eff"].text();
    if (change.has("state")) return "state " + change["state"].toText();
    for (const char* key : {"replace_id", "tick", "simres", "global_eff", "phys_weapon"}) {
        if (change.has(key)) return key;
    }
    return change["id"].text().starts_with("item") ? "item moves" : "capsule moves";
}

TEST_F(Agreement, TheClientReplaysEveryKindOfChangeAndKeepsUp) {
    // The five seats are the player, two bots, the quitter and the sleeper. With a fixed seed and
    // no shuffling the battle can be repeated, and the list of kinds below depends on how it goes.
    const Value rules =
        parseJson(R"({"fields": ["glacier"], "seed": 1, "seats": 5, "shuffle": false, "skill": 0.5,
        "bonuses": 10, "crystals": 5, "turn_limit": 24, "push_bytes": 20000})");
    rules.set("player_abils", server::fullArsenal(3000, 9));
    rules.set("bots",
              parseJson(R"([{"help": "reload", "effects": [["camouf_spikes", 2]]}, {"help": "shield"}])"));
    // Values share what they hold, so setting through this reference changes the rules themselves,
    // even after they were parsed.
    for (const Value& bot : rules["bots"].items()) bot.set("abils", server::fullArsenal(700, 9));
    stage(rules);
    const server::ApiClient quitter = queueUp("quitter");
    queueUp("sleeper");
    startLookup("def2");
    waitForArrival();
    // The quitter turns to another queue once the battle has begun, whereas the sleeper never
    // sends anything more.
    lookUp(quitter, "duel");

    std::set<std::string> kinds;
    while (!screen().battle_finished) {
        // Deep copies, because playing the turn changes the participants' own records, and a plain
        // copy would change along with them.
        std::map<std::string, Value> shown;
        for (const auto& [id, participant] : screen().current_players)
            shown[id] = participant->player_defn.deepCopy();
        // The weapon alternates and the angle goes through ten steps with the turn number: turn 13
        // fires "bumperb" at 1.3.
        aim({screen().combat_sturn % 2 == 0 ? "bumper" : "bumperb", 1.0 + 0.1 * (screen().combat_sturn % 10),
             0.6});
        for (const Value& change : playTurn()) {
            kinds.insert(kindOf(change));
            // A move opens with the server's own figures for its fighter.
            if (!change.has("phys_weapon") || !shown.contains(change["id"].text())) continue;
            const Value record = shown[change["id"].text()];
            // Compared without tolerance: what the client showed before the turn has to be exactly
            // what the server starts from, so even a small drift in the replay is caught.
            EXPECT_EQ(placeOf(record), pointOf(change["xyr"])) << change;
            EXPECT_EQ(record["abils_obj"]["health"], change["abils_obj"]["health"]) << change;
        }
    }

    std::vector<std::string> expected = {"replace_id",
                                         "tick",
                                         "simres",
                                         "global_eff",
                                         "phys_weapon",
                                         "capsule moves",
                                         "item moves",
                                         "state 10",
                                         "state 11",
                                         "state 12",
                                         "contact",
                                         "contact with item",
                                         "hidden boom",
                                         "bullet hit",
                                         "bullet boom",
                                         "bullet ground",
                                         "bullet gone",
                                         "bullet block_broken",
                                         "bullet granatb_2",
                                         "bullet bumperb_2",
                                         "bullet bumperb_3",
                                         "jumper",
                                         "hit",
                                         "hit_krit",
                                         "hit_fld",
                                         "killer",
                                         "aim_fuzz",
                                         "blokbrok_fuzz",
                                         "affin1",
                                         "affin2",
                                         "boost_on",
                                         "boost_off",
                                         "kamuh_burst",
                                         "gather",
                                         "boom"};
    // Weapons that move the capsule fire no bullet of their own name, so only the others are
    // added.
    for (const server::Weapon& weapon : server::installableWeapons()) {
        if (!weapon.movesCapsule()) expected.push_back("bullet " + std::string(weapon.name));
    }
    // Whatever is left was never seen and is printed by the failing check. A kind that was seen
    // but is not listed goes unnoticed.
    std::erase_if(expected, [&](const std::string& kind) { return kinds.contains(kind); });
    EXPECT_THAT(expected, testing::IsEmpty());
    // Having replayed it all, the client must also find its way out of the battle to the main
    // city.
    game.waitForScreen(Constants::UISTATE_MAINCITY, 40'000);
}

}  // namespace
}  // namespace apsis
