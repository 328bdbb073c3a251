#include "soak/everyday_play.h"

#include "app/application.h"
#include "data/artikul.h"
#include "data/game_config.h"
#include "data/game_db.h"
#include "game/minigames/bo_battle1.h"
#include "game/quests/game_totz.h"
#include "game/rooms/buildst_room.h"
#include "game/social/player_identity.h"
#include "game/social/u_friends.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/quests/tournament_steps.h"
#include "scenarios/shop/shop_steps.h"
#include "scenarios/social/peer.h"
#include "scenarios/story/reader.h"
#include "soak/round_steps.h"
#include "soak/soak.h"
#include "ui/dialog.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

constexpr int kTicksBetweenFrames = kTicksPerSecond;
constexpr int kSaleValue = 20;
constexpr int kMostPhrases = 800;
constexpr int kShopPages = 2;
constexpr char kFirstChapter[] = "1. Стыковка";
// Simulated pilots who sit in the chat.
constexpr const char* kHosts[] = {"Искра", "Гром", "Нова"};
// Another player, in a game of her own, who talks in the chat.
constexpr char kFriend[] = "vega";
constexpr char kFriendsPresence[] = R"({"nick": "Вега"})";
constexpr const char* kFriendsLines[] = {"Привет! Как бой?", "Я в турнире, болей за меня", "До встречи!"};
static_assert(std::size(kFriendsLines) == EverydayPlay::kRoundsInACycle);
static_assert(std::size(kHosts) == EverydayPlay::kRoundsInACycle);
constexpr const char* kRooms[] = {
    Constants::UISTATE_MAINZMOD,  Constants::UISTATE_MAINCITY,  Constants::UISTATE_MAINBUILDST,
    Constants::UISTATE_MAINMSTRS, Constants::UISTATE_MAINPOCHT, Constants::UISTATE_MAINARTEL,
    Constants::UISTATE_MAINCITY,  Constants::UISTATE_BFEDITOR,  Constants::UISTATE_VNTROF};

}  // namespace

GameOptions EverydayPlay::options() {
    return {.gl = true,
            .player = veteran({.items = {"99x201", "700|apply"}, .level = 20, .without_items = true})};
}

EverydayPlay::EverydayPlay(GameDriver& game) : game_(game) {
    stageBattles(game_, parseJson(R"({"fields": ["firing_range"], "seats": 2, "seed": 1, "shuffle": false,
        "bonuses": 0, "crystals": 0,
        "bots": [{"capsule": 203, "abils": {"health": 1, "uvor": 0}, "skill": 0, "plan": [[""]]}]})"));
    drawing_ = game_.ticked.connect([this] {
        if (++ticks_ % kTicksBetweenFrames == 0) game_.application().draw();
    });
    // Now and then a ship crosses the city's sky, drawn at random from a few, and its picture stays cached.
    // Seen from the start, a ship that first flies in a later round does not tell that round from the others.
    for (const Value& id : GameDBv3::getUserGameParamA(nullptr, "city_anim_ships").items()) {
        if (const TArtikul* ship = TArtikul::getArtikulById(id.toInt()))
            UISprite::preloadImage(ship->icon_url);
    }
    game_.wait(1000);
    friend_ = std::make_unique<Peer>(game_, kFriend, kFriendsPresence);
}

EverydayPlay::~EverydayPlay() {
    game_.ticked.disconnect(drawing_);
}

void EverydayPlay::playRound() {
    // The driver's record of what the server was asked is no memory of the game's.
    game_.server().forgetRequests();
    readTheStory();
    fightTheBot(game_);
    clearCrystals();
    walkThroughTheRooms();
    askTheMechanic();
    lookIntoTheShop();
    chatAndVisit();
    readTheJournal();
    stakeOnTheTournament();
    readTheMail();
    ++rounds_;
}

// From the first chapter to the end of what has been written, along branches that change with the round.
void EverydayPlay::readTheStory() {
    feedWatchdog();
    game_.tap(byTag("city_tostation"));
    waitForRoom(game_, Constants::UISTATE_MAINSTATION);
    waitForOpenShutters(game_);
    dismissPages(game_, 1);
    for (int drags = 0; drags < 10 && !game_.sees(byText(kFirstChapter)); ++drags)
        game_.drag({700, 200}, {700, 600});
    game_.drag({700, 200}, {700, 600});
    game_.wait(2000);
    game_.tap(byNode(game_.findAll(byPicture("ugbt_play")).front()));
    waitForTalk(game_);
    for (int phrase = 0; GameComix_v2::isScreenPlayActive(); ++phrase) {
        if (phrase == kMostPhrases)
            throw std::runtime_error("the story does not end:\n" + game_.describeScreen());
        game_.wait(250);
        waitForOpenShutters(game_);
        if (GameTutorial::isTutorialDialogActive()) {
            game_.tap(byText(_l("LABEL.TUTORIAL.NEXT")));
            continue;
        }
        const std::vector<Ref<UIButton>> choices = footerButtons(game_);
        if (choices.empty()) {
            game_.pressKey(Key::kSpace);
        } else {
            game_.tap(byNode(
                choices[static_cast<std::size_t>(rounds_ % kRoundsInACycle + phrase) % choices.size()]));
            game_.wait(500);
        }
    }
    waitForRoom(game_, Constants::UISTATE_MAINSTATION);
    waitForOpenShutters(game_);
    dismissPages(game_, 1);
    goToCity(game_);
}

