/*
 * Drives the battle engine directly, turn by turn, without the service around it. One part lets
 * bots fight on every field and replays the reported changes in Onlooker, whose picture must match
 * the engine's own after each turn. The other part uses Range, a small fixed field on which a test
 * sets up two capsules, plays single turns and looks at the damage and the changes of the last
 * one. Seeds are fixed throughout, so a failure can be repeated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "base/number.h"
#include "support/battlefields.h"

namespace apsis::server {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

std::vector<std::string> fieldNames() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(kFieldsFolder))
        names.push_back(file.path().stem());
    // A directory is listed in no particular order. Sorting ties each seed to the same field on
    // every machine.
    std::ranges::sort(names);
    return names;
}

// What a client knows of a battle, and the order of changes that it depends on.
class Onlooker {
public:
    // Players and other actors share one table by id, since a change names just the id. The copies
    // are deep because apply() writes into the records, and the definition must stay as it was.
    explicit Onlooker(const Value& definition) {
        for (const char* list : {"players_info_obj", "actors_obj"}) {
            for (const Value& record : definition[list].items())
                records_.set(record["id"].textOr(), record.deepCopy());
        }
    }

    // Checks the order within a turn: ticks come every 50 ms without a gap, so a turn of 150 ms
    // has 50, 100 and 150, and the last equals the reported duration.
    void replay(const TurnReport& report) {
        int tick = 0;
        for (const Value& change : report.changes.items()) {
            if (change.has("tick")) {
                ASSERT_EQ(change["tick"], tick += 50);
            } else if (change.has("id")) {
                apply(change);
            }
        }
        EXPECT_EQ(tick, report.duration_ms);
        // Each bullet that appeared in the turn must also have ended in it.
        EXPECT_THAT(bullets_, IsEmpty());
        // The closing change names the dead, whose records earlier changes must already have
        // removed.
        const Value end = report.changes.items().back();
        ASSERT_TRUE(end.has("simres"));
        for (const Value& id : end["dead_players_all"].items()) EXPECT_FALSE(records_.has(id.text()));
    }

    // Call it after replay() of the same turn. A record must exist for exactly those who still
    // fight, with their health and, within 0.01, their place.
    void expectAgreement(const Battle& battle) const {
        for (const Fighter& fighter : battle.fighters) {
            const Value record = records_[fighter.id];
            ASSERT_EQ(record.isRecord(), fighter.isFighting());
            if (!fighter.isFighting()) continue;
            EXPECT_LT(distance({record["phys_x"].toNumber(), record["phys_y"].toNumber()}, fighter.body.at),
                      0.01);
            EXPECT_EQ(record["abils_obj"]["health"], fighter.health);
            EXPECT_GT(fighter.health, 0);
        }
    }

private:
    void apply(const Value& change) {
        const Value record = records_[change["id"].text()];
        // Nothing may happen to somebody who is already gone, nor to anyone once a winner has been
        // declared.
        ASSERT_TRUE(record.isRecord() && !has_winner_) << change;
        if (change.has("xbid")) {
            // A weapon's name in xbt opens a bullet, and a change with `weap` closes it.
            if (findWeapon(change["xbt"].text())) bullets_.insert(change["xbid"].text());
            if (change.has("weap")) bullets_.erase(change["xbid"].text());
        } else if (change.has("state") || change["eff"] == "gather" || change["eff"] == "boom") {
            // The winner's record is erased as well, so expectAgreement() relies on a winner no
            // longer counting as fighting.
            has_winner_ = change["state"] == 12;
            records_.erase(change["id"].text());
        } else {
            // A change holds just what is new; whatever it leaves out keeps its old value.
            record.set("abils_obj", change["abils_obj"].valueOr(record["abils_obj"]));
            record.set("phys_x", change["xyr"][0].valueOr(record["phys_x"]));
            record.set("phys_y", change["xyr"][1].valueOr(record["phys_y"]));
        }
    }

    Value records_ = Value::record();
    std::set<std::string> bullets_;
    bool has_winner_ = false;
};

TEST(BattleSimulation, TwoHundredBotBattlesEndAndRepeatFromTheirSeeds) {
    std::vector<Value> fields;
    for (const std::string& name : fieldNames()) fields.push_back(builtField(name));
    std::set<std::string> first_turns;
    // Stops at the first seed that fails, as a failed ASSERT inside the onlooker ends that helper
    // and not this loop. Seeds go round the fields: with 12 of them, seed 13 would play the
    // second.
    for (int seed = 0; seed < 200 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        const BattleSetup setup = fourArmedBots(fields[seed % fields.size()], seed);
        Battle battle(setup);
        // Built from the same setup and played in step, so any source of chance besides the seed
        // shows up as a difference.
        Battle twin(setup);
        Onlooker onlooker(battle.definition());
        while (!battle.isOver()) {
            // Bots that cannot finish each other must not go on for ever; a battle gets a few
            // turns beyond its limit at most.
            ASSERT_LE(battle.turn, setup.turn_limit + 4);
            const TurnReport report = battle.playTurn();
            ASSERT_TRUE(report.changes == twin.playTurn().changes);
            onlooker.replay(report);
            onlooker.expectAgreement(battle);
            // The turn is 1 after the first has been played. All 200 openings must differ, which
            // shows that the seed really matters.
            if (battle.turn == 1) first_turns.insert(toJson(report.changes));
        }
    }
    EXPECT_THAT(first_turns, SizeIs(200));
}

TEST(BattleSimulation, EveryFieldGivesCapsulesASafeStartAndSuitsTheEditor) {
    // Without this an empty folder would pass, since the loop would check nothing.
    ASSERT_THAT(fieldNames(), testing::Not(IsEmpty()));
    for (const std::string& name : fieldNames()) {
        SCOPED_TRACE(name);
        const Value blocks = builtField(name);
        Random random(1);
        const Field field(blocks, random);
        EXPECT_GE(field.spawns.size(), 4u);
        EXPECT_GE(field.crystal_places.size(), 5u);
        EXPECT_GE(field.bonus_places.size(), 10u);
        for (const Point spawn : field.spawns) {
            // Lets a capsule drop from the spawn. It must come to rest within 15 of it, and out of
            // contact with a capsule at any other spawn.
            const Body body = field.settled({.at = spawn});
            EXPECT_TRUE(body.resting && distance(body.at, spawn) < 15) << spawn.x;
            for (const Point other : field.spawns) {
                EXPECT_TRUE(other == spawn || distance(other, body.at) > kContactDistance) << spawn.x;
            }
        }
    }
}

// Two capsules on a steel floor whose top is at y = 100, with a pit to the right of x = 600.
class Range {
public:
    // The height at which a capsule's centre rests on the floor, 17 above its top.
    static constexpr double kLevel = 117;

    explicit Range(std::string_view more_blocks = "[]", double target_x = 400)
        : battle(setUp(more_blocks, target_x)) {}

    Fighter& shooter() { return battle.fighters[0]; }
    Fighter& target() { return battle.fighters[1]; }

    // A shot that comes down, at 45 degrees, where a capsule at `x` would be.
    void lob(const std::string& weapon, double x = 400) {
        // At 45 degrees a shot over level ground flies v * v / g, so v is the root of distance
        // times g. From 100 to 400 that is the root of 300 * 290, about 295, or a force of 0.59
        // for a pistol with full speed 500. `x` must lie to the right of the shooter.
        const double speed = std::sqrt((x - shooter().body.at.x) * -kGravity.y);
        play({weapon, kPi / 4, speed / findWeapon(weapon)->fullSpeed()});
    }
    void play(const Move& move = {}) {
        shooter().move = move;
        changes_ = battle.playTurn().changes;
    }

    // Adds up over all turns played, not just the last.
    int damage() { return target().max_health - target().health; }
    // In the last turn.
    std::vector<Value> where(std::string_view key, const Value& value) const {
        std::vector<Value> found;
        std::ranges::copy_if(changes_.items(), std::back_inserter(found),
                             [&](const Value& each) { return each[key] == value; });
        return found;
    }

    Battle battle;

private:
    // Static because it runs while `battle` is still being constructed.
    static BattleSetup setUp(std::string_view more_blocks, double target_x) {
        const Value blocks = parseJson(more_blocks);
        const auto add = [&](const char* material, double x, double y) {
            // The extra blocks come first, and the size of the list gives each added block the
            // next number as its id.
            blocks.push(
                Value::record({{"id", blocks.size()}, {"mat", material}, {"x", x}, {"y", y}, {"rad", 50}}));
        };
        // Six blocks with centres from 50 to 550, each reaching 50 to every side: the top lies at
        // 100 and the edge at 600.
        for (int x = 50; x < 600; x += 100) add("metal1_block", x, 50);
        // The capsules start above the floor and settle on it. As places are not random, the first
        // belongs to the shooter.
        for (const double x : {100.0, target_x}) add("capsule", x, 200);
        for (const double x : {-40, 844}) add("dc_fieldend", x, 0);
        const Value abilities = fullArsenal(200, 2);
        // The exact damages expected below are counted without krit and uvor.
        abilities.erase("krit");
        abilities.erase("uvor");
        return {.blocks = blocks,
                .bonuses = {"800|apply"},
                .crystals = {"100|loot"},
                .fighters = {{"shooter", abilities}, {"target", abilities}},
                .random_places = false};
    }

    Value changes_;
};

TEST(Weapons, EachHasItsOwnBulletsAndHurts) {
    struct Case {
        const char* weapon;
        int bullets;
        int least_damage;
    };
    for (const auto [weapon, bullets, least_damage] : std::initializer_list<Case>{{"pistol", 1, 25},
                                                                                  {"bumper", 1, 30},
                                                                                  {"shotgun", 3, 32},
                                                                                  {"shrapnel", 5, 42},
                                                                                  {"pulemt", 6, 48},
                                                                                  {"granat", 1, 42},
                                                                                  {"granatb", 5, 30},
                                                                                  {"bumperb", 1, 38},
                                                                                  {"fractup", 6, 26},
                                                                                  {"zemledir", 2, 38},
                                                                                  {"bouncer", 1, 55},
                                                                                  {"fractdn", 1, 20}}) {
        SCOPED_TRACE(weapon);
        Range range;
        range.lob(weapon);
        // A bullet ends in one of four ways, so their sum is the number of bullets, including
        // those that split off in flight.
        const std::size_t ended = range.where("xbt", "hit").size() + range.where("xbt", "boom").size() +
                                  range.where("xbt", "ground").size() + range.where("xbt", "gone").size();
        EXPECT_EQ(ended, bullets);
        EXPECT_GE(range.damage(), least_damage);
        // One of the two rounds is spent, while the pistol keeps its -1 and does not run out.
        EXPECT_EQ(range.shooter().abilities()[weapon], weapon == kPistol ? -1 : 1);
    }
}

TEST(Weapons, SomeReachWhatThePistolCannot) {
    // Stands in the way of a lob at the target: after 250 of 300 the shot is 250 - 250 * 250 / 300
    // = 42 above its start, at about 159, and the wall reaches from 122 to 178.
    constexpr const char* kWall = R"([{"id": "wall", "mat": "stone1_block", "x": 350, "y": 150, "rad": 28}])";
    struct Case {
        const char* weapon;
        const char* blocks;
        double aimed_x;
    };
    for (const auto [weapon, blocks, aimed_x] : std::initializer_list<Case>{{"zemledir", kWall, 400},
                                                                            {"granat", "[]", 340},
                                                                            {"fractdn", "[]", 520},
                                                                            {"bumper", "[]", 250}}) {
        // Each weapon gets a fresh field, so that the pistol's shot cannot change the result of
        // the other.
        Range plain(blocks);
        plain.lob("pistol", aimed_x);
        EXPECT_EQ(plain.damage(), 0) << weapon;
        Range special(blocks);
        special.lob(weapon, aimed_x);
        EXPECT_GT(special.damage(), 0) << weapon;
    }

    Range range;
    // Falls 150 short of the target, so the bullet goes on in further stages, unlike the direct
    // hit in the test above.
    range.lob("bumperb", 250);
    EXPECT_THAT(range.where("weap", "bumperb_2"), SizeIs(2));
    EXPECT_THAT(range.where("weap", "bumperb_3"), testing::Not(IsEmpty()));
}

TEST(Weapons, FortificationAndBoostsChangeDamageAndTheNetStripsIt) {
    Range range;
    for (int turn = 0; turn < 2; ++turn) range.play({"fortify", kPi / 2, 1});
    range.shooter().pending_boosts = {{"cb_power", 1}};
    range.lob("pistol");
    EXPECT_EQ(range.damage(), 45);

    // Set by hand, which spares playing the turns that would build it up.
    range.target().fortification = 5;
    range.target().pending_boosts = {{"cb_shield", 1}};
    const double x = range.target().body.at.x;
    range.play({"setka", 0, 1});
    // The 45 of the shot before are still in the sum; the net itself does 14 through fortification
    // and shield.
    EXPECT_EQ(range.damage(), 45 + 14);
    EXPECT_EQ(range.target().fortification, 0);
    // Pulled to the left, towards the shooter.
    EXPECT_LT(range.target().body.at.x, x - 100);
}

TEST(Terrain, ABrokenBlockHoldsUntilTheNextTurnAndTheFallIsTheBreakersKill) {
    // The floe spans 670 to 730 with its top at 100, level with the floor, and carries the target
    // over the pit.
    Range range(R"([{"id": "floe", "mat": "ice2_block", "x": 700, "y": 70, "rad": 30}])", 700);
    range.target().uvor = 100;
    // lob() measures from here, so the shot has 360 to fly instead of 560.
    range.shooter().body.at.x = 300;
    range.lob("granat", 660);
    EXPECT_THAT(range.where("block_id", "floe"), SizeIs(1));
    EXPECT_THAT(range.where("eff", "blokbrok_fuzz"), SizeIs(1));
    // The block is reported broken, yet the target still stands at floor height until the next
    // turn.
    EXPECT_NEAR(range.target().body.at.y, Range::kLevel, 0.1);

    // Nobody shoots in this turn, so the kill can come only from the block broken before.
    range.play();
    EXPECT_EQ(range.target().state, FighterState::kLost);
    EXPECT_EQ(range.shooter().kills, 1);
    EXPECT_EQ(range.battle.winner(), &range.shooter());
}

TEST(Terrain, WindAndHolesBendAShot) {
    const auto landing = [](const std::string& current) {
        // The target stands at 560, well past the aim at 350, so that the shot meets the ground.
        Range range("[" + current + "]", 560);
        range.lob("pistol", 350);
        return range.where("xbt", "ground").at(0)["xyr"][0].toNumber();
    };
    const double calm = landing("");
    EXPECT_GT(landing(R"({"mat": "wind_block", "x": 220, "y": 180, "rad": 60})"), calm + 20);
    EXPECT_LT(landing(R"({"mat": "windbh_block", "x": 220, "y": 130, "rad": 40})"), calm - 20);
    // This one lies behind the shooter, and still carries the shot further.
    EXPECT_GT(landing(R"({"mat": "windwh_block", "x": 70, "y": 90, "rad": 40})"), calm + 20);
}

TEST(Outcome, OfTwoWhoDestroyEachOtherOneStillWins) {
    Range range;
    range.shooter().health = 2;
    range.target().health = 1;
    // The mirror image of the lob below, with the same force of 0.59, so both bullets hit in one
    // turn. It must be set first, because lob() plays the turn at once.
    range.target().move = Move{"pistol", 3 * kPi / 4, std::sqrt(300 * 290) / 500};
    range.lob("pistol");
    EXPECT_THAT(range.where("eff", "hit"), SizeIs(2));
    EXPECT_EQ(range.battle.winner(), &range.shooter());
}

TEST(Bots, HitAsOftenAsTheirSkillSays) {
    const auto hits_in_100 = [](double skill) {
        int hits = 0;
        for (int seed = 0; seed < 100; ++seed) {
            Range range;
            // Replaced after the field is built, so the hundred battles differ in the chance
            // during play and not in their setup.
            range.battle.random = Random(seed);
            // Swaps the full arsenal for what a fighter has without any abilities.
            range.target().magazines = Fighter("", Value()).magazines;
            range.target().pilot = Pilot{.skill = skill};
            range.play();
            // Counts battles in which the shooter was hurt, not single bullets.
            hits += range.shooter().health < range.shooter().max_health;
        }
        return hits;
    };
    EXPECT_LT(hits_in_100(0), 10);
    EXPECT_THAT(hits_in_100(0.3), testing::AllOf(testing::Gt(20), testing::Lt(50)));
    EXPECT_GT(hits_in_100(1), 80);
}

}  // namespace
}  // namespace apsis::server
