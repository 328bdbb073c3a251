/*
 * Plays the chat through a driven game: the player made by kira() joins, Peer objects speak over
 * the same server, and the tests look both at the screen and at what a peer has heard. Tests with
 * peers join the chat first, create the Peer, then open the panel with openChat or toggleChatMenu
 * before typing. What leaves the player is read back through textsOf(boris.heard()), in order of
 * arrival. Where peers would be a detour, records go straight into MenuChat::onServerMessage.
 * State that must outlive a game is tested by running several games in their own processes over
 * one storage folder.
 */
#include "core/mixins.h"
#include "core/string_util.h"
#include "data/game_db.h"
#include "scenarios/social/peer.h"
#include "support/temp_folder.h"
#include "ui/markup.h"

namespace apsis {
namespace {

// Keeps the lines of one sender, in order, as "flags/text". A line without flags therefore begins
// with a bare slash, as in "/коротко", so one comparison covers content, flags, order and count.
std::vector<std::string> textsOf(const std::vector<Value>& messages, const std::string& sender = "pilot") {
    std::vector<std::string> texts;
    for (const Value& message : messages) {
        if (message["ref_nick"].text() == sender)
            texts.push_back(message["flags"].textOr() + "/" + message["text"].text());
    }
    return texts;
}

TEST(Chat, TwoPlayersSeeEachOtherAndEachLineArrivesOnce) {
    GameDriver game({.player = kira()});
    joinChat(game);
    Peer boris(game, "boris", R"({"nick": "Борис", "inboy": -2})");
    boris.say(
        "Всем привет с ледяной луны! Кто со мной в следующий бой? Подробности: http://example.org/raid");
    boris.say("Борис собрал коллекцию «Метеориты»!", "info");
    openChat(game);
    game.waitFor(byText(_l("LABEL.CHAT_LOOKBOY", {{"level", 7}})));
    // The wait above checks the player's screen; this checks the other direction, that what boris
    // gets back for his ping names Кира.
    EXPECT_TRUE(contains(toJson(boris.announce("{}", "chat_ping")), "Кира"));

    tapRow(game, byTextPart("Всем привет"));
    game.picture("chat_actions");
    game.tap(byText(_l("LABEL.CHATACTION_OPENLINK")));
    game.wait(1000);
    // Comparing the whole list shows two things at once: the address was cut out of the sentence
    // around it, and it was opened once.
    EXPECT_EQ(game.platform().system().opened_addresses, std::vector<std::string>{"http://example.org/raid"});

    tapRow(game, byTextPart("Всем привет"));
    game.tap(byText(_l("LABEL.CHATACTION_MSG")));
    // The message action has put the addressee in front, so this goes out as "Борис: я с тобой!"
    // with its trailing spaces gone. The next line is nothing but spaces and must not go out; the
    // list of heard lines below would show it.
    typeLine(game, "я с тобой!  ");
    typeLine(game, "   ");
    // The pause gives a second copy time to turn up, for instance if the sender's own line came
    // back from the server and was added again. Waiting for the text alone would pass with two
    // copies.
    game.wait(5000);
    EXPECT_EQ(game.findAll(byTextPart("Борис: я с тобой!")).size(), 1u);
    game.picture("chat");

    game.tap(byText(_l("LABEL.CHAT_R2")));
    EXPECT_FALSE(game.sees(byTextPart("я с тобой!")));
    game.tapAt(game.waitFor(byPicture("bg_elem_inputfield"))->boundsIn(nullptr).center());
    typeLine(game, "/callall сбор");
    // The command word is cut off and turns into flags, while the rest keeps its leading space:
    // "/callall сбор" is heard as flags "sys callallsys btl[def]" and text " сбор".
    EXPECT_EQ(textsOf(boris.heard()),
              (std::vector<std::string>{"/Борис: я с тобой!", "sys callallsys btl[def]/ сбор"}));

    // The game takes this word for itself: it raises a dialog and sets a flag. The count of heard
    // lines staying at 2 shows that it was not sent as chat.
    typeLine(game, "ЧереПаха");
    acknowledge(game, "LABEL.BFE.REDACTOR_ENABLED");
    EXPECT_EQ(zunMixins::SINGLETONS["_editor_enab"], 1);
    EXPECT_EQ(textsOf(boris.heard()).size(), 2u);
}

TEST(Chat, OldLinesStayReachableAfterANewOne) {
    GameDriver game({.player = kira()});
    joinChat(game);
    Peer boris(game, "boris", R"({"nick": "Борис"})");
    for (int line = 1; line <= 34; ++line) boris.say("строка " + std::to_string(line) + ".");
    openChat(game);
    // The first line has to be out of view here, or finding it after the wheel turns would prove
    // nothing.
    EXPECT_FALSE(game.sees(byTextPart("строка 1.")));
    boris.say("и ещё одна");
    game.waitFor(byTextPart("и ещё одна"));
    game.moveTo({600, 500});
    for (int turn = 0; turn < 10; ++turn) game.turnWheel(-10);
    game.waitFor(byTextPart("строка 1."));
}

// Of forty players the first thirty get rows, regulars first; the others wait for a place.
TEST(Chat, ListsThirtyPlayersWithTheRegularsFirstAndMovesTheNextUpWhenOneLeaves) {
    GameDriver game({.player = kira()});
    joinChat(game);
    for (int guest = 0; guest < 40; ++guest) {
        // Logins alternate 1, 2, 1, 2 with the guest number, so the order of arrival is not sorted
        // and a sorted list can only come from the chat's own ordering.
        const Value record = Value::record(
            {{"nick", "Гость " + std::to_string(guest)}, {"level", 3}, {"logins", guest % 2 + 1}});
        MenuChat::onServerMessage(Value::record({{"user_add", guest}, {"user_info", record}}));
    }
    openChat(game);
    std::vector<Value> visible;
    for (const Value& record : MenuChat::chat_users) {
        if (record["visible"].truthy()) visible.push_back(record);
    }
    // At least forty, not exactly forty, because the chat may hold players besides these guests.
    ASSERT_GE(visible.size(), 40u) << "a player past the thirtieth stays in the list, only without a row";
    std::vector<int> logins;
    // Capping at 2 leaves just newcomers and regulars: counts of 2 and 9 rank alike, so their
    // order among themselves is free. Read from the back the values must not fall, which from the
    // front means 2, 2, ..., 1, 1.
    for (const Value& record : visible) logins.push_back(std::min(record["logins"].toInt(), 2));
    EXPECT_TRUE(std::is_sorted(logins.rbegin(), logins.rend()));

    const Query chat = byTag(MenuChat::SPRITE_TAG);
    // The first row is measured before any scrolling and serves as a fixed anchor for the drags;
    // after them that row may be elsewhere.
    const Rect top = game.waitFor(byText(visible[0]["nick"].text()).inside(chat))->boundsIn(nullptr);
    // Four drags of 420 units each pull the list up by as much as 1680, meant to reach its end,
    // and the pause lets it come to rest before rows are looked for.
    const auto lastRows = [&] {
        for (int drag = 0; drag < 4; ++drag) game.drag({top.x + 30, top.y + 420}, {top.x + 30, top.y});
        game.wait(500);
    };
    // Indexes count from zero, so 29 is the last player with a row and 30 the first without one.
    const Query thirtieth = byText(visible[29]["nick"].text()).inside(chat);
    const Query next = byText(visible[30]["nick"].text()).inside(chat);
    lastRows();
    game.waitFor(thirtieth);
    EXPECT_FALSE(game.sees(next));

    // With the first player gone, the one at index 30 moves to index 29 and gains a row. The list
    // is dragged again so that the check does not depend on where the change left it.
    MenuChat::onServerMessage(Value::record({{"user_rem", visible[0]["id"]}}));
    lastRows();
    game.waitFor(next);
}

TEST(Chat, ItsButtonMakesWayAndComesBack) {
    GameDriver game({.player = kira()});
    joinChat(game);
    const Ref<Node> button = game.waitFor(byTag(MenuChat::CHATBT_TAG));
    const Point home = button->position();
    const Ref<UISprite> cover = UISprite::create();
    zunStateMan::overlayLayer(Constants::UISTATE_USERTASKS)->addChild(cover);
    // The button gives way for as long as cover is on its layer. Its home position has to be read
    // before this call, since the last check compares against it.
    MenuChat::pushChatButtonPos(cover);
    EXPECT_FALSE(game.sees(byNode(button)));
    UISprite::unchild(cover);
    // The button's return is checked after a frame has run, not straight after the cover leaves.
    game.tick();
    EXPECT_EQ(button->position(), home);
}

TEST(Chat, ShortModesSendAndClose) {
    GameDriver game({.player = kira()});
    joinChat(game);
    Peer boris(game, "boris", R"({"nick": "Борис"})");
    MenuChat::toggleChatMenu(MenuChat::kInputMode);
    typeLine(game, "коротко");
    // In this mode sending closes the panel, which is why the smiley mode below has to open it
    // anew.
    game.waitUntilGone(byTag(MenuChat::SPRITE_TAG));

    MenuChat::toggleChatMenu(MenuChat::kSmileyMode);
    game.picture("chat_smileys");
    // The same name serves as the picture to tap and as the tail of the message, so the heard line
    // must be "/smile:" followed by it.
    const std::string smiley = GameDBv3::getUserGameParamA(nullptr, "battle_smiley_items")[1].text();
    game.tap(byPicture(smiley));
    game.waitUntilGone(byTag(MenuChat::SPRITE_TAG));
    game.wait(500);
    EXPECT_EQ(textsOf(boris.heard()), (std::vector<std::string>{"/коротко", "/smile:" + smiley}));
}

TEST(Chat, APastedLineBreakSends) {
    GameDriver game({.player = kira()});
    joinChat(game);
    Peer boris(game, "boris", R"({"nick": "Борис"})");
    MenuChat::toggleChatMenu(MenuChat::kInputMode);
    game.type("из буфера");
    // The clipboard holds a line break in the middle and no Enter is pressed, so the break itself
    // has to send. It becomes a space and the text after it is kept: "из буфера" and the paste go
    // out as one line, "из буфера: вторая строка".
    game.platform().window().setClipboardText(":\nвторая строка");
    game.pressKey(Key::kV, {.control = true});
    game.waitUntilGone(byTag(MenuChat::SPRITE_TAG));
    game.wait(500);
    EXPECT_EQ(textsOf(boris.heard()), (std::vector<std::string>{"/из буфера: вторая строка"}));
}

TEST(Chat, CallsForAttentionAndTellsOfALostConnection) {
    GameDriver game({.player = kira()});
    joinChat(game);
    Peer boris(game, "boris", R"({"nick": "Борис"})");
    boris.say("Кира: ты здесь?");
    boris.say("Ау!");
    game.waitFor(byText("Кира: ты здесь?"));
    const std::string long_line = "Кира: " + zunStringUtil::padChar("", "ты слышишь? ", 12);
    boris.say(long_line);
    game.waitFor(byText(long_line));  // the panel tells the whole line
    game.wait(500);
    // Two long-enough calls by name have come by now, yet the button must carry a single arrow,
    // not one for each call.
    EXPECT_EQ(game.findAll(byPicture("tutorial_arrow").inside(byTag(MenuChat::CHATBT_TAG))).size(), 1u);

    game.server().dropSockets();
    game.waitFor(byText(_l("LABEL.SERVER_STATUS")));
    game.picture("chat_notices");
    // The test does nothing to reconnect, so the notice has to go away by itself.
    game.waitUntilGone(byText(_l("LABEL.SERVER_STATUS")));
}

TEST(Chat, ARudeLineIsRefusedAndTheBanSurvivesARestart) {
    const TempFolder storage;
    // The runs share the storage folder and differ in the clock, which starts the given number of
    // minutes after the default time.
    const auto startAfter = [&storage](int minutes) {
        return GameOptions{.player = kira(),
                           .storage_folder = storage.path(),
                           .wall_ms = ManualClock::kDefaultStart + minutes * kMsPerMinute};
    };
    // A null refusal means that the line must reach the server, once. Otherwise the named dialog
    // is acknowledged and no chat_msg may have been sent. The separate process leaves the storage
    // folder as the way for the ban to get from one run to the next.
    const auto tryToSay = [&](int minutes, const char* line, const char* refusal) {
        playInOwnProcess([&] {
            GameDriver game(startAfter(minutes));
            game.allowWarning("Antimat triggered");
            joinChat(game);
            openChat(game);
            typeLine(game, line);
            if (refusal) acknowledge(game, refusal);
            EXPECT_EQ(game.server().commands("chat_msg").size(), refusal ? 0u : 1u);
        });
    };
    tryToSay(0, "иди на хуй", "LABEL.CHAT_BEPOLITE");
    // The line is harmless, so a refusal after 30 minutes can come only from the ban kept since
    // the first run. By minute 62 the same line goes through.
    tryToSay(30, "простите", "LABEL.CHAT_LOCKED");
    tryToSay(62, "простите", nullptr);
}

TEST(Chat, WhatAHostilePeerSendsOnlyShowsAsText) {
    GameDriver game({.player = kira()});
    joinChat(game);
    goToCity(game);
    // The raw string needs the delimiter j because the nick ends in a parenthesis followed by a
    // quote, which would close a plain raw string there.
    Peer mallory(
        game, "mallory",
        R"j({"nick": "%(nick)%(frn_nick)", "ppic": "file:///etc/trap.png", "kills1h": 3, "kamu": 99999})j");
    // Both addresses contain "trap", as do the avatar and smiley paths, so one search at the end
    // covers every source.
    const std::string block =
        "<inline method='IMAGE_BLOCK' url='/trap.png'>#<page dopaction='openurl|/trap'>";
    // One line for each flag set gives the three matches counted in the panel below.
    for (const char* flags : {"", "info", "sys"}) mallory.say("Кира: " + block, flags);
    mallory.say("smile:../../trap.png", "sys btl[def]");
    // This accepts a duel that the player did not ask for here; the empty rt_init list below shows
    // that no battle came of it.
    mallory.duel("accept");
    mallory.client.call("user_addmsg",
                        Value::record({{"uid", "pilot"}, {"message", Value::record({{"msg", block}})}}));
    // No server of ours would relay these.
    constexpr const char* kForgedItems[] = {
        R"({"user_add": 7, "user_info": {"nick": [1], "level": {}, "inboy": "x", "corp": 99, "ppic": 5, "clan": 1}})",
        R"({"user_add": "x", "user_info": "text"})",
        R"({"msg_add": {"text": {}, "flags": [], "nick": 0}})",
        R"({"msg_add": 5, "user_rem": {}})",
    };
    for (const char* item : kForgedItems) MenuChat::onServerMessage(parseJson(item));

    game.tap(byPicture("friend_icon3"));
    game.tap(byTag("useravat_" + mallory.key()));
    game.waitFor(byTextPart(neutralizeMarkup("%(nick)%(frn_nick)")));
    game.picture("friends_long_nick");
    openChat(game);
    game.picture("chat_long_nick");
    EXPECT_EQ(
        game.findAll(byTextPart(neutralizeMarkup("<inline method=")).inside(byTag(MenuChat::SPRITE_TAG)))
            .size(),
        3u);
    // Loads and pages that start late get time to show themselves before their absence is checked.
    game.wait(5000);

    EXPECT_TRUE(game.sees(byTag(MenuChat::SPRITE_TAG)));
    EXPECT_TRUE(game.server().commands("rt_init").empty());
    for (const server::Request& request : game.server().requests())
        EXPECT_FALSE(contains(request.target, "trap"));
    EXPECT_FALSE(game.sees(byPicture("trap")));
}

}  // namespace
}  // namespace apsis
