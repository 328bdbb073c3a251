// The story that ships with the game, read as a player reads it.
#include <gmock/gmock.h>

#include <set>

#include "base/text.h"
#include "platform/files.h"
#include "station_steps.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

using Taps = std::vector<std::string>;

// Between them they take every branch.
const std::vector<Taps> kReadings = {
    {"Летим туда!", "К полётам!", "О кристаллах", "О руке Мирона", "Давай к делу", "В архив",
     "Где прочитать?", "Он её ждёт", "Дальше", "Пирон", "Он должен знать", "В сад", "Вы не виноваты",
     "На вылет", "Наугад", "По маяку Киры", "Тянем все вместе", "На борт", "На станцию"},
    {"Сперва разгадаем", "К полётам!", "Давай к делу", "В архив", "Он её ждёт", "Дальше", "Азимут",
     "Полетим тайком", "В ангар", "Это моя идея", "Полный вперёд", "Постучать в ответ", "Сбить кристаллы",
     "На борт", "На станцию"},
    {"Летим туда!", "К полётам!", "Давай к делу", "В архив", "Он её ждёт", "Дальше", "Верда",
     "Он должен знать", "В сад", "Нам нужен пилот", "На вылет", "По маяку Киры", "Сбить кристаллы", "На борт",
     "На станцию"},
    {"Летим туда!", "К полётам!", "Давай к делу", "В архив", "Он её ждёт", "Дальше", "Верда",
     "Полетим тайком", "В ангар", "А вы тут зачем?", "Полный вперёд", "По маяку Киры", "Сбить кристаллы",
     "На борт", "На станцию"},
};

// The tour's pictures, by the words at which they are taken.
const std::map<std::string, std::string> kSights = {
    {"Тук-тук-тук", "tale_signal"},
    {"Ангар, поздний вечер", "tale_hangar"},
    {"Да он старше нас всех", "tale_crystal"},
    {"Не удержал.", "tale_log"},
    {"Очень длинную", "tale_chart"},
    {"«Верда» даст", "tale_council"},
    {"Эту яблоню", "tale_garden"},
    {"Радуйся молча", "tale_night"},
    {"проверяем огни", "tale_cabin"},
    {"Как найти корабль?", "tale_search"},
    {"Лебёдка пошла", "tale_comeback"},
    {"Дедушка, вы не видели", "tale_waking"},
    {"Раз все дома", "tale_home"},
};

// Strips markup, quotes, line breaks and both kinds of space, so that a line in the story's JSON
// equals the same line on a label. "<em>Тук</em>, тук" becomes "Тук,тук".
std::string bare(std::string text) {
    for (const char* mark : {"<em>", "</em>", "<q>", "</q>", "\"", "\n", " ", "\u00A0"})
        text = replaceAll(text, mark, "");
    return text;
}

// Takes the values under "text" and under keys that begin with a dash, then searches each value in
// the same way, which finds lines nested deeper. From {"text": "A", "next": [{"-b": "C"}]} it
// collects A and C. Being a set, lines keeps a repeated line once.
void collectLines(const Value& phrases, std::set<std::string>& lines) {
    for (const Value& phrase : phrases.items()) {
        for (const auto& [key, value] : phrase.entries()) {
            if (key == "text" || key.starts_with('-')) lines.insert(bare(value.text()));
            collectLines(value, lines);
        }
    }
}

std::set<std::string> allLines() {
    std::set<std::string> lines;
    // The iterator does not go into subfolders, so only the .json files directly in the story
    // folder count.
    for (const auto& file : std::filesystem::directory_iterator(APSIS_SOURCE_DIR "/content/story")) {
        if (file.path().extension() == ".json") collectLines(parseJson(*readWholeFile(file.path())), lines);
    }
    return lines;
}

void startFromTheTop(GameDriver& game) {
    while (!game.sees(byText("1. Стыковка"))) game.drag({700, 200}, {700, 600});
    // The loop stops as soon as the first chapter's heading is seen. One more drag and a pause let
    // the list come to rest at its top, so that the first ugbt_play found is the first talk's.
    game.drag({700, 200}, {700, 600});
    game.wait(2000);
    game.tap(byNode(game.findAll(byPicture("ugbt_play")).front()));
}

