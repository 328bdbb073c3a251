/*
 * Drives the chat through API clients and judges it by what the open inboxes hear and what the
 * calls answer. A realtime command or a world edit made in one player's name turns into messages
 * such as msg_add, user_info or upd, which the tests count in the inbox of kira or of tim.
 * Presence also depends on the clock, so the tests open and drop sockets and move the time on with
 * pass(). The last test leaves the shared fixture and starts a service twice on one database file.
 */
#include "core/md5.h"
#include "server/service_fixture.h"
#include "server/store/database.h"
#include "support/temp_folder.h"

namespace apsis::server {
namespace {

// Members are built in the order of their declaration, so kira has joined before listen(kira)
// opens her inbox. Her inbox thus hears a test from its first line, while tim has no socket until
// a test opens one.
class ChatRoom : public ServiceTest {
protected:
    ApiClient kira = join("kira");
    ApiClient tim = join("tim");
    std::shared_ptr<Inbox> kira_inbox = listen(kira);
};

// The two lines differ in how they were sent: chat_msg is kept for the history, while a
// chat_msgupd with the flag sys is delivered live and then forgotten. So kira hears two lines, and
// tim, who comes later, is given one. The text "/cmd:ban tim" is kept like ordinary words.
TEST_F(ChatRoom, HistoryComesOnceAndWithoutPassingMessages) {
    kira.realtime("chat_user");
    kira.realtime("chat_msg", R"({"text": "/cmd:ban tim"})");
    kira.realtime("chat_msgupd", R"({"text": "Дуэль!", "flags": "sys"})");
    EXPECT_EQ(kira_inbox->all("msg_add").size(), 2u);

    listen(tim);
    const Value joined = tim.realtime("chat_user");
    EXPECT_EQ(joined["initial"], 1);
    EXPECT_EQ(joined["users"].size(), 2u);
    ASSERT_EQ(joined["messages"].size(), 1u);
    EXPECT_EQ(joined["messages"][0]["msg_add"]["text"], "/cmd:ban tim");

    // Both calls come after tim's entry, so neither may repeat the history or mark the answer as
    // initial again.
    for (const char* method : {"chat_ping", "chat_userupd"}) {
        const Value answer = tim.realtime(method, R"({"inboy": 1})");
        EXPECT_FALSE(answer.has("messages") || answer.has("initial") || answer.has("ce"));
    }
    // The same inboy value was sent twice, and the repetition is not announced.
    EXPECT_EQ(kira_inbox->all("upd").size(), 1u) << "only a change is news";
}

// A departure is announced only after a delay. Here a gap of two seconds between sockets passes
// unnoticed, and one of ten seconds counts as leaving. Two sockets open at once get a copy of a
// line each.
TEST_F(ChatRoom, ARenewedSocketIsNoDepartureAndSilencesNone) {
    const auto first = listen(tim);
    tim.realtime("chat_user");
    const auto second = listen(tim);
    kira.realtime("chat_msg", R"({"text": "Привет"})");
    EXPECT_EQ(first->all("msg_add").size(), 1u);
    EXPECT_EQ(second->all("msg_add").size(), 1u);

    service.unsubscribe(*first);
    service.unsubscribe(*second);
    pass(2 * kMsPerSecond);
    const auto third = listen(tim);
    // The minute runs with the third socket open, so that a departure still pending from the short
    // gap would have shown itself by now.
    pass(kMsPerMinute);
    EXPECT_TRUE(kira_inbox->all("user_rem").empty());

    service.unsubscribe(*third);
    pass(10 * kMsPerSecond);
    EXPECT_THAT(kira_inbox->all("user_rem"), testing::ElementsAre("rt1tim"));

    // The count is taken before the return, because tim's earlier arrivals are in the same inbox.
    const std::size_t arrivals = kira_inbox->all("user_add").size();
    pass(10 * kMsPerMinute);
    const auto fourth = listen(tim);
    pass(2 * kMsPerSecond);
    EXPECT_EQ(kira_inbox->all("user_add").size(), arrivals + 1) << "the socket alone brings a player back";
    // The first command after an absence is answered as initial even when it is a ping, but the
    // ping brings no history.
    const Value back = tim.realtime("chat_ping");
    EXPECT_EQ(back["initial"], 1);
    EXPECT_FALSE(back.has("messages"));
}

// Two kinds of forgery are handled differently. A wrong credential, or another player's name in
// ref_nick or duel_from, refuses the command. False details in one's own presence or line are
// accepted and overwritten from the record.
TEST_F(ChatRoom, ForgedSendersAndSubscribersAreRefused) {
    const auto inbox = std::make_shared<Inbox>();
    ApiClient impostor = stranger("kira");
    EXPECT_FALSE(service.subscribe({.target = impostor.subscription()}, inbox));
    // A key that is valid for tim does not open kira's channel.
    impostor.rt_key = tim.rt_key;
    EXPECT_FALSE(service.subscribe({.target = impostor.subscription()}, inbox));
    EXPECT_FALSE(service.subscribe({.target = stranger("nobody").subscription()}, inbox));
    // Adding a second player's channel refuses the whole subscription, tim's own part included.
    EXPECT_FALSE(service.subscribe({.target = tim.subscription() + "/" + kira.channel()}, inbox));

    const Value forbidden = code(ErrorCode::kForbidden);
    EXPECT_EQ(impostor.realtime("chat_msg", R"({"text": "Я Кира"})")["ce"], forbidden);
    impostor.rt_key.clear();
    EXPECT_EQ(impostor.realtime("chat_msg", R"({"text": "Я Кира"})")["ce"], forbidden);
    EXPECT_EQ(kira.realtime("chat_msg", R"({"text": "Я Тим", "ref_nick": "tim"})")["ce"], forbidden);
    EXPECT_EQ(kira.realtime("chat_msgupd", R"({"text": "!", "flags": "duel_from[rt1_HEXLUMEtim]"})")["ce"],
              forbidden);
    EXPECT_EQ(kira.realtime("chat_kick")["ce"], code(ErrorCode::kUnknownCommand));
    // The inbox is still empty, so no refused attempt was announced, and at(0) below is the answer
    // to the next command.
    EXPECT_TRUE(kira_inbox->messages.empty());

    kira.realtime("chat_user", R"({"rwc": "rt1_HEXLUMEtim", "clan": ["clan1", 9], "nick": "Тим"})");
    const Value presence = kira_inbox->all("user_info").at(0);
    EXPECT_EQ(presence["rwc"], kira.channel());
    EXPECT_EQ(presence["nick"], "kira");
    EXPECT_FALSE(presence.has("clan"));
    kira.realtime("chat_msg", R"({"text": "Я Тим", "nick": "Тим"})");
    EXPECT_EQ(kira_inbox->all("msg_add").at(0)["nick"], "kira") << "the nick of the record, not of the line";

    kira.ask("user_set", R"({"props": {"war_nick": "Кира"}})");
    EXPECT_EQ(kira_inbox->all("user_info").back()["nick"], "Кира") << "a new nick is news at once";
    EXPECT_EQ(kira_inbox->all("upd").size(), 1u);
    // A property that the chat does not show changes the record but sends no upd, so the count
    // stays at one.
    kira.ask("user_set", R"({"props": {"level_seen": 2}})");
    EXPECT_EQ(kira_inbox->all("upd").size(), 1u);
}

// A made-up credential costs a stranger nothing of the record that its channel names: neither a subscription
// nor a command reads any of it before the credential is found to be the owner's.
TEST_F(ChatRoom, ACredentialIsCheckedBeforeItsPlayersRecordIsRead) {
    // The notes are 900 << 10 = 921,600 characters, which makes this record heavy to read.
    service.preparePlayer("kira", {.props = Value::record({{"notes", std::string(900 << 10, 'x')}})});
    ApiClient impostor = stranger("kira");
    impostor.rt_key = std::string(32, 'f');
    Request batch = impostor.realtimeRequest("chat_msg", R"({"text": "Я Кира"})");
    // The body is a list of commands. Its single entry is repeated four times, and each copy must
    // get a refusal of its own.
    const Value command = json(batch.body)[0];
    batch.body = toJson(Value::list({command, command, command, command}));
    const Value results = json(send(batch).body)["results"];
    ASSERT_EQ(results.size(), 4u);
    for (const Value& result : results.items()) EXPECT_EQ(result["ce"], code(ErrorCode::kForbidden));

    // With no reading allowed, a subscription can be decided only from what lies outside the
    // player's record.
    service.edit([](World& world) { world.players.allowReading(0); });
    const auto inbox = std::make_shared<Inbox>();
    EXPECT_FALSE(service.subscribe({.target = impostor.subscription()}, inbox));
    EXPECT_TRUE(service.subscribe({.target = kira.subscription()}, inbox)) << "nor the owner's own";
    service.edit([](World& world) { world.players.allowReading(std::nullopt); });
}

TEST_F(ChatRoom, WhatALineOrAPresenceTellsOfItsSenderIsTheRecords) {
    service.preparePlayer("kira", {.level = 3, .props = json(R"({"home_corporation": 1})")});
    kira.realtime(
        "chat_user",
        R"({"level": 50, "corp": 2, "logins": 999, "killsir": 9, "inboy": 1, "ppic": "k.png#SVIP#CORP3"})");
    const Value presence = kira_inbox->all("user_info").back();
    // The badge's number is the corporation's plus one: corporation 1 turns the claimed CORP3 into
    // CORP2, and corporation 0 gives CORP1 in the duel below. The picture and the other badge stay
    // as the client sent them.
    EXPECT_EQ(presence["ppic"], "k.png#SVIP#CORP2") << "the corporation's badge too";
    EXPECT_EQ(presence["level"], 3);
    EXPECT_EQ(presence["corp"], 1);
    EXPECT_EQ(presence["inboy"], 1) << "where the client is, it alone knows";
    kira.ask("user_set", R"({"props": {"home_corporation": 0}})");
    EXPECT_EQ(kira_inbox->all("user_info").back()["corp"], 0) << "a new corporation is news at once";

    // duel_from names kira's own channel, so the line is accepted, but the picture's badge and the
    // nick inside the flags are rewritten. The opponent in duel_to is left alone.
    kira.realtime("chat_msgupd", R"({"text": "!", "flags":
        "sys btl[def] duel[ask] duel_from[rt1_HEXLUMEkira] duel_from_ppic[k.png#CORP3] duel_from_nick[tim] duel_to[rt1_HEXLUMEtim]"})");
    kira.realtime("chat_msg",
                  R"({"text": "<font color='#FFB52E'>tim</font>: мой ход", "flags": "sys info"})");
    const std::vector<Value> lines = kira_inbox->all("msg_add");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(
        lines[0]["flags"].text(),
        testing::HasSubstr("duel_from_ppic[k.png#CORP1] duel_from_nick[kira] duel_to[rt1_HEXLUMEtim]"));
    EXPECT_EQ(lines[1]["text"], "＜font color='#FFB52E'＞tim＜/font＞: мой ход")
        << "a notice, which shows without a nick, has no markup";
}

// The sockets that the old credential opened are closed too, and hear nothing more: neither the chat nor
// what comes on the player's own channel, such as a battle's news.
TEST_F(ChatRoom, ANewLoginEndsTheOldCredentialAndItsSockets) {
    // The copy keeps the credential that logIn() is about to replace in kira.
    const ApiClient before = kira;
    const std::size_t heard = kira_inbox->messages.size();
    const std::shared_ptr<Inbox> tim_inbox = listen(tim);
    kira.logIn();
    EXPECT_TRUE(kira_inbox->is_closed);
    EXPECT_FALSE(tim_inbox->is_closed) << "another player's sockets stay";
    const auto inbox = std::make_shared<Inbox>();
    EXPECT_FALSE(service.subscribe({.target = before.subscription()}, inbox));
    EXPECT_EQ(before.realtime("chat_msg", R"({"text": "?"})")["ce"], code(ErrorCode::kForbidden));
    EXPECT_TRUE(service.subscribe({.target = kira.subscription()}, inbox));
    EXPECT_FALSE(kira.realtime("chat_msg", R"({"text": "!"})").has("ce"));
    // The push goes straight to kira's own channel, past the chat, to show that a closed socket is
    // cut off from that as well.
    service.edit([](World& world) {
        world.channels.push(world.channelOf(world.players.get("kira")), Value::record({{"battle_id", 7}}));
    });

    // One line and not two: the "?" sent with the old credential was refused, and the "!" came
    // through.
    EXPECT_EQ(inbox->all("msg_add").size(), 1u);
    EXPECT_EQ(inbox->all("battle_id").size(), 1u);
    EXPECT_EQ(kira_inbox->messages.size(), heard);
    EXPECT_EQ(tim_inbox->all("msg_add").size(), 1u);
}

// Any page that the player opens in a browser can reach the server, but only the game's own may use the link.
TEST_F(ChatRoom, OnlyTheGamesOwnPagesUseTheLink) {
    struct Case {
        std::string origin;
        std::string host = "127.0.0.1:8470";
        bool is_own;
    };
    // The origin is compared with the host without regard to case, and a different or absent port
    // makes it foreign. A match is not enough by itself: game.example:8470 equals its host and is
    // still refused, as it is no local name. An empty origin and "*" pass.
    for (const Case& each : {
             Case{.origin = "", .is_own = true},
             Case{.origin = "*", .is_own = true},
             Case{.origin = "http://127.0.0.1:8470", .is_own = true},
             Case{.origin = "HTTP://LocalHost:8470", .host = "localhost:8470", .is_own = true},
             Case{.origin = "http://game.example:8470", .host = "game.example:8470", .is_own = false},
             Case{.origin = "http://evil.example", .is_own = false},
             Case{.origin = "http://127.0.0.1:8471", .is_own = false},
             Case{.origin = "http://127.0.0.1", .is_own = false},
             Case{.origin = "null", .is_own = false},
         }) {
        const auto inbox = std::make_shared<Inbox>();
        const Request subscription{.target = kira.subscription(), .host = each.host, .origin = each.origin};
        EXPECT_EQ(service.subscribe(subscription, inbox), each.is_own) << each.origin;
        // Each case ends its own subscription, so that accepted inboxes do not pile up over the
        // loop.
        service.unsubscribe(*inbox);
        Request command = kira.realtimeRequest("chat_msg", R"({"text": "Привет"})");
        command.host = each.host;
        command.origin = each.origin;
        EXPECT_EQ(send(command).status, each.is_own ? Status::kOk : Status::kForbidden) << each.origin;
    }

    // What a page may post without asking first.
    for (const char* type :
         {"text/plain", "application/x-www-form-urlencoded", "multipart/form-data; boundary=x", ""}) {
        Request command = kira.realtimeRequest("chat_msg", R"({"text": "Привет"})");
        command.content_type = type;
        EXPECT_EQ(send(command).status, Status::kBadRequest) << type;
    }
    // Four cases of the table are the game's own and sent one line each. The refused origins and
    // content types added none.
    EXPECT_EQ(kira_inbox->all("msg_add").size(), 4u);
}

// A database from before the table kept the digest of each player's credential in the record: its first start
// takes them over, so that a client that kept its credential over the update still subscribes.
TEST(ChannelKeys, ADatabaseFromBeforeTheTableKeepsItsCredentials) {
    const TempFolder folder;
    const std::string path = (folder / "server.db").string();
    const auto start = [&] { return serviceOnFile(path); };
    start()->preparePlayer("kira", {});
    const std::string key(32, 'a');
    {
        // The block closes this connection before the second start. It gives the file its older
        // shape: no table of keys, and the MD5 digest of the credential inside the player's
        // record.
        Database older(path);
        older.run("DROP TABLE channel_keys");
        older.run("UPDATE players SET record = json_set(record, '$.channel_key_digest', ?)",
                  {zunMd5::hex_md5(key)});
    }
    const auto service = start();
    const auto inbox = std::make_shared<Inbox>();
    const std::string subscription = "/rt/sub?rtslots=rt1_HEXLUMEkira/rt1_chat&rt_key=";
    // A wrong key of the right length comes first, so that the success below cannot come from
    // accepting whatever is sent.
    EXPECT_FALSE(service->subscribe({.target = subscription + std::string(32, 'f')}, inbox));
    EXPECT_TRUE(service->subscribe({.target = subscription + key}, inbox));
}

}  // namespace
}  // namespace apsis::server
