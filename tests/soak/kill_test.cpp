// Client and server share a process here, which is killed again and again in the middle of its work. Each
// new life must find the identity, the options and all that the server had answered.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <csignal>

#include "audio/host_specials.h"
#include "base/random.h"
#include "scene/debug_console.h"
#include "session/core.h"
#include "soak/soak.h"
#include "support/game_driver.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

constexpr int kSparePart = 110;
constexpr int kMostErrands = 12;

// A number that the game was told to store: it must come back as one of these, or one between them.
struct Promise {
    int confirmed = 0;
    int asked = 0;

    void check(int found, const char* what) {
        EXPECT_GE(found, std::min(confirmed, asked)) << what;
        EXPECT_LE(found, std::max(confirmed, asked)) << what;
        confirmed = asked = found;
    }
};

// In memory that outlives the killed processes.
struct Ledger {
    char nick[64] = {};
    Promise music{zunHostSpecials::DEFAULT_SND_VOLUME, zunHostSpecials::DEFAULT_SND_VOLUME};
    Promise parts;
    Promise prop;
    bool killed_as_planned = false;
};

class Kills : public testing::Test {
protected:
    ~Kills() override { munmap(ledger, sizeof(Ledger)); }

    GameOptions options(std::uint64_t life) const {
        GameOptions options{.seed = life, .storage_folder = home.path(), .tutorials = false, .uid = ""};
        options.server.database = home / "server.db";
        options.wall_ms += static_cast<std::int64_t>(life) * kMsPerMinute;
        return options;
    }

    void die() {
        ledger->killed_as_planned = !HasFailure();
        std::fflush(nullptr);
        std::raise(SIGKILL);
    }

    // A line of the log or a request is as good a moment as any, and lies inside a frame.
    void dieAfter(GameDriver& game, int moments) {
        const auto count = [this, left = std::make_shared<int>(moments)](auto&&...) {
            if (--*left <= 0) die();
        };
        DebugConsole::logged.connect(count);
        game.platform().http().sent.connect(count);
    }

    void logInAndCheck(GameDriver& game) {
        game.logIn();
        if (!*ledger->nick) game.user().ref_nick.copy(ledger->nick, sizeof ledger->nick - 1);
        EXPECT_EQ(game.user().ref_nick, ledger->nick);
        ledger->music.check(zunHostSpecials::enableSfxM(), "the music's volume");
        ledger->parts.check(game.user().getArtfCountByArtkId(kSparePart), "spare parts");
        ledger->prop.check(GameDBv3::getUserSrvPropI(nullptr, "errands"), "a prop");
    }

    void runErrand(GameDriver& game, Random& random) {
        ledger->music.asked =
            random.integer(zunHostSpecials::HSOPT_STATE_0, zunHostSpecials::HSOPT_STATE_100);
        ledger->music.confirmed = zunHostSpecials::enableSfxM(ledger->music.asked);

        // A tap sends the changed props ahead of itself.
        GameDBv3::setUserSrvPropI(nullptr, "errands", ++ledger->prop.asked);
        ++ledger->parts.asked;
        const auto confirm = [book = ledger, prop = ledger->prop.asked](const TapResult& result) {
            EXPECT_FALSE(result.failed);
            ++book->parts.confirmed;
            book->prop.confirmed = prop;
        };
        Core::tapArtikul(TArtikul::makeIdd(kSparePart, "loot"), 1, {.onOk = confirm});
        game.wait(random.between(0, 500));
    }

    void live(std::uint64_t life) {
        feedWatchdog();
        Random random(life);
        GameDriver game(options(life));
        game.platform().http().latency_ms = random.integer(0, 100);
        const bool dies_starting = life % 3 == 1;
        if (dies_starting) dieAfter(game, random.integer(1, 60));
        logInAndCheck(game);
        if (life % 3 == 0) {
            runErrand(game, random);
            game.waitForServer();
        }
        dieAfter(game, random.integer(1, 150));
        for (int errand = 0; errand < kMostErrands; ++errand) runErrand(game, random);
        die();
    }

    TempFolder home;
    Ledger* ledger =
        new (mmap(nullptr, sizeof(Ledger), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Ledger;
};

TEST_F(Kills, WhatWasAnsweredIsKept) {
    const std::uint64_t lives = isLongSoak() ? 200 : 6;
    for (std::uint64_t life = 1; life <= lives; ++life) {
        EXPECT_ANY_THROW(playInOwnProcess([&] { live(life); }));
        ASSERT_TRUE(std::exchange(ledger->killed_as_planned, false)) << "in life " << life;
    }
    GameDriver game(options(lives + 1));
    logInAndCheck(game);
    EXPECT_GT(ledger->parts.confirmed, 0) << "no life was long enough to prove anything";
}

}  // namespace
}  // namespace apsis
