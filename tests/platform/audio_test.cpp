/*
 * Plays generated tones through the headless mixer and measures the samples that come out. The
 * test sound changes pitch halfway, so its pitch tells which half is playing, while peaks show
 * volume and pan. Time is manual: pass() moves it on unheard, and listen() moves it on and returns
 * the stretch it covered.
 */
#include <gmock/gmock.h>

#include "base/clock.h"
#include "base/number.h"
#include "platform/headless/headless_platform.h"
#include "support/tones.h"

namespace apsis {
namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;

// One second: 400 Hz, then 1200 Hz from the middle on.
std::string twoTones(const std::string& lame_options = "") {
    return tonesMp3({{400, 0.5}, {1200, 0.5}}, lame_options);
}

struct Heard {
    // Left and right samples alternate, starting with the left, at 44100 pairs a second.
    std::vector<float> samples;

    double peak(int side = kLeft) const {
        float highest = 0;
        for (std::size_t i = side; i < samples.size(); i += 2)
            highest = std::max(highest, std::abs(samples[i]));
        return highest;
    }

    double hertz() const {
        int rises = 0;
        // Each wave crosses zero upwards once. 300 ms of 1200 Hz give 26460 samples and 360 rises,
        // and 360 * 2 * 44100 / 26460 is 1200 again. An empty recording gives NaN, which no
        // EXPECT_NEAR accepts.
        for (std::size_t i = 2; i < samples.size(); i += 2) rises += samples[i - 2] < 0 && samples[i] >= 0;
        return rises * 2 * 44100.0 / static_cast<double>(samples.size());
    }
};

class Mixing : public testing::Test {
protected:
    void pass(double ms) {
        clock.advance(ms);
        machine.poll();
    }

    Heard listen(double ms) {
        machine.speakers().startRecording();
        // Throws away what was recorded before, so the result holds just the next stretch.
        machine.speakers().takeRecording();
        pass(ms);
        return {machine.speakers().takeRecording()};
    }

    ManualClock clock;
    HeadlessPlatform machine;
    std::shared_ptr<Sound> sound = *machine.audio().load(twoTones());
};

TEST_F(Mixing, SeeksLoopsAndCompletesOnce) {
    int completions = 0;
    // Starting at 700, the first 300 ms reach the end. The second play begins at 0, stands at 400
    // after the next 400 ms and at 990 after 590 more, and is over 20 ms later.
    const auto channel =
        machine.audio().play(sound, {.on_complete = [&] { ++completions; }, .plays = 2, .start_ms = 700});
    EXPECT_NEAR(listen(300).hertz(), 1200, 10);
    EXPECT_NEAR(listen(400).hertz(), 400, 10);
    EXPECT_NEAR(channel->positionMs(), 400, 1);
    pass(590);
    EXPECT_EQ(completions, 0);
    pass(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(listen(100).peak(), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(Mixing, KeepsTimeWhileNobodyListens) {
    const auto channel = machine.audio().play(sound, {.plays = 9999});
    // Sixty whole plays and 600 ms of the next.
    pass(60'600);
    EXPECT_NEAR(channel->positionMs(), 600, 1);
    EXPECT_NEAR(listen(300).hertz(), 1200, 10);
}

TEST_F(Mixing, VolumeAndPanApplyLiveAndPlaybacksAdd) {
    const auto channel = machine.audio().play(sound, {.pan = -1, .volume = 0.5});
    Heard heard = listen(100);
    EXPECT_NEAR(heard.peak(kLeft), 0.5 * kToneAmplitude, 0.01);
    EXPECT_EQ(heard.peak(kRight), 0);

    channel->setPan(0);
    channel->setVolume(0.2);
    pass(100);
    EXPECT_NEAR(listen(100).peak(kRight), 0.2 * kToneAmplitude, 0.01);
    // The first playback has reached 300 ms by now, so the second starts in step with it and their
    // peaks add: 0.2 + 1 = 1.2.
    machine.audio().play(sound, {.start_ms = 300});
    EXPECT_NEAR(listen(100).peak(), 1.2 * kToneAmplitude, 0.02);
}

TEST_F(Mixing, StoppingFreesTheChannelWithoutACompletion) {
    const auto first = machine.audio().play(sound, {.on_complete = [] { ADD_FAILURE(); }});
    for (int i = 1; i < Audio::kMaxChannels; ++i) ASSERT_TRUE(machine.audio().play(sound, {}));
    EXPECT_FALSE(machine.audio().play(sound, {}));
    first->stop();
    EXPECT_TRUE(machine.audio().play(sound, {.start_ms = kNaN, .volume = kNaN}));
    EXPECT_EQ(listen(2000).peak(), 1) << "the sum is clipped";
}

TEST_F(Mixing, OtherSampleRatesKeepTheirPitchAndLength) {
    for (const int rate : {22050, 32000, 48000}) {
        const auto other = machine.audio().load(twoTones(fmt::format("--resample {}", rate / 1000.0)));
        ASSERT_TRUE(other) << rate << ": " << other.error();
        EXPECT_NEAR((*other)->lengthMs(), 1000, 2) << rate;
        machine.audio().play(*other, {.start_ms = 600});
        EXPECT_NEAR(listen(400).hertz(), 1200, 10) << rate;
        // Runs past the end, as the length may be off by 2 ms, so that this sound is not still
        // playing under the next.
        pass(10);
    }
}

TEST_F(Mixing, ReadsBothKindsOfTags) {
    for (const char* kind : {"--id3v1-only", "--id3v2-only"}) {
        const auto tagged = machine.audio().load(twoTones(fmt::format("{} --tt Orbit --ta Apsis", kind)));
        EXPECT_EQ((*tagged)->tags().song_name, "Orbit") << kind;
        EXPECT_EQ((*tagged)->tags().artist, "Apsis") << kind;
    }
}

TEST_F(Mixing, BadDataIsAFailedLoad) {
    const std::string whole = twoTones();
    std::string noise;
    for (std::size_t i = 0; i < 5000; ++i)
        noise += static_cast<char>(std::hash<std::string>{}(std::to_string(i)));
    // Half an MP3 must fail rather than load as a shorter sound, and so must a whole one with 40
    // MiB of zero bytes behind it.
    for (const std::string& data :
         {std::string(), std::string("<html>404</html>"), noise, whole.substr(0, 100),
          whole.substr(0, whole.size() / 2), whole + std::string(40 << 20, '\0')}) {
        EXPECT_FALSE(machine.audio().load(data)) << data.size() << " bytes";
    }
}

}  // namespace
}  // namespace apsis
