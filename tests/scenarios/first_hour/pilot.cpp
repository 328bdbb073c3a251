/*
 * Plays the game as a newcomer would, by looking at the screen and tapping what it offers. Pages
 * are read until none follows within a lull, and their words are both returned and gathered for
 * later checks. A talk is read on until it ends or a page or question needs an answer. A battle
 * repeats one round: wait for the player's move, read any page in the way, aim at the nearest
 * opponent, fire and wait for the turn to pass. Each loop has a limit, so a game that hangs fails
 * the test.
 */
#include "scenarios/first_hour/pilot.h"

#include "game/battle/participant/path_preview.h"
#include "game/battle/participant/weapon_choice.h"
#include "game/social/menu_selector.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/shop/shop_steps.h"
#include "scenarios/story/reader.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

// Longer than any delay between two pages.
constexpr double kLullMs = 2500;
constexpr double kGlanceMs = 250;
constexpr double kLongestTurnMs = 90'000;
constexpr int kMostPages = 12;
constexpr int kMostPhrases = 300;
constexpr int kMostTurns = 40;
// From the capsule to the pointer.
constexpr double kFullPull = 280;
constexpr double kDegree = kPi / 180;

// Looks a few times a second, which is much cheaper than at every tick.
Ref<UISprite> awaitPage(GameDriver& game) {
    // Ten looks at most for one page. The count starts anew with each call, so a chain of pages
    // may last far longer than one lull.
    for (double waited = 0; waited < kLullMs; waited += kGlanceMs) {
        game.wait(kGlanceMs);
        for (const Query& kind :
             {question(), byTag(GameTutorial::SPRITE_TAG), byTag(MenuSelector::SPRITE_TAG)}) {
            if (const Ref<Node> page = game.find(kind)) return page.as<UISprite>();
        }
    }
    return nullptr;
}

// A guide's words appear letter by letter.
std::string readToTheEnd(GameDriver& game, const Ref<UISprite>& page) {
    // Done when two readings half a second apart agree: "He", "Hello", "Hello" ends at the third.
    // The labels are joined with spaces, so words split between two labels are found with a space
    // between them.
    for (std::string before;;) {
        game.wait(2 * kGlanceMs);
        std::string words;
        for (const Ref<Node>& label : game.findAll(byTextPart("").inside(byNode(page))))
            words += *shownText(*label) + " ";
        if (words == std::exchange(before, words)) return words;
    }
}

// Measured from the player's own capsule, which must exist: fight asks mayMove first. Empty when
// no opponent is in play.
std::optional<Point> offsetOfNearestOpponent(const MainBattle& battle) {
    std::optional<Point> nearest;
    for (const Ref<BattleItemPlayer>& player : battle.participants()) {
        if (player->isme != BattleItemPlayer::kOther || !player->inPlay()) continue;
        const Point offset = player->position() - battle.current_player_me->position();
        if (!nearest || offset.length() < nearest->length()) nearest = offset;
    }
    return nearest;
}

bool mayMove(const MainBattle& battle) {
    return battle.waiting4server == MainBattle::kAiming && battle.current_player_me &&
           battle.current_player_me->inPlay();
}

// Points at the opponent, then ever higher until the ring shows. Without a ring, shoots and jumps by turns.
void makeMove(GameDriver& game, const MainBattle& battle, Point opponent) {
    const Ref<BattleItemPlayer> me = battle.current_player_me;
    const auto toward = [&](double degrees) {
        // Screen y grows downwards, so negative angles point up. For 60 degrees the pull is at -60
        // towards an opponent on the right, about (140, -242), and at -120 towards one on the
        // left, about (-140, -242).
        return Point::polar(kFullPull, (opponent.x > 0 ? -degrees : degrees - 180) * kDegree);
    };
    const auto pointer = [&](Point offset) {
        const Point place = me->localToGlobal() + offset;
        // Keeps the pointer off the edges of the screen when the capsule is near one.
        return Point(std::clamp(place.x, 100.0, 1200.0), std::clamp(place.y, 90.0, 680.0));
    };
    const auto finds_ring = [&](Point offset) {
        game.moveTo(pointer(offset));
        game.wait(300);
        return me->preview().isLastPathTargeted2Enemy();
    };

    if (me->weapons().selected() != "pistol") game.tap(byTag("weapspr_pistol"));
    Point aim = opponent;
    bool is_on_target = finds_ring(aim);
    // Tries ten angles, 5, 11 and so on to 59, and stops at the first that shows the ring, leaving
    // it in aim.
    for (int degrees = 5; degrees < 60 && !is_on_target; degrees += 6)
        is_on_target = finds_ring(aim = toward(degrees));
    if (!is_on_target) {
        const bool jumps = battle.combat_sturn % 2 == 1;
        if (jumps) game.tap(byTag("weapspr_jumper"));
        // The result does not matter here; the call moves the pointer and gives the aim time to
        // follow before the tap.
        finds_ring(aim = jumps ? toward(60) : opponent);
    }
    game.tapAt(pointer(aim));
}

}  // namespace

