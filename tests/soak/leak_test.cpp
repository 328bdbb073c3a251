// Rooms and battles, round after round, must leave behind no more than the first round did.
#include <gtest/gtest.h>

#include "core/functor.h"
#include "core/mixins.h"
#include "data/artikul.h"
#include "data/game_config.h"
#include "game/minigames/bo_battle1.h"
#include "scenarios/battle/battle_steps.h"
#include "scene/scene.h"
#include "scene/texture.h"
#include "soak/round_steps.h"
#include "soak/soak.h"

namespace apsis {
namespace {

using Census = std::map<std::string, std::int64_t>;

constexpr int kSaleValue = 20;
// With the battle and the crystals, sixteen changes a round.
constexpr const char* kRooms[] = {
    Constants::UISTATE_MAINZMOD,    Constants::UISTATE_MAINCITY,    Constants::UISTATE_MAINBUILDST,
    Constants::UISTATE_MAINMSTRS,   Constants::UISTATE_MAINBUILDST, Constants::UISTATE_MAINPOCHT,
    Constants::UISTATE_MAINARTEL,   Constants::UISTATE_MAINCITY,    Constants::UISTATE_BFEDITOR,
    Constants::UISTATE_MAINSTATION, Constants::UISTATE_VNTROF,      Constants::UISTATE_MAINSTATION,
    Constants::UISTATE_MAINCITY};

class Leaks : public testing::Test {
protected:
    Leaks() {
        stageBattles(game, parseJson(R"({"fields": ["firing_range"], "seats": 2, "seed": 1, "shuffle": false,
            "bonuses": 0, "crystals": 0,
            "bots": [{"capsule": 203, "abils": {"health": 1, "uvor": 0}, "skill": 0, "plan": [[""]]}]})"));
        game.logIn();
        goToCity(game);
        cacheShips();
        watchSubscriptions();
    }

    // Now and then a ship crosses the city's sky, drawn at random from a few, and its picture stays in the
    // cache. Only a ship that first flies after the first round would seem to leak.
    void cacheShips() {
        for (const Value& id : GameDBv3::getUserGameParamA(nullptr, "city_anim_ships").items()) {
            if (const TArtikul* ship = TArtikul::getArtikulById(id.toInt()))
                UISprite::preloadImage(ship->icon_url);
        }
        game.wait(1000);
    }

    void watchSubscriptions() {
        zunMixins::GLOBAL_SUBSCRIBE = [subscribe = zunMixins::GLOBAL_SUBSCRIBE, live = subscriptions](
                                          std::string_view event, GlobalListener listener) {
            const ListenerId id = subscribe(event, std::move(listener));
            live->emplace(event, id);
            return id;
        };
        zunMixins::GLOBAL_UNSUBSCRIBE = [unsubscribe = zunMixins::GLOBAL_UNSUBSCRIBE, live = subscriptions](
                                            std::string_view event, ListenerId id) {
            unsubscribe(event, id);
            live->erase({std::string(event), id});
        };
    }

    void playRound() {
        fightTheBot(game);
        BoBattle1::openBoBattle(kSaleValue);
        waitForRoom(game, Constants::UISTATE_BO1BTL);
        game.wait(2000);
        for (const char* room : kRooms) enterRoom(game, room);
    }

    Census count() {
        const Input& input = game.platform().input();
        return {{"nodes", Node::liveCount()},
                {"timers", zunFunctor::timeouts_queue().size()},
                {"texture bytes", TexturePage::totalBytes()},
                {"subscriptions", subscriptions->size()},
                {"scene listeners", scene().frame.size() + scene().resized.size() + scene().clicked.size() +
                                        scene().stage().touched.size()},
                {"input listeners", input.mouse.size() + input.wheel.size() + input.key_down.size() +
                                        input.key_up.size() + input.text.size()}};
    }

    // Sparks and one-off timers come and go, so this takes the least of each over a while, in a still room.
    Census countAtRest() {
        constexpr int kSamples = 40;
        enterRoom(game, Constants::UISTATE_MAINPOCHT);
        Census least = count();
        for (int sample = 0; sample < kSamples; ++sample) {
            game.wait(250);
            for (const auto& [what, number] : count()) least[what] = std::min(least[what], number);
        }
        enterRoom(game, Constants::UISTATE_MAINCITY);
        return least;
    }

    GameDriver game{{.player = veteran({.items = {"30x201"}, .level = 20, .without_items = true})}};
    std::shared_ptr<std::set<std::pair<std::string, ListenerId>>> subscriptions =
        std::make_shared<std::set<std::pair<std::string, ListenerId>>>();
};

TEST_F(Leaks, RoomsAndBattlesLeaveNothingBehind) {
    playRound();
    const Census first = countAtRest();
    for (int round = 1; round < (isLongSoak() ? 21 : 3); ++round) playRound();
    for (const auto& [what, number] : countAtRest()) EXPECT_LE(number, first.at(what)) << what;
}

}  // namespace
}  // namespace apsis
