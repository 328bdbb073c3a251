// A whole battle against the real server, from the sector map and back, once with each kind of input.
#include <gtest/gtest.h>

#include "core/i18n.h"
#include "data/game_db.h"
#include "game/battle/participant/ballistics.h"
#include "game/quests/game_quests.h"
#include "support/staged_battle.h"

namespace apsis {
namespace {

// In the server's coordinates, where y grows upward. It is the place of the block with the id
// "glass" in staging() and has to move with it.
constexpr Point kGlassBlock{440, 120};
// Without it, catching a star would be a matter of luck.
constexpr int kMagnet = 53;
constexpr double kDegree = kPi / 180;

// Flat ground with the player on the left. The first bot jumps to the player's side in the third turn; apart
// from that both shoot the other way.
Value staging() {
    // A Value is a handle, so the const keeps the variable on one list but still lets the loop
    // below push into it.
    const Value field = parseJson(R"([
        {"id": "glass", "mat": "stekl1_block", "x": 440, "y": 120, "rad": 20},
        {"mat": "capsule", "x": 250, "y": 120}, {"mat": "capsule", "x": 620, "y": 120}, {"mat": "capsule", "x": 720, "y": 120},
        {"mat": "bonus_tbns_item", "x": 185, "y": 300}, {"mat": "dc_decor50", "x": 400, "y": 170, "rad": 0.6},
        {"mat": "dc_fieldend", "x": 0, "y": 0}, {"mat": "dc_fieldend", "x": 900, "y": 0}])");
    // Three rows of 48 overlapping blocks, from beyond the left edge to beyond the right one. The
    // id is made of both coordinates and so is different for each block.
    for (int x = -20; x < 940; x += 20) {
        for (int y = 70; y > 0; y -= 30)
            field.push(Value::record({{"id", fmt::format("g{}_{}", x, y)},
                                      {"mat", "trava1_block"},
                                      {"x", x},
                                      {"y", y},
                                      {"rad", 30}}));
    }
    // With the shuffle off, the seats are filled in the order of the capsules above, which puts
    // the player at x = 250. The bots' low health lets a single pistol hit kill each of them, as
    // shoot() expects.
    const Value rules = parseJson(R"({"seats": 3, "shuffle": false, "seed": 7, "crystals": 0, "bonuses": 1,
        "bonus_items": ["800|apply"], "player_abils": {"pulemt": null, "granat": 2, "fortify": -1},
        "bots": [{"capsule": 201, "abils": {"health": 20, "uvor": 0}}, {"capsule": 202, "abils": {"health": 20, "uvor": 0}}]})");
    for (const Value& bot : rules["bots"].items()) {
        for (int turn = 0; turn < 12; ++turn) bot.ensureList("plan").push(Value::list({"pistol", 1.0, 1}));
    }
    // Index 2 is the third turn. An angle above 90 degrees leans left, toward the player, while
    // the pistol's 1.0 radian, about 57 degrees, leans right.
    rules["bots"][0]["plan"].set(2, Value::list({"jumper", 120.5 * kDegree, 1}));
    rules.set("fields", Value::list({field}));
    return rules;
}

// What the won battle adds to a quest that counts it all.
const std::map<std::string, int> kQuestCounters = {
    {"cmbfire_fortify", 1}, {"cmbfire_granat", 1}, {"cmbfire_jumper", 2}, {"cmbfire_pistol", 3},
    {"cmbloot800", 1},      {"cmblootany", 1},     {"duelwinsany", 0},    {"failany", 0},
    {"killsany", 2},        {"killsinrowc204", 2}, {"winsany", 1},        {"winsc204", 1},
    {"winsinrow", 1}};

enum class Device { kMouse, kKeyboard };