std::string Pilot::readPages() {
    std::string words;
    for (int count = 0; count < kMostPages; ++count) {
        const Ref<UISprite> page = awaitPage(game_);
        if (!page) return words;
        const std::string now = readToTheEnd(game_, page);
        words += now;
        all_read_ += now;
        // Takes the corporation and the nick that the choice offers.
        if (game_.sees(byTag(MenuSelector::SPRITE_TAG).inside(byNode(page)))) {
            game_.picture("first_hour_corporation", 1000);
            game_.tap(byPicture("defbt_artel").inside(byNode(page)));
            game_.waitUntilGone(byNode(page));
            continue;
        }
        const Ref<UIButton> next = UIDialog::parts(page).cancel_button;
        // A page without a visible button of its own stays open and ends the reading, since the
        // way on lies elsewhere on the screen.
        if (!next || !game_.sees(byNode(next))) return words;
        game_.tap(byNode(next));
        game_.waitUntilGone(byNode(page));
    }
    throw std::runtime_error("pages pile up:\n" + words);
}

void Pilot::readTalk() {
    waitForTalk(game_);
    for (int phrase = 0; phrase < kMostPhrases; ++phrase) {
        game_.wait(kGlanceMs);
        waitForOpenShutters(game_);
        // A question or a page over the talk is left open for the caller, who reads it with
        // readPages.
        if (!game_.sees(kTalk) || game_.sees(question()) || GameTutorial::isTutorialDialogActive()) return;
        const std::vector<Ref<UIButton>> choices = footerButtons(game_);
        if (choices.empty()) {
            game_.pressKey(Key::kSpace);
        } else {
            game_.tap(byNode(choices.front()));
            game_.wait(500);
        }
    }
    throw std::runtime_error("the talk does not end:\n" + game_.describeScreen());
}

void Pilot::buyCapsules() {
    game_.tap(byTag(MainCity::kShopButtonTag));
    game_.tap(byPicture("artkslot_btn").inside(tileOf(kSwift)));
    game_.tap(byPicture("page_next_fast").inside(question()));
    game_.tap(byKey("LABEL.MAG_ACTION_BUY").inside(question()));
    game_.waitUntilGone(question());
    game_.waitForServer();
    game_.wait(500);
    game_.pressKey(Key::kEscape);
    game_.waitUntilGone(shopDialog());
    readPages();
}

void Pilot::fight() {
    const Ref<MainBattle> battle = waitForBattle(game_);
    readPages();
    for (int move = 0; move < kMostTurns; ++move) {
        // The others move in between, so the wait may last 40 * 90,000 ms, an hour of game time.
        game_.waitUntil(
            "it is the player's move", [&] { return battle->battle_finished || mayMove(*battle); },
            kMostTurns * kLongestTurnMs);
        if (battle->battle_finished) break;
        const int turn = battle->combat_sturn;
        game_.wait(700);
        if (GameTutorial::isTutorialDialogActive()) readPages();
        // Asked again, because the pause and the pages take time and the turn may have passed
        // meanwhile. With no move to make, the turn is simply waited out.
        const std::optional<Point> opponent =
            mayMove(*battle) ? offsetOfNearestOpponent(*battle) : std::nullopt;
        if (opponent) makeMove(game_, *battle, *opponent);
        game_.waitUntil(
            "the turn is over", [&] { return battle->combat_sturn > turn || battle->battle_finished; },
            kLongestTurnMs);
    }
    game_.waitForScreen(Constants::UISTATE_MAINCITY);
    // The page after the battle is awaited but not read, so the caller can check its words.
    game_.waitFor(byTag(GameTutorial::SPRITE_TAG));
}

}  // namespace apsis
