/*
 * Short effects are played through zunSoundEffect, both embedded ones by name and streams by url,
 * then judged by the tone heard and the number of sounds playing. Streams are served with a delay
 * where a test needs to act before the data arrives.
 */
#include "audio/sound_effect.h"

#include "audio/audio_fixture.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Effects : public AudioFixture {
protected:
    Effects() { embed({{"sfx_beep.mp3", tonesMp3({{kLow, 0.4}})}}); }
};

TEST_F(Effects, PlayAtTheVolumeOfTheOption) {
    // State 9 plays like 4. State -1 silences ordinary effects but lets important ones through at
    // 0.4, whereas state 1 silences even those.
    const struct {
        int state;
        bool important;
        double volume;
    } cases[] = {{1, true, 0},  {2, false, 0.4}, {3, false, 0.7}, {4, false, 1},
                 {9, false, 1}, {-1, false, 0},  {-1, true, 0.4}};
    for (const auto& c : cases) {
        host.hostSetPersistentValue("effects", "sfxe", c.state);
        zunSoundEffect::soundPlay("sfx_beep", 10, {.important = c.important});
        run(100);
        EXPECT_THAT(hear(kLow), IsAbout(c.volume)) << c.state;
        // Lets the 0.4 s beep run out, so that it does not add to the next case.
        run(500);
    }
}

// Plays are tried at 0, 6 and 12 ms with a gap of 10. The one at 6 is refused and does not restart
// the gap, or the one at 12 would be refused too. A gap of 0 allows two plays at the same moment.
TEST_F(Effects, TheGapCountsFromTheLastAcceptedPlay) {
    const auto playAfter = [this](double ms, double gap) {
        clock.advance(ms);
        zunSoundEffect::soundPlay("sfx_beep", gap);
        return machine.audio().playingCount();
    };
    EXPECT_EQ(playAfter(0, 10), 1);
    EXPECT_EQ(playAfter(6, 10), 1);
    EXPECT_EQ(playAfter(6, 10), 2);
    EXPECT_EQ(playAfter(0, 0), 3);
}

TEST_F(Effects, MissingSoundsWarnAndStaySilent) {
    std::vector<std::string> errors;
    zunSoundEffect::soundPlay("sfx_absent");
    zunSoundEffect::soundPlayUrl("/absent.mp3", 0,
                                 [&errors](const std::string& error) { errors.push_back(error); });
    run(100);
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("sfx_absent"), HasSubstr("absent.mp3")));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("404")));
    EXPECT_EQ(machine.audio().playingCount(), 0);
}

TEST_F(Effects, AStreamIsHeardWhenItArrivesAlthoughNobodyHoldsIt) {
    serve("/door.mp3", tonesMp3({{kHigh, 1}}), 500);
    // The returned reference is dropped at once, so something else must keep the stream alive for
    // the 500 ms until it arrives.
    zunSoundEffect::soundPlayUrl("/door.mp3");
    EXPECT_THAT(hear(kHigh), IsAbout(0));
    run(600);
    EXPECT_THAT(hear(kHigh), IsAbout(0.7));
}

TEST_F(Effects, AStreamThatIsStoppedOnItsWayIsNeverHeard) {
    serve("/door.mp3", tonesMp3({{kHigh, 1}}), 500);
    zunSoundEffect::soundPlayUrl("/door.mp3")->stop();
    run(700);
    EXPECT_EQ(machine.audio().playingCount(), 0);
}

TEST_F(Effects, APoolTakesTurnsAndSharesOneDownload) {
    serve("/type.mp3", tonesMp3({{kHigh, 0.5}}));
    std::vector<Ref<zunSoundMusic>> played;
    for (int i = 0; i < 4; ++i) {
        played.push_back(zunSoundEffect::soundPlayUrl("/type.mp3", 3));
        run(50);
    }
    // With a pool of 3 the fourth call gets the first player again, so three sounds play, not
    // four.
    EXPECT_EQ(played[3], played[0]);
    EXPECT_EQ(machine.audio().playingCount(), 3);
    EXPECT_EQ(requests.size(), 1u);

    run(1000);
    EXPECT_FALSE(played[1]->active());
    // A pooled player that has run to its end can be played anew.
    EXPECT_TRUE(zunSoundEffect::soundPlayUrl("/type.mp3", 3)->playing());
}

}  // namespace
}  // namespace apsis