// Plays one battle with either device. Its steps build on one another: each leaves the turn, the
// weapons and the field as the next one needs them, so they can be neither reordered nor run
// alone.
class FullBattle : public testing::TestWithParam<Device> {
protected:
    FullBattle()
        : game({.player = veteran(
                    {.items = {"2x204", "402", "53"},
                     .props = Value::record({{"battles", 20}, {"battles_def_win", 9}, {"ui_capartkid", 204}}),
                     .without_items = true})}) {
        // The staging has to be in the settings before a battle is entered.
        game.server().service().config().set("srv_battle_staging", staging());
        game.server().service().config().set("bonus_items_gbns_lim_kill", Value::list({0, 8}));
        const Value target = Value::record();
        // The highest count reached is 3, so a goal of 99 keeps the quest active and its counters
        // readable to the end.
        for (const auto& [counter, expected] : kQuestCounters) target.set(counter + ".ge", 99);
        game.server().service().config().set("_quests",
                                             Value::list({Value::record({{"_id", 1}, {"target", target}})}));
    }

    // Follows the stage's battle without a check, so it and the helpers built on it are for use
    // during a battle only.
    static MainBattle& screen() { return *MainBattle::onStage(); }
    static BattleItemPlayer& me() { return *screen().current_player_me; }
    // The player is a participant too, so the bots begin at 2: bot(0) is participant 2 and bot(1)
    // is 3.
    static BattleItemPlayer& bot(int number) { return *screen().participants().at(2 + number); }
    bool byMouse() const { return GetParam() == Device::kMouse; }

    // Both runs play the same battle, so one set of pictures is enough.
    void picture(const std::string& name) {
        if (byMouse()) game.picture(name, 0);
    }

    void enterBattle() {
        tapLocation(game, 0);
        game.waitForScreen(Constants::UISTATE_MAINBTL);
        game.wait(4000);
    }

    void choose(const std::string& weapon, Key digit) {
        byMouse() ? game.tap(byTag("weapspr_" + weapon)) : game.pressKey(digit);
        ASSERT_EQ(me().weapons().selected(), weapon);
    }

    // At full force.
    void aimAt(Point on_field) {
        const Point offset = on_field - me().position();
        if (byMouse()) {
            pointer_ = me().localToGlobal() + offset;
            game.moveTo(pointer_);
        } else {
            // The keys cannot point, so the angle that hits the target at full force is worked out
            // from the launch of the chosen weapon. The division turns screen pixels into the
            // field's units. The result is used unchecked, so the target has to be within reach.
            const double wanted = *assistedAngle(*me().preview().launchOf(1, me().weapons().selected()),
                                                 offset / PathPreview::fieldScale(), 1);
            // Six steps of 0.1 raise the force from its lowest, 0.4, to 1. Further presses would
            // change nothing.
            for (int press = 0; press < 6; ++press) game.pressKey(Key::kUp);
            // Steps of ten degrees, then of two with shift once the gap is below ten. A gap of 23
            // goes 13, 3, 1 and stops. The limit lies just over one degree because a gap of
            // exactly one would otherwise flip between 1 and -1 for ever.
            for (double gap; std::abs(gap = wanted - me().aim().rot()) > 1.01 * kDegree;)
                game.pressKey(gap > 0 ? Key::kLeft : Key::kRight, {.shift = std::abs(gap) < 10 * kDegree});
        }
        game.wait(500);
    }

    // The minus turns a counterclockwise angle into screen coordinates, where y grows downward.
    // Thus 80 leans slightly right and 100 slightly left.
    void aimToward(double degrees) { aimAt(me().position() + Point::polar(280, -degrees * kDegree)); }

    void fire() {
        // Noted before the shot, so that awaitNextTurn() sees the change however soon it comes.
        fired_turn_ = screen().combat_sturn;
        ++shots_;
        // The mouse clicks where aimAt() last put the pointer, so each shot needs an aimAt()
        // before it.
        byMouse() ? game.tapAt(pointer_) : game.pressKey(Key::kSpace);
    }

    void awaitNextTurn() {
        game.waitUntil("the next turn", [&] { return screen().combat_sturn > fired_turn_; });
        game.wait(600);
    }

    void takeTurn() {
        fire();
        awaitNextTurn();
    }

