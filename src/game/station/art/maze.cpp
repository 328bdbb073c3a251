// The ever-changing maze of `PanelArt::initAbstra6`, and the dots that wander through it.
#include <algorithm>
#include <array>

#include "anim/basic_anims.h"
#include "core/array_util.h"
#include "core/number_util.h"
#include "game/station/art/frame.h"
#include "game/station/panel_art.h"

namespace apsis {
namespace {

constexpr int kCell = 10;
constexpr int kAnchorsPerTick = 10;
constexpr double kBuildTickMs = 20;
constexpr double kLifeTickMs = 100;
constexpr double kDoorSeconds = 0.2;
constexpr double kStepSeconds = 0.09;
constexpr char kWallPicture[] = "bo_slide1";
// A tick swings doors, and a dot turns without a wall ahead, when a draw from 0 to 100 passes these.
constexpr int kSwingOdds = 80;
constexpr int kTurnOdds = 90;

struct Cell {
    int x = 0;
    int y = 0;

    Cell operator+(Cell step) const { return {x + step.x, y + step.y}; }
    Point centre() const { return {kCell * (x + 0.5), 1.0 * kCell * y}; }
};

constexpr Cell kRight = {1, 0};
constexpr Cell kDown = {0, 1};
constexpr std::array<Cell, 4> kHeadings = {kRight, Cell{-1, 0}, kDown, Cell{0, -1}};

// Every other cell of every other row is a pillar with two doors, of which one is open at any time.
class Maze : public RefCounted {
public:
    // All cells start as walls, so no dot can enter a part that is not built yet. The shuffle lets
    // the pillars rise all over the area rather than row by row.
    explicit Maze(const ArtFrame& frame)
        : walls_area_(frame.lower),
          dots_area_(frame.upper),
          columns_(frame.ww / kCell),
          rows_(frame.hh / kCell),
          walls_(columns_ * rows_, true) {
        for (int y = 0; y < rows_; y += 2) {
            for (int x = 0; x < columns_; x += 2) anchors_.push_back({{x, y}, {}});
        }
        sharedRandom().shuffle(anchors_);
    }

    // True when the maze is complete.
    bool build() {
        // Goes on from where the last call stopped: 200 by 100 pixels make 20 by 10 cells and 50
        // pillars, which take five calls.
        const std::size_t end = std::min(built_ + kAnchorsPerTick, anchors_.size());
        for (; built_ < end; ++built_) place(anchors_[built_]);
        return built_ == anchors_.size();
    }

    // Has a timer of its own that does not wait for the building to end, so the steps here must
    // cope with doors that do not exist yet. Dots are never removed: their number climbs by at
    // most one a call up to dot_limit_.
    void live() {
        if (zunNumberUtil::randomInteger() > kSwingOdds) swingSomeDoors();
        if (std::ssize(dots_) < dot_limit_) tryNewDot();
        for (Dot& dot : dots_) wander(dot);
    }

private:
    static constexpr std::array<Cell, 2> kDoors = {kRight, kDown};

    struct Anchor {
        Cell cell;
        std::array<Ref<UISprite>, kDoors.size()> doors;  // None until it is built.
    };

    struct Dot {
        Ref<UISprite> sprite;
        Cell cell;
        Cell heading;
    };

    bool exists(Cell cell) const { return cell.x >= 0 && cell.x < columns_ && cell.y >= 0 && cell.y < rows_; }
    bool isPassage(Cell cell) const { return exists(cell) && !walls_[cell.y * columns_ + cell.x]; }
    // A door can fall outside the grid when the number of columns or rows is odd. With 5 columns
    // the pillar at x = 4 has its right door at x = 5, and without the test that write would hit
    // the first cell of the next row.
    void setWall(Cell cell, bool wall) {
        if (exists(cell)) walls_[cell.y * columns_ + cell.x] = wall;
    }

