// The server's time for one turn of four fighters: the bots' thinking, the simulation and the JSON text.
#include <cstdlib>

#include "support/battlefields.h"
#include "support/measure.h"

namespace apsis::server {
namespace {

constexpr int kBattlesPerField = 10;
constexpr double kBudgetUs = 5000;

std::vector<double> timeTurns() {
    std::vector<double> samples;
    for (const auto& file : std::filesystem::directory_iterator(kFieldsFolder)) {
        const Value blocks = builtField(file.path().stem());
        for (int seed = 1; seed <= kBattlesPerField; ++seed) {
            Battle battle(fourArmedBots(blocks, seed));
            while (std::ranges::all_of(battle.fighters, &Fighter::isFighting)) {
                samples.push_back(bench::wallUs([&battle] { toJson(battle.playTurn().changes); }));
            }
        }
    }
    return samples;
}

}  // namespace
}  // namespace apsis::server

int main() {
    using namespace apsis;
    const std::vector<double> samples = server::timeTurns();
    const double median = bench::percentile(samples, 0.5);
    bench::report("server.turn.us", median);
    bench::report("server.turn.p99_us", bench::percentile(samples, 0.99));
    return median <= server::kBudgetUs ? EXIT_SUCCESS : EXIT_FAILURE;
}
