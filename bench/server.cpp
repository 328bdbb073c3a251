// The server's time for one turn of four fighters: the bots' thinking, the simulation and the JSON text. And
// how long one player's request can wait behind another's: the server has one thread, so a request that
// comes in while the heaviest batch is served waits for all of it.
#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <span>

#include "core/settings.h"
#include "server/api_client.h"
#include "server/service.h"
#include "support/battlefields.h"
#include "support/measure.h"

namespace apsis::server {
namespace {

constexpr int kBattlesPerField = 10;
constexpr double kBudgetUs = 5000;
constexpr double kStallBudgetMs = 200;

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

// Players whose props are as large as the server keeps them, and a batch of as many requests for all of
// them as the server takes. The limits are found by trying, so that any server can be measured. The props
// are quotes, which JSON escapes, since those cost the most to read and write for their bytes.
class Stall {
public:
    Stall() : service_(options()) {
        for (int i = 0; i < kHoarders; ++i) {
            const ApiClient hoarder = join(fmt::format("hoarder{}", i));
            for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
                const Value props =
                    Value::record({{fmt::format("pad{}", chunk), std::string(kChunkBytes, '"')}});
                if (!hoarder.call("user_set", Value::record({{"props", props}}))["error_code"].isNil()) break;
            }
            hoarders_.push(hoarder.uid);
        }
    }

    struct Wait {
        double wall_ms;
        double cpu_ms;  // The server's own share, which a busy machine does not stretch.
    };

    // The time of the heaviest batch, and that of the request that waits for it. Which batch is heaviest
    // depends on the limits: asking for fewer players may let a command answer before it is cut off.
    Wait longestWait() {
        const ApiClient attacker = join("attacker");
        Wait longest = {0, 0};
        for (std::size_t asked = 1; asked <= hoarders_.size(); ++asked) {
            const Value uids = Value::listOf(std::span(hoarders_.items()).first(asked));
            const Wait wait = batchWait(attacker, {"users_get", Value::record({{"uids", uids}})});
            if (wait.wall_ms > longest.wall_ms) longest.wall_ms = wait.wall_ms;
            if (wait.cpu_ms > longest.cpu_ms) longest.cpu_ms = wait.cpu_ms;
        }
        const ApiClient bystander = join("bystander");
        longest.wall_ms += bench::wallUs([&] { bystander.record(); }) / 1000;
        longest.cpu_ms += bench::cpuUs([&] { bystander.record(); }) / 1000;
        return longest;
    }

private:
    static constexpr int kHoarders = 5;
    static constexpr int kMaxChunks = 40;
    static constexpr std::size_t kChunkBytes = 50'000;
    static constexpr std::size_t kMaxCommands = 1000;
    static constexpr std::size_t kSamples = 7;

    // The largest batch of the command that the server takes, timed a few times unless it takes a second.
    Wait batchWait(const ApiClient& sender, const ApiClient::Command& command) {
        std::vector<ApiClient::Command> commands(kMaxCommands, command);
        const auto timeMs = [&](double (*timer)(const std::function<void()>&)) -> std::optional<double> {
            const Request batch{
                .is_post = true, .target = "/api/batch/", .body = sender.batchForm(commands).encode()};
            std::string answer;
            const double ms = timer([&] { answer = serve(batch).body; }) / 1000;
            return answer.starts_with('[') ? std::optional(ms) : std::nullopt;
        };
        std::optional<double> first;
        while (!(first = timeMs(bench::wallUs)) && commands.size() > 1) commands.resize(commands.size() / 2);
        std::vector<double> wall = {first.value_or(0)};
        std::vector<double> cpu;
        while (wall.size() < kSamples && wall.front() < static_cast<double>(kMsPerSecond)) {
            wall.push_back(timeMs(bench::wallUs).value_or(0));
            cpu.push_back(timeMs(bench::cpuUs).value_or(0));
        }
        return {bench::percentile(wall, 0.5), cpu.empty() ? 0 : bench::percentile(cpu, 0.5)};
    }

    static Options options() {
        applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json");
        return {.content_folder = APSIS_CONTENT_DIR, .simulated_players = false};
    }

    Response serve(const Request& request) {
        std::optional<Response> response;
        service_.handle(request, [&response](Response given) { response = std::move(given); });
        return std::move(*response);
    }

    ApiClient join(const std::string& uid) {
        service_.preparePlayer(uid, {});
        ApiClient client(std::bind_front(&Stall::serve, this), uid);
        client.logIn();
        return client;
    }

    Service service_;
    Value hoarders_ = Value::list();
};

}  // namespace
}  // namespace apsis::server

int main() {
    using namespace apsis;
    const std::vector<double> samples = server::timeTurns();
    const double median = bench::percentile(samples, 0.5);
    bench::report("server.turn.us", median);
    bench::report("server.turn.p99_us", bench::percentile(samples, 0.99));
    const server::Stall::Wait stall = server::Stall().longestWait();
    bench::report("server.stall_ms", stall.wall_ms);
    bench::report("server.stall_cpu_ms", stall.cpu_ms);
    return median <= server::kBudgetUs && stall.wall_ms <= server::kStallBudgetMs ? EXIT_SUCCESS
                                                                                  : EXIT_FAILURE;
}
