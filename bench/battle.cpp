// What aiming costs: a tick of the aim wheel that runs the assist and traces a new path, and the hit tests.
#include "support/measure.h"
#include "support/staged_battle.h"

int main() {
    using namespace apsis;
    StagedBattle battle;
    battle.game.pressKey(Key::kDigit2);
    AimControl& aim = battle.me().aim();

    // High arcs that never repeat, so that every tick traces a path of full length.
    int tick = 0;
    const auto aimAnew = [&] {
        aim.onPointer({20.0 + ++tick % 2 * 60, -400}, TouchPhase::Hover);
        aim.animateTargetColeso();
    };
    bench::report("battle.aim.own_us", bench::medianUs(2000, aimAnew));
    battle.me().weapons().sniper_turns = 1;
    bench::report("battle.aim_sniper.own_us", bench::medianUs(2000, aimAnew));

    MainBattle& field = battle.screen();
    const BattleItemPlayer& me = battle.me();
    const std::function<void()> sweep = [&] {
        for (int x = 0; x < 1000; ++x) field.isPointInBgShape(x, 500 + x % 250, &me);
    };
    bench::report("battle.hit_tests1000.own_us", bench::medianUs(200, sweep));
    bench::report("battle.hit_tests1000.allocations", static_cast<double>(bench::allocationsIn(sweep)));
}