    // Counts the uses of one item that the client reported to the server, by the exact reference.
    // An item counted twice would show here as 2.
    int tapsOf(const std::string& reference) {
        const std::vector<Value> taps = game.server().commands("artk_tap");
        return static_cast<int>(
            std::ranges::count(taps, reference, [](const Value& tap) { return tap["artk_idd"].textOr(); }));
    }
    int storedProp(const char* name) { return game.storedPlayer().props[name].intOr(0); }
    // Looks at the first active quest. A counter that was never written reads as 0, which suits
    // the entries that expect none.
    int storedCounter(const std::string& name) {
        return game.storedPlayer().props["quests_active"][0][name].intOr(0);
    }

    void fortifyUnderCamouflage() {
        game.tap(byTag("weapspr_kamuf"));
        game.waitForServer();
        choose("fortify", Key::kDigit4);
        aimToward(80);
        takeTurn();
        EXPECT_EQ(me().abilities()["fortify_idx"], Value(1));
        EXPECT_TRUE(game.sees(byTag("cb_" + me().id() + "cb_shield:cap_icon")));
        // The player had one such camouflage, and using it has taken it from the stock.
        EXPECT_EQ(game.user().getArtfCountByArtkId(402), 0);
    }

    void breakTheBlock() {
        choose("granat", Key::kDigit3);
        game.wait(1500);
        // This aim serves the picture alone; the next one is what gets fired.
        aimAt(bot(0).position());
        picture("battle_aiming");
        aimAt(MainBattle::pointS2L(kGlassBlock));
        // Read before the shot, since the preview belongs to the aim and may change once the
        // weapon has fired.
        const Point previewed_end = me().preview().dots().back();
        fire();
        const Ref<Node> blast = game.waitFor(byPicture("blast"));
        // The preview looks for the ground only at every third step.
        EXPECT_LT(distance(blast->position(), previewed_end), 50);
        game.wait(400);
        picture("battle_explosion");
        awaitNextTurn();
        EXPECT_TRUE(game.sees(byPicture("turn_reloading1").inside(byTag("weapspr_granat"))));
        // The block's picture is still there when the turn ends. missWithAHighShot() finds it gone
        // one turn later, so these two steps belong together.
        EXPECT_TRUE(screen().blockPicture("glass"));
    }

    void missWithAHighShot() {
        choose("pistol", Key::kDigit2);
        aimAt(me().position() + Point(-330, -300));
        // A copy, because the flight is compared with these dots after the preview may have
        // changed.
        const std::vector<Point> dots = me().preview().dots();
        fire();
        game.waitUntil("the shot", [] { return !me().activeBullets().empty(); });
        // The bullet is followed by its sprite, and the reference keeps that alive even if the
        // bullet leaves the list during the 70 frames.
        const Ref<UISprite> bullet = me().activeBullets().front().spr;
        std::vector<double> misses(8, kInfinity);
        for (int frame = 0; frame < 70; ++frame) {
            game.tick();
            // Keeps for each of the dots 1 to 8 the closest that the bullet has come so far. Dot
            // 0, the start, is left out.
            for (std::size_t dot = 1; dot <= misses.size(); ++dot)
                misses[dot - 1] = std::min(misses[dot - 1], distance(bullet->position(), dots.at(dot)));
            if (frame == 30) picture("battle_flight");
        }
        // It covers 14 pixels in a frame.
        EXPECT_LT(std::ranges::max(misses), 9);
        awaitNextTurn();
        EXPECT_FALSE(screen().blockPicture("glass"));
    }

    void jumpOutOfContactThroughTheBonus() {
        // The bot that jumped over in the third turn now touches the player, which locks three
        // weapons. The jumper is selected without a call of choose(), and that is part of the
        // check.
        EXPECT_EQ(game.findAll(byPicture("turn_reloadinglk")).size(), 3u);
        EXPECT_EQ(me().weapons().selected(), "jumper");
        // Slightly left of straight up, toward the bonus that hangs above and to the left of the
        // player.
        aimToward(100);
        takeTurn();
        game.waitForServer();
        EXPECT_EQ(tapsOf("800|apply"), 1);
    }

