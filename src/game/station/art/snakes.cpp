// The snakes of `PanelArt::initAbstra5`, each with its mirror image.
#include <array>

#include "anim/basic_anims.h"
#include "base/random.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "game/station/art/frame.h"
#include "game/station/panel_art.h"

namespace apsis {
namespace {

constexpr double kStep = 10;
constexpr int kLane = 20;
constexpr int kMaxSnakes = 3;
constexpr double kSpawnTickMs = 500;
constexpr double kMoveTickMs = 50;
constexpr double kTurnPauseMs = 1000;
constexpr double kTrailSeconds = 1.5;
// A snake that crawls up or down turns right again when a draw from 0 to 100 is above this.
constexpr int kStraightenOdds = 60;
constexpr Point kRight = {1, 0};
constexpr std::array<const char*, 4> kTrails = {"bo_slide2", "bo_slide3", "bo_slide4", "bo_slide5"};

class Snakes : public RefCounted {
public:
    explicit Snakes(const ArtFrame& frame)
        : trails_area_(frame.lower), heads_area_(frame.upper), ww_(frame.ww), hh_(frame.hh) {}

    void spawn() {
        if (std::ssize(snakes_) >= kMaxSnakes) return;
        const char* trail = sharedRandom().pick(kTrails);
        // Whole-number division drops the remainder, so the start snaps to a lane and never lies
        // below the area: a draw of 137 gives lane 6 and y = 120.
        const int lane = zunNumberUtil::randomInteger(0, hh_) / kLane;
        const Point start = {0, 1.0 * lane * kLane};
        snakes_.push_back({trail, addMark(*heads_area_, "dot_active", start),
                           addMark(*heads_area_, "dot_active", mirrored(start))});
    }

    void move() {
        // Runs from the last snake to the first, so that erasing one shifts only those already
        // handled.
        for (int i = static_cast<int>(snakes_.size()) - 1; i >= 0; --i) {
            Snake& snake = snakes_[i];
            crawl(snake);
            steer(snake, i);
            if (isInside(snake.head->position())) continue;
            UISprite::unchild(snake.head);
            UISprite::unchild(snake.mirror_head);
            snakes_.erase(snakes_.begin() + i);
        }
    }

private:
    struct Snake {
        const char* trail;
        Ref<UISprite> head;
        Ref<UISprite> mirror_head;
        Point heading = kRight;
    };

    // Turns the point half a circle about the middle of the area and adds one step to the right:
    // in 280 by 180, the start (0, 40) maps to (290, 140). Since crawl marks the head's trail
    // before the move and the mirror's after it, the two trails begin at x = 0 and x = 280.
    Point mirrored(Point point) const { return {ww_ + kStep - point.x, hh_ - point.y}; }
    bool isInside(Point point) const {
        return point.x >= 0 && point.x <= ww_ && point.y >= 0 && point.y <= hh_;
    }

    void crawl(const Snake& snake) const {
        leaveTrail(snake, *snake.head);
        snake.head->moveBy(kStep * snake.heading.x, kStep * snake.heading.y);
        snake.mirror_head->setPosition(mirrored(snake.head->position()));
        leaveTrail(snake, *snake.mirror_head);
    }

    // A head moves every 0.05 seconds and a mark takes 1.5 to fade, so a trail is about 30 marks
    // long.
    void leaveTrail(const Snake& snake, const UISprite& head) const {
        BasicAnims::unchildByAlpha(addMark(*trails_area_, snake.trail, head.position()), kTrailSeconds);
    }

    // No heading points left, so x never falls and a snake leaves by the right, the top or the
    // bottom. A level snake draws -1, 0 or 1, and 0 keeps it level. A new heading counts from the
    // next move on, as crawl has already run.
    static void steer(Snake& snake, int index) {
        if (snake.heading.y != 0) {
            if (zunNumberUtil::randomInteger() > kStraightenOdds) snake.heading = kRight;
        } else if (zunTimeUtil::spanCheckElapsed("slideskdd" + std::to_string(index), kTurnPauseMs)) {
            if (const double dy = zunNumberUtil::randomInteger(-1, 1); dy != 0) snake.heading = {0, dy};
        }
    }

    // The timers that hold the snakes end with these areas, which breaks the cycle.
    const Ref<UISprite> trails_area_;
    const Ref<UISprite> heads_area_;
    const int ww_;
    const int hh_;
    std::vector<Snake> snakes_;
};

}  // namespace

Ref<UISprite> PanelArt::initAbstra5(int ww, int hh) {
    // A negative width or height asks for that side of the top picture. Should the picture be
    // missing, the negative value reaches ArtFrame, which clamps its areas to zero.
    if (const auto top = UISprite::wrapAround(ArtFrame::kTopPicture)) {
        if (ww < 0) ww = top->ww();
        if (hh < 0) hh = top->hh();
    }
    const ArtFrame frame(ww, hh);
    const auto snakes = make<Snakes>(frame);
    frame.upper->startLocalTimer_tf(kSpawnTickMs, [snakes] { snakes->spawn(); });
    frame.upper->startLocalTimer_tf(kMoveTickMs, [snakes] { snakes->move(); });
    return frame.panel;
}

}  // namespace apsis