void EverydayPlay::clearCrystals() {
    BoBattle1::openBoBattle(kSaleValue);
    waitForRoom(game_, Constants::UISTATE_BO1BTL);
    game_.wait(2000);
}

// The gallery is left by its return button, which takes its pictures with it.
void EverydayPlay::walkThroughTheRooms() {
    for (const char* room : kRooms) enterRoom(game_, room);
    game_.tap(byTag(BuildstRoom::kCloseButtonTag));
    waitForRoom(game_, Constants::UISTATE_MAINSTATION);
    dismissPages(game_, 1);
    goToCity(game_);
}

// From the city: the fitting room's mechanic, whose pages of levels are turned.
void EverydayPlay::askTheMechanic() {
    feedWatchdog();
    game_.tap(byTag(MainCity::kFittingButtonTag));
    waitForRoom(game_, Constants::UISTATE_MAINZMOD);
    dismissPages(game_, 1);
    game_.tap(byKey("LABEL.ZMOD_UPGRADE"));
    game_.wait(1000);
    for (int page = 0; page < kShopPages && game_.sees(byPicture("page_next")); ++page) {
        game_.tap(byPicture("page_next"));
        game_.wait(1000);
    }
    game_.pressKey(Key::kEscape);
    game_.waitFor(byKey("LABEL.ZMOD_UPGRADE"));
    game_.tap(byKey("LABEL.RETURN_HOME"));
    waitForRoom(game_, Constants::UISTATE_MAINCITY);
    dismissPages(game_, 1);
}

void EverydayPlay::lookIntoTheShop() {
    feedWatchdog();
    game_.tap(byTag("city_magbt"));
    game_.waitFor(shopDialog());
    game_.wait(1000);
    for (int page = 0; page < kShopPages && game_.sees(byPicture("page_next").inside(shopDialog())); ++page) {
        game_.tap(byPicture("page_next").inside(shopDialog()));
        game_.wait(1000);
    }
    game_.pressKey(Key::kEscape);
    game_.waitUntilGone(shopDialog());
    dismissPages(game_, 1);
}

// Hears the other player, answers, and visits one of the pilots who sit in the chat.
void EverydayPlay::chatAndVisit() {
    feedWatchdog();
    game_.waitUntil("the chat is joined", &MenuChat::isChatJoined);
    const std::string line = kFriendsLines[rounds_ % kRoundsInACycle];
    friend_->say(line);
    openChat(game_);
    game_.waitFor(byTextPart(line).inside(byTag(MenuChat::SPRITE_TAG)));
    game_.tapAt(game_.waitFor(byPicture("bg_elem_inputfield"))->boundsIn(nullptr).center());
    typeLine(game_, "Всем привет!");
    tapRow(game_, byText(kHosts[rounds_ % kRoundsInACycle]));
    game_.tap(byText(_l("LABEL.CHATACTION_VISIT")));
    game_.waitUntil("the visit has begun", [this] {
        const Ref<BuildstRoom> site = BuildstRoom::onStage();
        return site && site->currentUser && site->currentUser->ref_nick != game_.user().ref_nick;
    });
    waitForRoom(game_, Constants::UISTATE_MAINBUILDST);
    game_.wait(3000);
    game_.tap(byTag(BuildstRoom::kCloseButtonTag));
    waitForRoom(game_, Constants::UISTATE_MAINCITY);
    dismissPages(game_, 1);
}

// From the city: the mail room, left by the escape key.
void EverydayPlay::readTheMail() {
    game_.tap(byTag(UFriends::kMailButtonTag));
    waitForRoom(game_, Constants::UISTATE_MAINPOCHT);
    game_.wait(2000);
    game_.pressKey(Key::kEscape);
    waitForRoom(game_, Constants::UISTATE_MAINCITY);
    dismissPages(game_, 1);
}

void EverydayPlay::readTheJournal() {
    if (!game_.sees(byTag(MainCity::MAPSPRITE_TAG))) game_.tap(byTag(MainCity::kPlayButtonTag));
    game_.tap(byTag("uiUserQuestsBt"));
    game_.waitFor(byTag(GameTutorial::SPRITE_TAG));
    game_.wait(1000);
    game_.tap(byText(_l("LABEL.DIALOG_CLOSE")));
    game_.waitUntilGone(byTag(GameTutorial::SPRITE_TAG));
    game_.tap(byKey("LABEL.RETURN_HOME"));
    dismissPages(game_, 1);
}

// From the city: the arena's dialog on the map, and a stake on the first of its fighters while the pool takes
// stakes.
void EverydayPlay::stakeOnTheTournament() {
    feedWatchdog();
    const Query dialog = byTag(UIDialogUtil::DIALOGTAGS_SECONDARY);
    game_.tap(byTag(MainCity::kPlayButtonTag));
    game_.tap(byPicture("defbt_arena"));
    game_.wait(1000);
    const Value favourite = GameTotz::totz_data["players"][0];
    if (game_.sees(tournamentButton("CHOICE2")) && favourite.isText()) {
        game_.tap(tournamentButton("CHOICE2"));
        game_.wait(1000);
        const Query fighter =
            byTextPart(PlayerIdentity::getUserWarNick(TUser::reestrGet(favourite.text()))).inside(dialog);
        if (game_.sees(fighter)) {
            game_.tap(fighter);
            game_.tap(tournamentButton("CHOICE2"));
            game_.wait(1000);
        }
    }
    // The dialog, and the pages that follow it.
    dismissPages(game_, 2);
    game_.tap(byKey("LABEL.RETURN_HOME"));
    dismissPages(game_, 1);
}

}  // namespace apsis