    // Waits for the kill and not for the next turn, because the second kill ends the battle and no
    // turn follows it.
    void shoot(BattleItemPlayer& target) {
        choose("pistol", Key::kDigit2);
        game.wait(1500);
        aimAt(target.position());
        EXPECT_TRUE(me().preview().isLastPathTargeted2Enemy());
        fire();
        game.waitUntil("the kill", [&] { return !target.inPlay(); });
    }

    void jumpIntoTheStars() {
        choose("jumper", Key::kDigit1);
        aimToward(77);
        takeTurn();
        // Either of two star items will do. The stars may come in well after the turn, hence the
        // longer time limit.
        game.waitUntil(
            "a star is collected", [&] { return tapsOf("6|apply") + tapsOf("7|apply") > 0; }, 12'000);
    }

    void closeResults(const std::string& title) {
        game.waitFor(byText(title));
        game.tap(byText(_l("LABEL.DIALOG_CLOSE")));
        game.waitUntil("the shutters open", [] { return !MainBattle::isStvorkiActive(); });
        // The time after the battle lets its results reach the server, since the callers read the
        // stored player right away.
        game.wait(6000);
        game.waitForServer();
    }

    GameDriver game;
    int shots_ = 0;

private:
    Point pointer_;
    int fired_turn_ = 0;
};

TEST_P(FullBattle, IsWonAndBookedOnceAndTheNextIsSurrendered) {
    game.logIn();
    goToCity(game);
    // The magnet and the quest both come before the battle, so that the one works in it and the
    // other counts all of it.
    useOwnedItem(game, kMagnet);
    ASSERT_TRUE(GameQuests::takeNewQuest(1));
    enterBattle();
    fortifyUnderCamouflage();
    breakTheBlock();
    missWithAHighShot();
    jumpOutOfContactThroughTheBonus();
    shoot(bot(0));
    // Needed here because shoot() returns at the kill, while the turn is still running.
    awaitNextTurn();
    jumpIntoTheStars();
    shoot(bot(1));
    closeResults(_l("BATTLE.WIN"));

    // Seven shots: one fortify, one granat, three with the pistol and two jumps. An equal number
    // of events means that no shot was lost or sent twice.
    EXPECT_EQ(std::ssize(game.server().commands("user_event_zarvo")), shots_);
    EXPECT_EQ(game.server().commands("rt_query").size(), 1u);
    EXPECT_EQ(tapsOf(GameDBv3::getUserGameParamA(nullptr, "wins_in_row_awards")[0].text()), 1);
    // The player came with 20 battles and 9 wins, and each number may grow by just one.
    EXPECT_EQ(storedProp("battles"), 21);
    EXPECT_EQ(storedProp("battles_def_win"), 10);
    EXPECT_EQ(storedProp("battles_def_kills"), 2);
    EXPECT_EQ(storedProp("battles_inrow"), 1);
    for (const auto& [counter, expected] : kQuestCounters)
        EXPECT_EQ(storedCounter(counter), expected) << counter;

    enterBattle();
    game.tap(byPicture("defbt_exit3"));
    game.tap(byText(_l("OK")));
    closeResults(_l("BATTLE.LOOSE"));
    EXPECT_EQ(storedProp("battles_def_loose"), 1);
    EXPECT_EQ(storedProp("battles_inrow"), 0);
    // The defeat is counted once and leaves the number of wins alone, but both counters of things
    // done in a row go back to zero.
    EXPECT_EQ(storedCounter("failany"), 1);
    EXPECT_EQ(storedCounter("winsany"), 1);
    EXPECT_EQ(storedCounter("winsinrow") + storedCounter("killsinrowc204"), 0);
    // The player came with two of these capsules, and after two battles none is left.
    EXPECT_EQ(game.user().getArtfCountByArtkId(204), 0);
}

// The names replace the default numbers in the tests' names, so a failure tells which device was
// in use.
INSTANTIATE_TEST_SUITE_P(By, FullBattle, testing::Values(Device::kMouse, Device::kKeyboard),
                         [](const auto& info) {
                             return info.param == Device::kMouse ? "Mouse" : "Keyboard";
                         });

}  // namespace
}  // namespace apsis