    // Settles a block of two by two cells: the pillar stays a wall, the cell diagonal to it opens
    // for good, and so does one of the two doors until the next swing. For the pillar {2, 4} that
    // frees {3, 5} and either {3, 4} or {2, 5}.
    void place(Anchor& anchor) {
        addMark(*walls_area_, kWallPicture, anchor.cell.centre());
        setWall(anchor.cell + kRight + kDown, false);
        const int open = zunNumberUtil::randomInteger(0, 1);
        for (int i = 0; i < std::ssize(kDoors); ++i) {
            anchor.doors[i] = addMark(*walls_area_, kWallPicture, (anchor.cell + kDoors[i]).centre());
            anchor.doors[i]->setAlpha(i == open ? 0 : 1);
            setWall(anchor.cell + kDoors[i], i != open);
        }
    }

    void swingSomeDoors() {
        const int total = static_cast<int>(anchors_.size());
        auto chosen = zunArrayUtil::getRandomized(anchors_);
        zunArrayUtil::trimArrayRight(chosen, zunNumberUtil::randomInteger(1, std::max(total / 5, 1)));
        // A null door belongs to a pillar that is not built yet, and an alpha from 0.1 to 0.9
        // means that a swing is still under way. Either one rules the pillar out this time.
        const auto at_rest = [](const Ref<UISprite>& door) {
            return door && (door->alpha() < 0.1 || door->alpha() > 0.9);
        };
        for (const Anchor& anchor : chosen) {
            if (std::all_of(anchor.doors.begin(), anchor.doors.end(), at_rest)) swing(anchor);
        }
    }

    void swing(const Anchor& anchor) {
        const int open = zunNumberUtil::randomInteger(0, 1);
        for (int i = 0; i < std::ssize(kDoors); ++i) {
            const double alpha = i == open ? 0 : 1;
            // The wall changes at once, while the picture takes 0.2 seconds. A dot caught in a
            // closing door can still leave, because wander tests only the cell ahead.
            setWall(anchor.cell + kDoors[i], i != open);
            BasicAnims::removeAnims(anchor.doors[i]);
            BasicAnims::showByAlpha(anchor.doors[i], kDoorSeconds, {.alpha = alpha, .alpha_from = 1 - alpha});
        }
    }

    void tryNewDot() {
        const Cell cell = {zunNumberUtil::randomInteger(0, columns_ - 1),
                           zunNumberUtil::randomInteger(0, rows_ - 1)};
        if (!isPassage(cell)) return;
        dots_.push_back(
            {addMark(*dots_area_, "dot_active", cell.centre()), cell, sharedRandom().pick(kHeadings)});
    }

    void wander(Dot& dot) const {
        const Cell next = dot.cell + dot.heading;
        // A turn uses up the call without a step. The new heading may be the old one or face a
        // wall, and then a later call draws again.
        if (!isPassage(next) || zunNumberUtil::randomInteger() >= kTurnOdds) {
            dot.heading = sharedRandom().pick(kHeadings);
            return;
        }
        dot.cell = next;
        // The dot's cell is already the new one. The sprite catches up in 0.09 seconds, just under
        // the 0.1 between ticks, so that one step can end before the next begins.
        zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG, true)
            ->addTrack(PROPERTY_X, {{kStepSeconds, next.centre().x}})
            .addTrack(PROPERTY_Y, {{kStepSeconds, next.centre().y}})
            .playOn(dot.sprite, true);
    }

    // The timers that hold the maze end with these areas, which breaks the cycle.
    const Ref<UISprite> walls_area_;
    const Ref<UISprite> dots_area_;
    const int columns_;
    const int rows_;
    const int dot_limit_ = zunNumberUtil::randomInteger(3, 6);
    std::vector<bool> walls_;
    std::vector<Anchor> anchors_;
    std::size_t built_ = 0;
    std::vector<Dot> dots_;
};

}  // namespace

Ref<UISprite> PanelArt::initAbstra6(int ww, int hh) {
    const ArtFrame frame(ww, hh);
    const auto maze = make<Maze>(frame);
    frame.lower->startLocalTimer_tf(kBuildTickMs, [maze] { return maze->build(); });
    frame.lower->startLocalTimer_tf(kLifeTickMs, [maze] { maze->live(); });
    return frame.panel;
}

}  // namespace apsis
