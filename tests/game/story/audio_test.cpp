/*
 * Plays talks whose phrases start and stop sounds and music, and counts what the audio device is
 * still playing. A short tone is served for every address under one host, so each sound really
 * loads and starts.
 */
#include "game/story/talk_fixture.h"
#include "support/tones.h"

namespace apsis {
namespace {

class TalkSound : public TalkFixture {
protected:
    TalkSound() {
        machine.http().route("http://s/", [tone = tonesMp3({{500, 20}})](const HttpRequest&) {
            return HttpResponse::answer(200, tone);
        });
        index["refs"].set("hum", "http://s/hum.mp3");
        settings.set("choices_sfx", "");
    }

    // Once the clicks and the fades are over.
    int playing() {
        run(4000);
        return machine.audio().playingCount();
    }
};

TEST_F(TalkSound, AnEmptyEntryStopsTheSoundsAndClosingStopsAll) {
    play(
        R"json([{"text": "a", "@sound": "%(hum);http://s/buzz.mp3"}, {"text": "b", "@sound": [[""], ["%(hum)"]]},
        {"text": "c", "music": "%(hum)", "music2": "%(hum)", "music3": "%(hum)"}, {"text": "d", "music2": {"url": ""}},
        {}])json");
    // Phrase a starts two sounds. In b the empty entry stops both before hum starts again, which
    // leaves 1. The three music channels of c make 4, and the empty url in d then silences one of
    // them, leaving 3.
    for (const int sounds : {2, 1, 4}) {
        EXPECT_EQ(playing(), sounds);
        advance();
    }
    EXPECT_EQ(playing(), 3);

    // The tap lands on the corner of the stage that closes the talk.
    close_result = -1;
    tap(Point(1366 - 35, 35));
    EXPECT_EQ(playing(), 0);
}

TEST_F(TalkSound, ASeekStartsFromThePlaceOfThePlayingMusic) {
    play(
        R"json([{"text": "a", "music": "%(hum)"}, {"music": {"url": "http://s/next.mp3", "seek": [2, 5]}}])json");
    run(3000);
    advance();
    // The pair is a factor and an offset applied to the place of the music being replaced: after 3
    // s, 2 * 3 + 5 = 11.
    EXPECT_NEAR(zunHostSpecials::getActiveMusic().seek, 2 * 3 + 5, 0.5);
}

}  // namespace
}  // namespace apsis
