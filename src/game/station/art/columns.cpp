// The columns of `PanelArt::initAbstra7`, which a sweep redraws to the height of a wave.
#include <cmath>
#include <memory>

#include "anim/basic_anims.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "game/station/art/frame.h"
#include "game/station/panel_art.h"

namespace apsis {
namespace {

constexpr int kCell = 7;
constexpr double kCellScale = 0.7;
constexpr double kFadeStep = 0.15;
constexpr double kTickMs = 70;

// A sine under a cosine, of random frequencies and phases.
class Beat {
public:
    Beat(double sine_rate, double cosine_rate)
        : sine_(sine_rate * zunNumberUtil::randomFloat(0.1, 0.2)),
          sine_phase_(zunNumberUtil::randomFloat(0, 3)),
          cosine_(cosine_rate * zunNumberUtil::randomFloat(0.1, 0.2)),
          cosine_phase_(zunNumberUtil::randomFloat(0, 3)) {}

    // Stays between -1 and 1, being a sine times a cosine; heightInCells counts on that range.
    double at(double t) const {
        return std::sin(sine_ * t + sine_phase_) * std::cos(cosine_ * t + cosine_phase_);
    }

private:
    double sine_, sine_phase_, cosine_, cosine_phase_;
};

class Columns {
public:
    Columns(int ww, int hh, bool alternating)
        : hh_(hh),
          last_column_(ww / kCell),
          last_row_(hh / kCell + 1),
          alternating_(alternating),
          cells_(last_column_ + 1, Column(last_row_ + 1)) {}

    void drawNextColumn(UISprite& area) {
        const int x = backwards_ ? last_column_ - step_ : step_;
        // Fading comes before filling, so that the cells drawn now are not dimmed. A cell loses
        // 0.15 at each visit until it is at 0.15 or less: from 1 it gets down to 0.1 in six visits
        // and stays there until it is replaced.
        for (const Ref<UISprite>& cell : cells_[x]) {
            if (cell && cell->alpha() > kFadeStep) cell->setAlpha(cell->alpha() - kFadeStep);
        }
        const double height = heightInCells();
        for (int j = 0; j <= height; ++j) fill(area, x, alternating_ && backwards_ ? j : last_row_ - j);

        if (++step_ <= last_column_) return;
        step_ = 0;
        backwards_ = !backwards_;
    }

private:
    using Column = std::vector<Ref<UISprite>>;

    // The two beats add up to at most 2 either way, so half of that is a share of the height from
    // 0 to 1. With hh_ at 100 the result is 14.3 at most, and the filling ends at j = 14, inside
    // the 16 cells of a column.
    double heightInCells() const {
        const double t = static_cast<double>(zunTimeUtil::getTickMs()) * 0.02;
        return hh_ * std::abs(fast_.at(t) + slow_.at(t)) / 2 / kCell;
    }

    void fill(UISprite& area, int x, int y) {
        Ref<UISprite>& cell = cells_[x][y];
        UISprite::unchild(cell);
        cell = addMark(area, backwards_ ? "bo_slide3" : "bo_slide1", {1.0 * kCell * x, 1.0 * kCell * y});
        cell->setScale(kCellScale);
        BasicAnims::showByAlpha(cell, 0.1);
    }

    const int hh_;
    const int last_column_;
    const int last_row_;
    const bool alternating_;
    const Beat fast_{0.7, 0.6};
    const Beat slow_{0.1, 0.1};
    // Sized from last_column_ and last_row_, which must stay declared above it, since members are
    // initialised in the order of declaration.
    std::vector<Column> cells_;
    int step_ = 0;
    bool backwards_ = false;
};

}  // namespace

Ref<UISprite> PanelArt::initAbstra7(int ww, int hh, int modd) {
    const ArtFrame frame(ww, hh);
    // The timer's callback owns the columns, which get the area as an argument and do not hold it,
    // so no cycle of references arises.
    const auto columns = std::make_shared<Columns>(frame.ww, frame.hh, modd != 0);
    frame.lower->startLocalTimer_tf(
        kTickMs, whileAlive(frame.lower, [columns](UISprite& area) { columns->drawNextColumn(area); }));
    return frame.panel;
}

}  // namespace apsis
