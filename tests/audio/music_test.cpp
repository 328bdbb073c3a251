/*
 * Music, voice-overs and single streams are started through zunHostSpecials and zunSoundMusic, and
 * the tones in the mixed output tell which track is playing and how loud. soundToggle takes a
 * volume state, where 0 keeps the current one, then a descriptor and a channel. Every listen or
 * hear plays on for 100 ms, so it counts in the timings that the tests rely on.
 */
#include "audio/audio_fixture.h"
#include "audio/sound_music.h"
#include "core/constants.h"
#include "core/settings.h"

namespace apsis {
namespace {

using testing::AllOf;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Gt;
using testing::Lt;
using testing::StartsWith;
using Options = zunHostSpecials;

class Music : public AudioFixture {
protected:
    Music() {
        serve("/low.mp3", tonesMp3({{kLow, 10}}));
        serve("/high.mp3", tonesMp3({{kHigh, 10}}));
        // Two tones in one file make the position audible: low in the first three seconds, high in
        // the last three.
        serve("/low_then_high.mp3", tonesMp3({{kLow, 3}, {kHigh, 3}}));
        serve("/voice.mp3", tonesMp3({{kVoice, 1}}));
        Options::initHost();
    }

    void finishCrossFade() { run(1500); }
    // A stop fades more slowly than a cross-fade, so it needs a longer wait before counting the
    // sounds that play.
    void finishStop() { run(4200); }
};

TEST_F(Music, TheSameTrackOnlyChangesItsVolumeAndAnotherCrossFades) {
    Options::soundToggle(4, {.url = "/low.mp3"});
    finishCrossFade();
    EXPECT_THAT(hear(kLow), IsAbout(1));

    // Without a descriptor only the volume changes. The single request below shows that the track
    // was not loaded again.
    Options::soundToggle(2);
    EXPECT_THAT(hear(kLow), IsAbout(0.4));
    EXPECT_EQ(Options::enableSfxM(), 2);
    EXPECT_EQ(requests.size(), 1u);

    Options::soundToggle(4);
    Options::soundToggle(0, {.url = "/high.mp3"});
    // Listening from 450 to 550 ms falls near the middle of the cross-fade, when both tones are at
    // about half volume.
    run(450);
    listen();
    EXPECT_THAT(heard(kLow), AllOf(Gt(0.3), Lt(0.7)));
    EXPECT_THAT(heard(kHigh), AllOf(Gt(0.3), Lt(0.7)));
    finishCrossFade();
    EXPECT_THAT(hear(kHigh), IsAbout(1));
    // The old track must have ended, not merely become silent.
    EXPECT_EQ(machine.audio().playingCount(), 1);
}

TEST_F(Music, ASoughtTrackPlaysToItsEndAndThenLoopsFromTheStart) {
    // From 4 s, the 1.5 s wait leads to 5.5 s, still in the high tone. After another 1.1 s the
    // position would be 6.6 s, which wraps to 0.6 s in the low tone. A loop back to the sought 4 s
    // would sound high again.
    Options::soundToggle(4, {.seek = 4, .url = "/low_then_high.mp3"});
    finishCrossFade();
    EXPECT_THAT(hear(kHigh), IsAbout(1));
    run(1000);
    EXPECT_THAT(hear(kLow), IsAbout(1));
}

TEST_F(Music, ARelativeSeekFollowsThePlayingTrack) {
    Options::soundToggle(4, {.url = "/low.mp3"});
    run(2000);
    // The pair is a factor and an offset for the position of the playing track: 2 s × 4 + 1.5 =
    // 9.5 s. In a track of 6 s that lies at 3.5 s, and at 5 s after the cross-fade, so the high
    // tone is heard. A start from zero would give the low one.
    Options::soundToggle(0, {.relativeSeek = {{4, 1.5}}, .url = "/low_then_high.mp3"});
    EXPECT_NEAR(Options::getActiveMusic().seek, 9.5, 0.3);
    finishCrossFade();
    EXPECT_THAT(hear(kHigh), IsAbout(1));
}

TEST_F(Music, AnEmptyDescriptorStopsTheChannelAndTheVoiceButKeepsTheTrack) {
    Options::soundToggle(0, {.url = "/low.mp3"}, 1);
    finishCrossFade();
    Options::soundVoiceover({.url = "/voice.mp3"});
    run(200);
    EXPECT_THAT(hear(kVoice), IsAbout(0.7));

    // The voice is cut at once, while the channel fades: some 1.6 s later its tone is still
    // between 0.2 and 0.5, down from 0.7. Afterwards getActiveMusic still returns the stopped
    // track.
    Options::soundToggle(0, {}, 1);
    EXPECT_THAT(hear(kVoice), IsAbout(0));
    run(1500);
    EXPECT_THAT(hear(kLow), AllOf(Gt(0.2), Lt(0.5)));
    finishStop();
    EXPECT_EQ(machine.audio().playingCount(), 0);
    EXPECT_EQ(Options::getActiveMusic(1).url, url("/low.mp3"));
}

TEST_F(Music, AFinishedVoiceOverPlaysAgainOnlyAfterAStop) {
    Options::soundVoiceover({.url = "/voice.mp3"});
    run(1500);
    // The voice lasts 1 s and has ended by now, but asking for the same one again does not restart
    // it. Only the call without a descriptor below makes it playable again.
    Options::soundVoiceover({.url = "/voice.mp3"});
    run(200);
    EXPECT_THAT(hear(kVoice), IsAbout(0));

    Options::soundVoiceover();
    Options::soundVoiceover({.url = "/voice.mp3"});
    run(200);
    EXPECT_THAT(hear(kVoice), IsAbout(0.7));
}

TEST_F(Music, DeactivationMutesThePlayingChannelsUntilActivation) {
    Options::soundToggle(0, {.url = "/low.mp3"}, 0);
    Options::soundToggle(0, {.url = "/high.mp3"}, 2);
    Options::soundToggle(0, {.url = "/voice.mp3"}, 3);
    // Channel 3 is stopped before the deactivation, so the activation must not revive it: two
    // sounds play afterwards, not three.
    Options::soundToggle(0, {}, 3);
    finishCrossFade();

    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_APP_DEACTIVATE);
    // A repeated deactivation must not spoil what the activation restores, and neither of them
    // changes the stored option.
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_APP_DEACTIVATE);
    finishStop();
    EXPECT_EQ(machine.audio().playingCount(), 0);
    EXPECT_EQ(Options::enableSfxM(), 3);

    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_APP_ACTIVATE);
    finishCrossFade();
    listen();
    EXPECT_THAT(heard(kLow), IsAbout(0.7));
    EXPECT_THAT(heard(kHigh), IsAbout(0.7));
    EXPECT_EQ(machine.audio().playingCount(), 2);

    // With IS_DEBUG set, deactivation leaves the music playing.
    zunConfigs::IS_DEBUG = 1;
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_APP_DEACTIVATE);
    finishStop();
    EXPECT_EQ(machine.audio().playingCount(), 2);
}

