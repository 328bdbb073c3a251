// A batch runs once, whatever the link does with it.
#include "server/service_fixture.h"

namespace apsis::server {
namespace {

using BatchReplays = ServiceTest;

Value errorOf(const Value& answer) {
    return (answer.isList() ? answer[0] : answer)["error_code"];
}

ApiClient::Command posting(const std::string& text) {
    return {"user_addmsg",
            Value::record({{"target_uid", "kira"}, {"text", toJson(Value::record({{"msg", text}}))}})};
}

TEST_F(BatchReplays, ARepeatGetsTheFirstAnswerAndAnotherBatchUnderItsNameIsRefused) {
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
TEST_F(BatchReplays, ANumberThatTheSessionHasRunIsRefusedOnceItsAnswerIsForgotten) {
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

TEST_F(BatchReplays, NobodyTakesANameFromAnother) {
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
TEST_F(BatchReplays, AGameStartedAgainMayUseTheNamesOfTheLast) {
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

}  // namespace
}  // namespace apsis::server
