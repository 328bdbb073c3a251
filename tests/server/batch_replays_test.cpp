// A batch runs once, whatever the link does with it, and whatever happens to the server in between.
#include "server/api/batch_replays.h"

#include <chrono>
#include <thread>

#include "server/api/batch_limits.h"
#include "server/live_server.h"
#include "server/service_fixture.h"
#include "server/store/database.h"

namespace apsis::server {
namespace {

using BatchReplaysTest = ServiceTest;

Value errorOf(const Value& answer) {
    return (answer.isList() ? answer[0] : answer)["error_code"];
}

ApiClient::Command posting(const std::string& text) {
    return {"user_addmsg",
            Value::record({{"target_uid", "kira"}, {"text", toJson(Value::record({{"msg", text}}))}})};
}

// A purchase and a reading after it are on their way together, and the reading arrives first.
void expectOvertakenPurchaseRuns(const ApiClient& client, const std::string& item) {
    const Form purchase = client.batchForm({{"artk_tap", Value::record({{"artk_idd", item}})}});
    const Form reading = client.batchForm({{"user_get", Value::record({{"uid", client.uid}})}});
    EXPECT_FALSE(errorOf(client.post("/api/batch/", reading)).isNumber());
    const Value answer = client.post("/api/batch/", purchase);
    EXPECT_FALSE(errorOf(answer).isNumber()) << toJson(answer);
    EXPECT_EQ(client.post("/api/batch/", purchase), answer);
}

TEST_F(BatchReplaysTest, ARepeatGetsTheFirstAnswerAndAnotherBatchUnderItsNameIsRefused) {
    const ApiClient kira = join("kira");
    const Form batch = kira.batchForm({posting("once"), {"user_get", json(R"({"uid": "kira"})")}});
    const Value first = kira.post("/api/batch/", batch);
    EXPECT_EQ(kira.post("/api/batch/", batch), first);

    Form other = kira.batchForm({posting("other")});
    other.set("payload_uniq", batch.get("payload_uniq"));
    EXPECT_EQ(errorOf(kira.post("/api/batch/", other)), code(ErrorCode::kRepeated));
    other.set("payload_uniq", "");
    EXPECT_EQ(errorOf(kira.post("/api/batch/", other)), code(ErrorCode::kMalformed));
    EXPECT_EQ(service.player("kira").diary.size(), 1u);
}

// However long ago it ran. Batches that overlap on the way may come out of order, but none of them twice.
TEST_F(BatchReplaysTest, ANumberThatTheSessionHasRunIsRefusedOnceItsAnswerIsForgotten) {
    const ApiClient kira = join("kira", {.money_game = 500});
    service.config().setArtikul(json(R"({"_id": 9001, "profiles": {"buy": {"mgame": 180}}})"));
    const auto reading = [&](int batches) {
        for (int batch = 0; batch < batches; ++batch) kira.batch({{"user_get", json(R"({"uid": "kira"})")}});
    };
    const Form purchase =
        kira.batchForm({{"artk_tap", json(R"({"artk_idd": "9001|buy"})")}, posting("once")});
    EXPECT_FALSE(errorOf(kira.post("/api/batch/", purchase)).isNumber());
    reading(10);
    EXPECT_EQ(errorOf(kira.post("/api/batch/", purchase)), code(ErrorCode::kRepeated));

    Form late = kira.batchForm({posting("late")});
    kira.batch({posting("overtaking")});
    const Value answer = kira.post("/api/batch/", late);
    EXPECT_FALSE(errorOf(answer).isNumber());
    EXPECT_EQ(kira.post("/api/batch/", late), answer);
    reading(10);
    EXPECT_EQ(errorOf(kira.post("/api/batch/", late)), code(ErrorCode::kRepeated));

    const Form lost = kira.batchForm({posting("lost")});
    reading(64);
    EXPECT_EQ(errorOf(kira.post("/api/batch/", lost)), code(ErrorCode::kRepeated)) << "too old to tell";
    late.set("payload_uniq", "idkirats0_x");
    EXPECT_EQ(errorOf(kira.post("/api/batch/", late)), code(ErrorCode::kMalformed));

    EXPECT_EQ(service.player("kira").money_game, 320);
    EXPECT_EQ(service.player("kira").diary.size(), 3u);
}

TEST_F(BatchReplaysTest, NobodyTakesANameFromAnother) {
    const ApiClient kira = join("kira");
    Form forged = kira.batchForm({posting("forged")});
    forged.set("session", "guessed");
    EXPECT_EQ(errorOf(kira.post("/api/batch/", forged)), code(ErrorCode::kOldSession));

    Form real = kira.batchForm({posting("real")});
    real.set("payload_uniq", forged.get("payload_uniq"));
    EXPECT_FALSE(errorOf(kira.post("/api/batch/", real)).isNumber());
    EXPECT_EQ(service.player("kira").diary.size(), 1u);
}

// A game started again within the same second names its batches as the last one did.
TEST_F(BatchReplaysTest, AGameStartedAgainMayUseTheNamesOfTheLast) {
    service.preparePlayer("kira", {});
    ApiClient old_game = stranger("kira");
    ApiClient new_game = stranger("kira");
    for (const auto& [game, name] : {std::pair{&old_game, "kira"}, std::pair{&new_game, "Kira"}}) {
        Form login = game->batchForm({{"login", Value::record({{"first_name", name}})}});
        login.set("payload_uniq", "idkirats1_1");
        game->session = game->post("/api/batch/", login)[0]["session"].text();
        Form post = game->batchForm({posting(name)});
        post.set("payload_uniq", "idkirats1_2");
        EXPECT_FALSE(errorOf(game->post("/api/batch/", post)).isNumber());
    }
    EXPECT_NE(old_game.session, new_game.session);
    EXPECT_EQ(service.player("kira").diary.size(), 2u);
}

// The first batch of a session may be overtaken by the second: the purchase still runs, and only once.
TEST_F(BatchReplaysTest, ABatchOvertakenAtTheStartOfASessionStillRuns) {
    const ApiClient kira = join("kira", {.money_game = 500});
    service.config().setArtikul(json(R"({"_id": 9001, "profiles": {"buy": {"mgame": 180}}})"));
    expectOvertakenPurchaseRuns(kira, "9001|buy");
    EXPECT_EQ(service.player("kira").money_game, 320);
}

// A repeat gets the first answer only for a while; after that it is refused as one that has run, and a
// batch whose every command was refused has run too.
TEST_F(BatchReplaysTest, ForgottenAnswersAreRefusedAsRun) {
    const ApiClient kira = join("kira");
    const Form posted = kira.batchForm({posting("once")});
    const Form refused = kira.batchForm({{"no_such_command"}});
    EXPECT_FALSE(errorOf(kira.post("/api/batch/", posted)).isNumber());
    EXPECT_EQ(errorOf(kira.post("/api/batch/", refused)), code(ErrorCode::kUnknownCommand));
    pass(BatchReplays::kRememberedMs + kMsPerMinute, kMsPerMinute);
    EXPECT_EQ(errorOf(kira.post("/api/batch/", posted)), code(ErrorCode::kRepeated));
    EXPECT_EQ(errorOf(kira.post("/api/batch/", refused)), code(ErrorCode::kRepeated));
    EXPECT_EQ(service.player("kira").diary.size(), 1u);
}

// Each command of a batch stands or falls alone: one that is refused is undone, and what those before it
// did stands, in the same record as well.
TEST_F(BatchReplaysTest, ARefusedCommandIsUndoneAloneWithinItsBatch) {
    const ApiClient kira = join("kira", {.props = Value::record({{"pad", std::string(700'000, 'x')}})});
    const auto prop = [](const char* key, std::size_t bytes) {
        return Value::record({{"props", Value::record({{key, std::string(bytes, 'x')}})}});
    };
    const Value answers = kira.batch({{"user_set", prop("before", 1)},
                                      {"user_set", prop("beyond", 400'000)},
                                      {"no_such_command"},
                                      {"user_set", prop("after", 1)}});
    EXPECT_FALSE(answers[0].has("error_code"));
    EXPECT_EQ(answers[1]["error_code"], code(ErrorCode::kTooLarge));
    EXPECT_EQ(answers[2]["error_code"], code(ErrorCode::kUnknownCommand));
    EXPECT_FALSE(answers[3].has("error_code"));
    const Value props = service.player("kira").props;
    EXPECT_TRUE(props.has("before"));
    EXPECT_FALSE(props.has("beyond"));
    EXPECT_TRUE(props.has("after"));
}

// However many players send batches, and however large their answers, what is remembered of them stays
// within its bounds, and goes after a while.
TEST_F(BatchReplaysTest, TheRememberedAnswersAreBounded) {
    constexpr int kPlayers = 600;
    for (const std::size_t answer_bytes : {std::size_t{2}, BatchReplays::kMaxKeptAnswerBytes}) {
        BatchReplays replays;
        const Response answer{.body = std::string(answer_bytes, '1')};
        service.edit([&](World& world) {
            for (int player = 0; player < kPlayers; ++player) {
                const std::string uid = "p" + std::to_string(player);
                for (int batch = 1; batch <= 10; ++batch)
                    replays.remember(world, {uid, "s", "id" + uid + "ts0_" + std::to_string(batch)}, "",
                                     answer);
                ASSERT_LE(replays.rememberedCount(), BatchReplays::kRemembered);
                ASSERT_LE(replays.rememberedBytes(), BatchReplays::kMaxRememberedBytes);
            }
            const auto repeat = [&](int batch) {
                const std::string uid = "p" + std::to_string(kPlayers - 1);
                return replays.answerInstead(world, {uid, "s", "id" + uid + "ts0_" + std::to_string(batch)},
                                             "");
            };
            EXPECT_FALSE(repeat(2)) << "a player's latest eight";
            EXPECT_EQ(repeat(3).value_or(Response{}).body, answer.body);
        });
        EXPECT_GT(replays.rememberedCount(), answer_bytes > 2 ? 200u : BatchReplays::kRemembered - 1);
        pass(BatchReplays::kRememberedMs + kMsPerSecond, BatchReplays::kRememberedMs + kMsPerSecond);
        service.edit([&](World& world) { replays.forgetOld(world); });
        EXPECT_EQ(replays.rememberedCount(), 0u);
        EXPECT_EQ(replays.rememberedBytes(), 0u);
    }
}

// The real program, stopped and started again on the same database, as it is whenever its last player
// leaves, or killed. The same forms are posted again, as a client that has not seen their answers would.
class LiveBatches : public testing::Test {
protected:
    // Signed like the one before, but speaking to the server of now.
    ApiClient again(const ApiClient& before) const {
        ApiClient client([port = server.port()](const Request& request) { return exchange(port, request); },
                         before.uid);
        client.session = before.session;
        return client;
    }
    void restart(int signal) {
        server.process->end(signal);
        server.process.emplace(server.database);
        ASSERT_GT(server.port(), 0) << server.process->first_line;
    }

    static int money(const ApiClient& client) { return client.record()["u_mgame"].toInt(); }
    static int boughtCount(const ApiClient& client) {
        const Value stack = client.stack(kBought);
        return stack.isNil() ? 0 : stack["cnt"].toInt();
    }

    // It costs 180 of the 500 that a new player has.
    static constexpr int kBought = 401;
    LiveServer server;
};

class BatchRestarts : public LiveBatches, public testing::WithParamInterface<int> {
protected:
    void restart() { LiveBatches::restart(GetParam()); }
};

TEST_P(BatchRestarts, WhatRanBeforeARestartDoesNotRunAgain) {
    const ApiClient kira = server.join("kira");
    const Form message = kira.batchForm({posting("once")});
    const Form purchase = kira.batchForm({{"artk_tap", json(R"({"artk_idd": "401|buy"})")}});
    EXPECT_FALSE(errorOf(kira.post("/api/batch/", message)).isNumber());
    EXPECT_FALSE(errorOf(kira.post("/api/batch/", purchase)).isNumber());
    ASSERT_EQ(money(kira), 320);

    restart();
    const ApiClient kira_again = again(kira);
    EXPECT_EQ(errorOf(kira_again.post("/api/batch/", message)), code(ErrorCode::kRepeated));
    EXPECT_EQ(errorOf(kira_again.post("/api/batch/", purchase)), code(ErrorCode::kRepeated));
    EXPECT_EQ(money(kira_again), 320);
    EXPECT_EQ(boughtCount(kira_again), 1);
    const Value diary = kira_again.record()["u_diary"];
    EXPECT_EQ(diary.text().find("once"), diary.text().rfind("once")) << diary.text();
}

// The server forgets nothing of the session that it would need to run a batch that another has overtaken.
TEST_P(BatchRestarts, ABatchOvertakenAfterARestartStillRuns) {
    const ApiClient kira = server.join("kira");
    restart();
    const ApiClient kira_again = again(kira);
    expectOvertakenPurchaseRuns(kira_again, "401|buy");
    EXPECT_EQ(money(kira_again), 320);
    EXPECT_EQ(boughtCount(kira_again), 1);
}

TEST_P(BatchRestarts, AFenceThatAPaymentBrokeHoldsAfterARestart) {
    const ApiClient kira = server.join("kira");
    const Value first =
        kira.batch({{"user_updafence_on"}, {"artk_tap", json(R"({"artk_idd": "401|buy", "artk_cnt": 3})")}});
    EXPECT_EQ(first[1]["error_code"], code(ErrorCode::kNoMoney));

    restart();
    const ApiClient kira_again = again(kira);
    EXPECT_EQ(kira_again.call("artk_tap", json(R"({"artk_idd": "401|buy"})"))["error_code"],
              code(ErrorCode::kFenceBroken));
    EXPECT_EQ(money(kira_again), 500);
}

// A session from before the server kept the numbers of its batches, or whose numbers are lost, could not tell
// a repeat from a new batch: it has ended, and once the client has logged in anew, a repeat is refused.
TEST_P(BatchRestarts, ASessionWithoutItsNumbersHasEnded) {
    ApiClient kira = server.join("kira");
    server.process->end(GetParam());
    Database(server.database).run("DROP TABLE batches");
    server.process.emplace(server.database);
    ASSERT_GT(server.port(), 0) << server.process->first_line;

    ApiClient kira_again = again(kira);
    const Form purchase =
        kira_again.batchForm({{"artk_tap", json(R"({"artk_idd": "401|buy"})")}, posting("once")});
    for (int time = 0; time < 2; ++time) {
        const Value answers = kira_again.post("/api/batch/", purchase);
        EXPECT_EQ(answers[0]["error_code"], code(ErrorCode::kOldSession)) << toJson(answers);
        EXPECT_EQ(answers[1]["error_code"], code(ErrorCode::kOldSession));
        restart();
        kira_again = again(kira_again);
    }

    kira_again.logIn();
    const Form again_purchase =
        kira_again.batchForm({{"artk_tap", json(R"({"artk_idd": "401|buy"})")}, posting("once")});
    EXPECT_FALSE(errorOf(kira_again.post("/api/batch/", again_purchase)).isNumber());
    restart();
    const ApiClient kira_later = again(kira_again);
    EXPECT_EQ(errorOf(kira_later.post("/api/batch/", again_purchase)), code(ErrorCode::kRepeated));
    EXPECT_EQ(money(kira_later), 320);
    EXPECT_EQ(boughtCount(kira_later), 1);
    const Value diary = kira_later.record()["u_diary"];
    EXPECT_EQ(diary.text().find("once"), diary.text().rfind("once")) << diary.text();
}

INSTANTIATE_TEST_SUITE_P(StoppedOrKilled, BatchRestarts, testing::Values(SIGTERM, SIGKILL),
                         [](const auto& signal) { return signal.param == SIGTERM ? "Stopped" : "Killed"; });

// A batch is kept or lost whole, with its number: a server killed while it runs one has left none of it,
// and the batch, sent again, runs once, whole. Asking for a thousand players who are not there takes a while
// and leaves nothing, so the kill comes in the middle.
TEST_F(LiveBatches, ABatchCutShortByAKillLeavesNothingAndRunsWholeWhenSentAgain) {
    const ApiClient kira = server.join("kira");
    const Value nobody = Value::list();
    for (int i = 0; i < 1000; ++i) nobody.push("nobody" + std::to_string(i));
    const auto marking = [&](const std::string& mark) {
        std::vector<ApiClient::Command> commands;
        for (std::size_t i = 0; i < kMaxBatchCommands / 2; ++i) {
            const Value props = Value::record({{mark + std::to_string(i), 1}});
            commands.push_back({"user_set", Value::record({{"props", props}})});
            commands.push_back({"users_get", Value::record({{"uids", nobody}})});
        }
        return kira.batchForm(commands);
    };
    const auto marked = [](const ApiClient& client, const std::string& mark) {
        const Value props = json(client.record()["u_json"].text());
        return std::ranges::count_if(props.entries(),
                                     [&](const auto& entry) { return entry.first.starts_with(mark); });
    };
    const auto post = [&](const Form& form) {
        return Request{.is_post = true, .target = "/api/batch/", .body = form.encode()};
    };

    const auto started = std::chrono::steady_clock::now();
    const Value whole = json(exchange(server.port(), post(marking("timed"))).body);
    const auto takes = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(whole.size(), kMaxBatchCommands);
    ASSERT_EQ(marked(kira, "timed"), kMaxBatchCommands / 2);

    // A kill that comes after the batch has been kept tells nothing, and the next one comes sooner. Whenever
    // it comes, the batch is there whole or not at all.
    std::string mark;
    Form cut;
    for (auto wait = takes / 2;; wait /= 2) {
        ASSERT_GT(wait, std::chrono::milliseconds(1)) << "every batch had run whole before the kill";
        mark = "cut" + std::to_string(wait.count());
        cut = marking(mark);
        const RawConnection sent(server.port(), requestBytes(server.port(), post(cut)));
        std::this_thread::sleep_for(wait);
        restart(SIGKILL);
        const auto kept = marked(again(kira), mark);
        ASSERT_TRUE(kept == 0 || kept == kMaxBatchCommands / 2) << kept << " of " << kMaxBatchCommands / 2;
        if (kept == 0) break;
    }
    const ApiClient kira_again = again(kira);
    const Value answers = kira_again.post("/api/batch/", cut);
    ASSERT_EQ(answers.size(), kMaxBatchCommands) << toJson(answers);
    EXPECT_TRUE(std::ranges::none_of(answers.items(), [](const Value& answer) {
        return answer.has("error_code");
    })) << toJson(answers[0]);
    EXPECT_EQ(kira_again.post("/api/batch/", cut), answers);
    EXPECT_EQ(marked(kira_again, mark), kMaxBatchCommands / 2);
}

}  // namespace
}  // namespace apsis::server
