// What the scenarios of the shop, the bank and the fitting room have in common.
#pragma once

#include <gmock/gmock.h>

#include "core/i18n.h"
#include "game/shop/magaz.h"
#include "game/shop/menu_bank.h"
#include "game/widgets/game_tutorial.h"
#include "support/city_steps.h"
#include "ui/dialog_util.h"

namespace apsis {

// Of the starter catalogue.
inline constexpr int kMagnet = 53;
inline constexpr int kShard = 100;
inline constexpr int kSparePart = 110;
inline constexpr int kSwift = 200;
inline constexpr int kComet = 204;
inline constexpr int kBastion = 206;

inline Query byKey(std::string_view key) {
    return byText(_l(key));
}

inline Query tileOf(int artikul_id) {
    return byName("tile" + std::to_string(artikul_id));
}

inline Query shopDialog() {
    return byTag(Magaz::SPRITE_TAG);
}

inline Query question() {
    return byTag(UIDialogUtil::DIALOGTAGS_SECONDARY);
}

class Shopping : public testing::Test {
protected:
    void arrive(server::PlayerSetup player, const std::function<void(server::GameConfig&)>& configure = {}) {
        // The city lectures a player who has no capsule.
        if (player.items.empty()) player.items = {"201"};
        player.without_items = true;
        game.emplace(GameOptions{.player = veteran(std::move(player))});
        if (configure) configure(game->server().service().config());
        game->logIn();
        goToCity(*game);
        game->server().forgetRequests();
    }

    void openShop(const char* tab_key = nullptr) {
        game->tap(byTag("city_magbt"));
        game->waitFor(shopDialog());
        if (tab_key) game->tap(byKey(tab_key));
    }

    // Turns the pages on until the tile shows.
    void pageTo(int artikul_id) {
        game->waitFor(shopDialog());
        for (int page = 0; page < 3 && !game->sees(tileOf(artikul_id)); ++page) {
            game->tap(byPicture("page_next").inside(shopDialog()));
        }
    }

    void tapTile(int artikul_id) {
        pageTo(artikul_id);
        game->tap(byPicture("artkslot_btn").inside(tileOf(artikul_id)));
    }

    // A dialog holds its lock until it has finished closing.
    void answer(std::string_view button_key) {
        game->tap(byKey(button_key).inside(question()));
        game->wait(250);
    }

    // The page that offers to tell friends of a purchase.
    void dismissBoast() {
        game->waitFor(byTag(GameTutorial::SPRITE_TAG));
        GameTutorial::cancelAllTutors();
        game->wait(500);
    }

    // Two clicks as fast as a mouse can make them.
    void doubleTap(const Query& query) {
        game->wait(500);
        const Point centre = game->waitFor(query)->boundsIn(nullptr).center();
        game->tapAt(centre);
        game->tapAt(centre);
    }

    int owned(int artikul_id) { return game->user().getArtfCountByArtkId(artikul_id); }

    // The references of the taps so far, with their counts above 1.
    std::vector<std::string> catalogueTaps() {
        std::vector<std::string> taps;
        for (const Value& tap : game->server().commands("artk_tap")) {
            taps.push_back(tap["artk_idd"].text() +
                           (tap.has("artk_cnt") ? " *" + tap["artk_cnt"].toText() : ""));
        }
        return taps;
    }

    // Waits for the answers, after which both sides must agree on this money and on every item.
    void expectSettled(int coins, int crystals) {
        game->waitForServer();
        const server::Player stored = game->storedPlayer();
        EXPECT_EQ(std::pair(stored.money_game, stored.money_real), std::pair(coins, crystals));
        EXPECT_EQ(game->user().money_game, coins);
        EXPECT_EQ(game->user().money_real, crystals);

        std::map<int, int> here, there;
        for (const Ref<TArtifact>& item : game->user().user_artifacts) here[item->artikul_id] += item->count;
        for (const server::OwnedItem& item : stored.items) there[item.artikul_id] += item.count;
        EXPECT_EQ(here, there);
    }

    std::optional<GameDriver> game;
};

}  // namespace apsis