TEST_F(Music, TracksOfTheExternalServiceGoToThePage) {
    Options::soundToggle(0, {.url = "/low.mp3"});
    EXPECT_TRUE(host.actions.empty());

    settings().external_music_domain = "radio.test";
    Options::soundToggle(0, {.track = 2, .url = "https://radio.test/set"});
    finishCrossFade();
    EXPECT_EQ(machine.audio().playingCount(), 0);
    // Going back to a local track sends the page an empty url, while the first local track, played
    // before any external one, sent nothing.
    Options::soundToggle(0, {.url = "/low.mp3"});

    ASSERT_EQ(host.actions.size(), 2u);
    EXPECT_EQ(host.actions[0].name, "EXTERNAL_PLAYER");
    EXPECT_EQ(toJson(host.actions[0].params),
              R"({"url":"https://radio.test/set","type":"soundcloud","track":2})");
    EXPECT_EQ(toJson(host.actions[1].params), R"({"url":"","type":"soundcloud"})");
}

TEST_F(Music, APausedSoundGoesOnWhereItWas) {
    const auto sound = make<zunSoundMusic>();
    sound->loadStream(url("/low_then_high.mp3")).play();
    run(3000);
    // The sound pauses at about 3.06 s, just inside the high tone. A restart from zero would be
    // heard as the low tone.
    sound->playFadeOut(0.06, true);
    run(1000);
    EXPECT_FALSE(sound->playing());
    sound->playFadeIn(0);
    run(100);
    EXPECT_THAT(hear(kHigh), IsAbout(1));

    // Pauses are counted, so one play after two of them does not resume the sound.
    sound->pause();
    sound->pause();
    sound->play();
    EXPECT_FALSE(sound->playing());
}

TEST_F(Music, BeatsComeAheadOfTheirOnsetsInEveryLoop) {
    const Value onsets = Value::list();
    for (const double time : {0.5, 1.0, 1.5, 2.0})
        onsets.push(Value::record({{"time", Value::record({{"value", time}})}}));
    serve("/beats.json",
          toJson(Value::record({{"unknown", Value::list({Value::record({{"data", onsets}})})}})));
    std::vector<double> beats;
    zunMixins::GLOBAL_SUBSCRIBE(IConstants::EVNT_MUSIC_BEAT, [&](std::string_view, const Value&) {
        beats.push_back(static_cast<double>(clock.tickMs()) / kMsPerSecond);
    });
    const MusicDescriptor track{
        .beat_prediction_sec = 0.2, .beat_url = "/beats.json", .url = "/low_then_high.mp3"};

    // A restart within the frame must not leave two trackers.
    Options::soundToggle(0, track);
    Options::soundToggle(0, {});
    Options::soundToggle(0, track);
    run(9000);
    // Accepts a beat from 0.02 s before to 0.12 s after the given time.
    const auto at = [](double seconds) { return DoubleNear(seconds + 0.05, 0.07); };
    // Onsets 1.0 and 1.5 are announced 0.2 s ahead, at 0.8 and 1.3, and again 6 s later in the
    // second loop. The first and last onsets, 0.5 and 2.0, give no beat.
    EXPECT_THAT(beats, ElementsAre(at(0.8), at(1.3), at(6.8), at(7.3)));

    Options::soundToggle(0, {});
    finishStop();
    // A stopped track must leave no timer of its beat tracker behind.
    EXPECT_TRUE(zunFunctor::timeouts_queue().empty());
}

TEST_F(Music, BadOnsetFilesWarnAndMobileAsksForNone) {
    serve("/empty.json", R"({"unknown": []})");
    Options::soundToggle(0, {.beat_url = "/empty.json", .url = "/low.mp3"});
    run(100);
    Options::soundToggle(0, {.beat_url = "/absent.json", .url = "/high.mp3"});
    run(100);
    // On mobile the onset file is not asked for, so the absent one adds no third warning.
    zunConfigs::IS_MOBILE = 1;
    Options::soundToggle(0, {.beat_url = "/absent.json", .url = "/low.mp3"});
    run(100);
    EXPECT_THAT(warnings, ElementsAre("zunSoundManager: BEAT fail: empty data",
                                      StartsWith("zunSoundManager: BEAT fail:")));
}

}  // namespace
}  // namespace apsis