TEST(StarterStory, EveryLineIsReachedWithoutAWarning) {
    GameDriver game({.player = readerOf({"c1_1"}, {.items = {"700|apply"}})});
    enterStation(game);
    std::set<std::string> unseen = allLines();
    // Without this floor, a folder that yielded no lines would let the final check for unseen
    // lines pass with nothing read.
    ASSERT_GT(unseen.size(), 100U);

    auto sights = kSights;
    // Runs at every phrase of every reading. It strikes the visible lines off unseen, and takes
    // each sight's picture the first time its words show, then drops that sight. Whatever is left
    // in either collection after the four readings was never reached.
    const auto look = [&] {
        for (const Ref<Node>& label : game.findAll(byTextPart(""))) unseen.erase(bare(*shownText(*label)));
        std::erase_if(sights, [&](const auto& sight) {
            if (!game.sees(byTextPart(sight.first))) return false;
            game.picture(sight.second, 1800);
            return true;
        });
    };
    for (const Taps& reading : kReadings) {
        startFromTheTop(game);
        for (const std::string& button : reading) readOnAndTap(game, button, look);

        game.waitFor(byTextPart("в следующих выпусках."));
        game.picture("tale_to_be_continued");
        game.tap(byText(_l("LABEL.TUTORIAL.NEXT")));
        // The next reading begins by dragging the chapter list, so the talk must have ended and
        // the shutters must be open before the loop goes round.
        game.waitUntil("the station is back", [] { return !GameComix_v2::isScreenPlayActive(); });
        waitForOpenShutters(game);
    }
    EXPECT_THAT(unseen, testing::IsEmpty());
    EXPECT_THAT(sights, testing::IsEmpty());

    const Value index = GameComix_v2::getStorylineAssetmap();
    const Value::List shown = ComixTOC::storylineTalksVars()["usedrefs"].items();
    // Checks the art as well as the words: an entry named cg_chart must appear among the used
    // references as "%(cg_chart)".
    for (const Value& art : index["arts_bg"].items())
        EXPECT_THAT(shown, testing::Contains("%(" + art.text() + ")"));
}

TEST(StarterStory, ProgressAndArtOutliveARestart) {
    const TempFolder home;
    GameOptions options{.player = readerOf({})};
    // Both stores lie in the temporary folder, which is declared first and therefore outlives the
    // second driver. They are what the two runs share.
    options.server.database = home / "server.db";
    options.storage_folder = home / "home";

    // A process of its own keeps the first run's static state out of the second, so whatever is
    // found later must have been saved.
    playInOwnProcess([&] {
        GameDriver game(options);
        game.logIn();
        readOnAndTap(game, "Летим туда!");
        readOnAndTap(game, "К полётам!");
        game.waitFor(byTextPart("Кто. Так. Садится."));
        game.tap(byPicture("btmini_exit"));
        // The pause and the wait for the server give the skipped talk's save time to arrive before
        // the process ends.
        game.wait(10'000);
        game.waitForServer();
    });

    // With no player to set up, the second run has to take its progress from the database rather
    // than from a fresh fixture.
    options.player.reset();
    options.tutorials = false;
    GameDriver game(options);
    enterStation(game);
    EXPECT_FALSE(GameComix_v2::isScreenPlayActive());
    EXPECT_EQ(ComixTOC::storylineUserVars()["plan"], "bold");
    EXPECT_TRUE(game.sees(byText("2. Кристаллы помнят")));
    EXPECT_TRUE(game.sees(byText("3. ********* ******")));
    game.picture("station", 2500);

    game.tap(byText(_l("LABEL.STORYLINE.TROF")));
    game.waitFor(byPicture("orbit.jpg"));
    game.waitFor(byPicture("bridge.jpg"));
    EXPECT_EQ(game.findAll(byPicture("amust_error")).size(), 4U) << "the skipped talk's hangar stays closed";
    game.picture("gallery_first_talk");
}

}  // namespace
}  // namespace apsis
