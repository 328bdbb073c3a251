// A move is played by the rules of the client's weapon panel, whatever the client has sent.
#include <gtest/gtest.h>

#include "base/number.h"
#include "support/battlefields.h"

namespace apsis::server {
namespace {

// What the move names, and what the battle must report as fired for it.
struct Turn {
    const char* asked;
    const char* fired;
    bool loads_everything = false;  // The reload boost is used in this turn.
};

// The shots are those that each fighter's arsenal is filled with, and 0 leaves the weapons that
// need ammunition empty.
struct Case {
    const char* rule;
    std::vector<Turn> turns;
    int shots = 9;
    bool pistol_only = false;
};

// Two capsules far apart on a floor, with health enough for any number of turns.
Battle range(const Case& rules) {
    // The id of a block is the number of blocks before it, so the capsules get 0 and 1 and the
    // field's ends 2 and 3. The order of the calls below therefore decides the ids.
    const Value blocks = Value::list();
    const auto mark = [&](const char* what, double x, double y) {
        blocks.push(Value::record({{"id", blocks.size()}, {"mat", what}, {"x", x}, {"y", y}, {"rad", 50}}));
    };
    for (const double x : {100.0, 700.0}) mark("capsule", x, 200);
    for (const double x : {-40.0, 844.0}) mark("dc_fieldend", x, 0);
    // Eight blocks, at 50, 150 and so on up to 750, make the floor under both capsules.
    for (int x = 50; x < 800; x += 100) mark("metal1_block", x, 50);
    const Value abilities = fullArsenal(9999, rules.shots);
    Battle battle({.blocks = blocks,
                   .fighters = {{"shooter", abilities}, {"target", abilities}},
                   .random_places = false,
                   .turn_limit = 99});
    battle.fighters[0].pistol_only = rules.pistol_only;
    return battle;
}

// Takes the first change of the shooter that names a weapon. With none the text is empty, which
// equals no expected weapon, so a turn without a shot fails the test.
std::string firedIn(const TurnReport& report) {
    for (const Value& change : report.changes.items()) {
        if (change["id"] == "shooter" && change.has("phys_weapon")) return change["phys_weapon"].text();
    }
    return "";
}

// After a weapon with a reload of two turns, two whole turns must pass: granatb fired in turn 0 is
// refused in turn 1 and fires in turn 3, and setka fired in turn 2 is still refused in turn 4. The
// boost in turn 1 of its own row brings granatb back by turn 2, but a boost used along with bumper
// does not load that bumper. The jumper fires even with 0 shots, and fortify works five times
// before the sixth falls back to the pistol.
TEST(WeaponRules, AWeaponThatThePanelWouldRefuseFiresThePistol) {
    for (const Case& rules : std::initializer_list<Case>{
             {"a turn's reload",
              {{"bumper", "bumper"}, {"bumper", "pistol"}, {"bumper", "bumper"}, {"shotgun", "shotgun"}}},
             {"two turns' reload",
              {{"granatb", "granatb"},
               {"granatb", "pistol"},
               {"setka", "setka"},
               {"granatb", "granatb"},
               {"setka", "pistol"}}},
             {"the last shot", {{"shotgun", "shotgun"}, {"pistol", "pistol"}, {"shotgun", "pistol"}}, 1},
             {"no such weapon", {{"bumper", "pistol"}, {"rocket", "pistol"}, {"jumper", "jumper"}}, 0},
             {"a boost loads what was fired before it, not with it",
              {{"granatb", "granatb"},
               {"pistol", "pistol", true},
               {"granatb", "granatb"},
               {"bumper", "bumper", true},
               {"bumper", "pistol"}}},
             {"the top of the fortification",
              {{"fortify", "fortify"},
               {"fortify", "fortify"},
               {"fortify", "fortify"},
               {"fortify", "fortify"},
               {"fortify", "fortify"},
               {"fortify", "pistol"}}},
             {"the first lesson",
              {{"bumper", "pistol"}, {"jumper", "pistol"}, {"pistol", "pistol"}},
              9,
              true},
         }) {
        SCOPED_TRACE(rules.rule);
        // Each rule gets a new battle, since reloads, shots and fortification carry over from turn
        // to turn.
        Battle battle = range(rules);
        for (std::size_t turn = 0; turn < rules.turns.size(); ++turn) {
            const auto& [asked, fired, loads_everything] = rules.turns[turn];
            battle.fighters[0].move = Move{asked, 0.3, 0.5};
            // The boost must be pending before playTurn, which plays it in the same turn as the
            // move.
            if (loads_everything) battle.fighters[0].pending_boosts = {{"cb_perez", 1}};
            EXPECT_EQ(firedIn(battle.playTurn()), fired) << "turn " << turn;
        }
    }
}

}  // namespace
}  // namespace apsis::server
