// The part of `zunHostSpecials` that measures the frame rate.
#include <algorithm>
#include <vector>

#include "assets/asset_cache.h"
#include "audio/host_specials.h"
#include "base/clock.h"
#include "base/number.h"
#include "core/mixins.h"
#include "scene/image.h"
#include "scene/scene.h"

namespace apsis {
namespace {

constexpr double kFullScore = 100;

// start() leaves a reference to the check in its own frame listener, which keeps it alive once
// runPCSpeedCheck() has returned. The first frame that is not paused adds the copies and sets the
// deadline, those before the deadline move the copies and are counted, and the first one at or
// past it ends the check.
class SpeedCheck : public RefCounted {
public:
    SpeedCheck(Node& stage, double duration_ms, std::string picture, int copies,
               std::function<void(double)> onDone)
        : stage_(&stage),
          duration_ms_(duration_ms),
          picture_(std::move(picture)),
          wanted_copies_(copies),
          on_done_(std::move(onDone)) {}

    void start() {
        listener_ = scene().frame.connect([self = Ref<SpeedCheck>(this)](double) { self->onFrame(); });
    }

private:
    // Frames are timed by the clock: the scene's ticks have a fixed length, however long they take.
    void onFrame() {
        const std::int64_t now = currentClock().tickMs();
        // Renewed on paused frames too, so the first frame after a pause is timed from the last
        // paused one and the pause stays out of the total.
        const std::int64_t previous = std::exchange(previous_frame_ms_, now);
        const Ref<Node> stage = stage_.lock();
        // With the stage gone the check ends without a score, and on_done_ is not called.
        if (!stage) return scene().frame.disconnect(listener_);
        if (zunHostSpecials::isHostPaused()) return;

        if (frames_ == 0) {
            end_ms_ = now + toInt64(duration_ms_);
            addCopies(*stage);
            // Adding the copies is timed as a frame of its own. The next frame is measured from
            // this second reading, so that the work is not counted twice.
            previous_frame_ms_ = currentClock().tickMs();
            count(previous_frame_ms_ - now);
        } else if (now < end_ms_) {
            spreadCopies();
            count(now - previous);
        } else {
            finish();
        }
    }

    void count(std::int64_t frame_ms) {
        ++frames_;
        total_ms_ += frame_ms;
    }

    void addCopies(Node& stage) {
        const Ref<Texture> texture = AssetCache::requireTexture(picture_);
        if (!texture) return;
        const Point centre = stage.globalToLocal(scene().stage().area().center());
        for (int i = 0; i < wanted_copies_; ++i) {
            const Ref<Image> copy = copies_.emplace_back(make<Image>(texture));
            copy->setPosition(centre - copy->size() / 2);
            stage.addChild(copy);
        }
    }

    void spreadCopies() const {
        int index = 0;
        for (const Ref<Image>& copy : copies_) {
            // One unit per frame, each copy in its own direction: with 4 wanted copies they leave
            // at 0, 90, 180 and 270 degrees.
            copy->setPosition(copy->position() + Point::polar(1, 2 * kPi * index++ / wanted_copies_));
        }
    }

    void finish() {
        scene().frame.disconnect(listener_);
        for (const Ref<Image>& copy : copies_) {
            copy->removeFromParent();
            copy->dispose();
        }
        const double total_sec = static_cast<double>(total_ms_) / kMsPerSecond;
        const double fps = total_sec > 0 ? frames_ / total_sec : kInfinity;
        zunMixins::LOG("runPCSpeedCheck: fps=" + numberToText(fps) + ", frameCount=" + numberToText(frames_) +
                       ", totalTime=" + numberToText(total_sec));
        // 60 frames a second earn the full score and more earn nothing extra: 45 give 75. A total
        // of 0 ms counts as infinitely fast and gives 100.
        if (on_done_) on_done_(std::min(kFullScore * fps / kTicksPerSecond, kFullScore));
    }

    Weak<Node> stage_;
    double duration_ms_;
    std::string picture_;
    int wanted_copies_;
    std::function<void(double)> on_done_;

    ListenerId listener_ = 0;
    std::vector<Ref<Image>> copies_;
    std::int64_t previous_frame_ms_ = 0;
    std::int64_t end_ms_ = 0;
    std::int64_t total_ms_ = 0;
    int frames_ = 0;
};

}  // namespace

void zunHostSpecials::runPCSpeedCheck(Node& stg, double time_ms, std::string refpic, int refpic_nums,
                                      std::function<void(double)> onDone) {
    make<SpeedCheck>(stg, time_ms, std::move(refpic), refpic_nums, std::move(onDone))->start();
}

}  // namespace apsis
