/*
 * Checks the dialog in which a player chooses a nick, a corporation and an avatar. The first test
 * reaches it by using an owned item in the city and ends at the stored properties; the others open
 * it directly and catch the choice in a callback. Enter in the name field acts as the OK button,
 * so a refused name brings an alert and leaves the dialog open, while a good one closes it.
 */
#include "data/game_db.h"
#include "game/social/menu_selector.h"
#include "platform/image_codec.h"
#include "scenarios/social/peer.h"
#include "session/core.h"

namespace apsis {
namespace {

// Selecting everything first makes the typed name replace the old one instead of adding to it.
void retype(GameDriver& game, std::string_view name) {
    game.tap(byPicture("bg_elem_inputfield"));
    game.pressKey(Key::kA, {.control = true});
    typeLine(game, name);
}

TEST(Selector, TheResetItemGivesANewNickCorporationAndAvatar) {
    server::PlayerSetup player = kira();
    player.items = {"25"};
    GameDriver game({.player = player});
    joinChat(game);
    goToCity(game);
    useOwnedItem(game, 25);
    game.waitFor(byTag(MenuSelector::SPRITE_TAG));
    game.picture("selector", 1500);

    // The choice must be in place before the tap that opens the file picker. No file at all stands
    // for a player who cancels.
    const auto upload = [&game](std::optional<HeadlessSystem::File> file) {
        game.platform().system().file_to_pick = std::move(file);
        game.tap(byText(_l("TITLE.SELECTOR.AVATCHANGE")));
    };
    upload(std::nullopt);
    acknowledge(game, "LABEL.SELECTOR.AVATCHANGE_ERROR:cancel");
    // One byte over 50,000 is refused for its size. The next file is small enough but can't be
    // read as a picture, and gets the general error.
    upload(HeadlessSystem::File{"huge.png", std::string(50'001, 'x')});
    acknowledge(game, "LABEL.SELECTOR.AVATCHANGE_ERROR:errsize");
    upload(HeadlessSystem::File{"text.png", "no picture"});
    acknowledge(game, "LABEL.SELECTOR.AVATCHANGE_ERROR");
    upload(HeadlessSystem::File{"me.png", *encodePng(Pixels(64, 64))});
    game.waitUntil("the avatar is stored",
                   [] { return !GameDBv3::getUserSrvPropS(nullptr, "war_ppic").empty(); });
    game.waitFor(byPicture(GameDBv3::getUserSrvPropS(nullptr, "war_ppic")).inside(byPicture("ua_ppic")));

    // Refused are a name of two letters once trimmed, one of 16 characters, and a swear word.
    for (const char* bad : {"  ой ", "Шестнадцатьбукв!", "мудак"}) {
        retype(game, bad);
        acknowledge(game, "LABEL.SELECTOR_NOTREADY_BADNICK");
    }
    // The third slot is corporation 2, as the stored number counts from 0.
    game.tap(byPicture("infoslot3"));
    // Tags and outer spaces are taken off before the name is judged and stored.
    retype(game, " <b>Комета</b> ");
    game.waitUntilGone(byTag(MenuSelector::SPRITE_TAG));
    EXPECT_EQ(GameDBv3::getUserSrvPropS(nullptr, "war_nick"), "Комета");
    EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "home_corporation"), 2);
}

TEST(Selector, ShortensALongNameAndOpensOnlyOnce) {
    GameDriver game({.player = kira()});
    game.logIn();
    // A long name with a space is trimmed and cut to its first word. One without a space, here 20
    // letters, is cut to its first 14.
    const std::pair<const char*, const char*> names[] = {{" Капитолина Звездопадова", "Капитолина"},
                                                         {"Абвгдежзийклмнопрсту", "Абвгдежзийклмн"}};
    for (const auto& [given, expected] : names) {
        std::string chosen;
        const SelectorOptions options = {
            .onSelect = [&chosen](const SelectorItem& item,
                                  const std::string& name) { chosen = item.title + name; },
            .selection = {{.icon = "res://corplogo1", .title = "А:"}},
            .title_def = given};
        EXPECT_TRUE(MenuSelector::openSelector(options));
        // A second call while the dialog is open is turned down, so the first call's callback is
        // the one that runs.
        EXPECT_FALSE(MenuSelector::openSelector(options));
        game.wait(1000);
        game.tap(byText(_l("LABEL.SELECTOR_OK")));
        game.waitUntilGone(byTag(MenuSelector::SPRITE_TAG));
        EXPECT_EQ(chosen, "А:" + std::string(expected));
    }
}

// The text is pasted at the end of "Bob". If the part before the line break were kept the result
// would be "Bobby", but the whole paste is dropped and the name stays as it was.
TEST(Selector, ALineBreakInTheNameActsAsOkWithTheNameBeforeIt) {
    GameDriver game({.player = kira()});
    game.logIn();
    std::string chosen;
    EXPECT_TRUE(MenuSelector::openSelector(
        {.onSelect = [&chosen](const SelectorItem&, const std::string& name) { chosen = name; },
         .selection = {{.icon = "res://corplogo1", .title = "А:"}},
         .title_def = "Bob",
         .title_name = "Имя:"}));
    game.wait(1000);
    game.tap(byPicture("bg_elem_inputfield"));
    game.pressKey(Key::kEnd);
    game.platform().window().setClipboardText("by\n");
    game.pressKey(Key::kV, {.control = true});
    game.waitUntilGone(byTag(MenuSelector::SPRITE_TAG));
    EXPECT_EQ(chosen, "Bob");
}

}  // namespace
}  // namespace apsis
