/*
 * Builds a duel's board, plays its turns and decides when it ends. A random board is laid in
 * order: neutral cells, the two sides, blockers on what is still neutral, then a first judgement.
 * A real turn floods the board, judges it and hands over the move, while a trial turn floods a
 * copy, which is how the AI weighs its colours. Only the player's cells are measured against the
 * target. Nothing here checks that a side moves in its turn or avoids its barred colour; callers
 * see to that.
 */
#include "game/minigames/duel/flood_duel.h"

#include <algorithm>

#include "core/configs.h"
#include "core/number_util.h"
#include "game/minigames/opening_order.h"

namespace apsis {
namespace {

// With one colour, a side that is barred from it would have no move.
constexpr int kFewestColors = 2;
constexpr int kDebugBlockerPercent = 15;
constexpr int kPathSeed = -1;
constexpr int kKeepRunPercent = 80;
constexpr int kKeepOnTiePercent = 50;

int randomInteger(int min, int max) {
    return zunNumberUtil::randomInteger(min, max);
}

// The argument is the chance of a false result: with 80, only rolls of 81 to 100 pass, about one
// in five.
bool rollsAbove(double percent) {
    return randomInteger(0, 100) > percent;
}

}  // namespace

DuelSettings DuelSettings::from(const Value& hardness) {
    DuelSettings settings = {
        .colors = std::clamp(hardness["colors"].toInt(), kFewestColors, FloodDuel::kMostColors),
        .dots2blk = hardness["dots2blk"].toInt(),
        .dots2win = hardness["dots2win"].optionalInt(),
        .dumpness = hardness["dumpness"].optionalNumber(),
        .hh = std::max(hardness["hh"].toInt(), 1),
        .init_p1 = hardness["init_p1"].optionalInt(),
        .init_p2 = hardness["init_p2"].optionalInt(),
        .ww = std::max(hardness["ww"].toInt(), 1)};
    const auto cellsIn = [&settings](double percent) {
        return toInt(settings.ww * settings.hh * percent / 100);
    };
    // A rate takes precedence over the plain count. On 10 by 6 cells a `winrate` of 55 sets the
    // target to 33.
    if (const auto winrate = hardness["winrate"].optionalNumber()) settings.dots2win = cellsIn(*winrate);
    if (const auto blokerate = hardness["blokerate"].optionalNumber())
        settings.dots2blk = cellsIn(zunConfigs::IS_DEBUG ? kDebugBlockerPercent : *blokerate);
    return settings;
}

FloodDuel::FloodDuel(const DuelSettings& settings)
    : settings_(settings), cells_(settings.hh, std::vector<Cell>(settings.ww)) {
    for (int y = 0; y < settings.hh; ++y) {
        for (int x = 0; x < settings.ww; ++x) switchCellColor(cells_, {x, y}, kNoColor, kNobody);
    }
    const GridPos middle = {settings.ww / 2, settings.hh / 2};
    const GridPos last = {settings.ww - 1, settings.hh - 1};
    // The areas for random starts share the middle cell, {5, 3} on a 10 by 6 board. The AI is
    // placed second and takes it if both draw it.
    placeSide(kPlayer, settings.init_p1, 0, {0, 0}, middle);
    placeSide(kAi, settings.init_p2, last.x, middle, last);
    if (settings.dots2blk > 0) placeBlockers();
    judge();
}

FloodDuel::FloodDuel(const DuelSettings& settings, Cells cells)
    : settings_(settings), cells_(std::move(cells)) {
    judge();
}

// Without a count the side gets its full column. With one, each draw is independent and may
// repeat, so the side can start with fewer cells than asked.
void FloodDuel::placeSide(Side side, std::optional<int> count, int column, GridPos from, GridPos to) {
    for (int i = 0; i < count.value_or(settings_.hh); ++i) {
        const GridPos pos =
            count ? GridPos{randomInteger(from.x, to.x), randomInteger(from.y, to.y)} : GridPos{column, i};
        switchCellColor(cells_, pos, kNoColor, side);
    }
}

// Blockers are runs of a walk over the inner cells, so they form walls and leave the outer ring open.
void FloodDuel::placeBlockers() {
    const GridPos start = {randomInteger(0, settings_.ww - 1), randomInteger(0, settings_.hh - 1)};
    const auto order = OpeningOrder::generateOpenessMap(kPathSeed, settings_.ww - 2, settings_.hh - 2, start);
    const int length = static_cast<int>(order.size());
    // On a tiny board this can be zero or less, and the loop then places nothing.
    const int count = std::min(settings_.dots2blk, length - 2);
    int window = 0;
    for (int i = 0; i < count; ++i) {
        // While the window stays, the next index is the next step of the walk and the wall grows;
        // a new window starts another wall. With 32 steps and 9 blockers the window is at most 22,
        // so the index never passes 30. Runs may overlap, which leaves fewer blockers than
        // planned.
        if (i == 0 || rollsAbove(kKeepRunPercent)) window = randomInteger(0, length - count - 1);
        const GridPos pos = order[window + i].pos + GridPos{1, 1};
        if (cell(pos).owner == kNobody) switchCellColor(cells_, pos, kBlocker, kNobody);
    }
}

void FloodDuel::switchCellColor(Cells& incells, GridPos pos, int color, Side ownership) const {
    // An owner's start colour is its enum value: 1 for the player, 2 for the AI.
    if (color < 0) color = ownership == kNobody ? randomInteger(0, settings_.colors - 1) : ownership;
    incells[pos.y][pos.x] = {color, ownership};
}

int FloodDuel::makeATurn(Side owner, int color, bool fake) {
    if (isOver() || color == kBlocker) return 0;
    // A trial leaves the board, the barred colour, the outcome and the active side untouched.
    if (fake) {
        Cells copy = cells_;
        return flood(copy, owner, color);
    }
    last_selected_colors_[owner] = color;
    const int captured = flood(cells_, owner, color);
    judge();
    active_p_ = active_p_ == kPlayer ? kAi : kPlayer;
    return captured;
}

bool FloodDuel::touches(const Cells& cells, GridPos pos, Side owner) const {
    return std::any_of(dirs4shoot.begin(), dirs4shoot.end(), [&](GridPos step) {
        const GridPos next = pos + step;
        // The bounds come first, as the cell is read only if they hold.
        return next.x >= 0 && next.x < settings_.ww && next.y >= 0 && next.y < settings_.hh &&
               cells[next.y][next.x].owner == owner;
    });
}

int FloodDuel::flood(Cells& cells, Side owner, int color) const {
    int captured = 0;
    // Passes repeat until one captures nothing; starting from -1 ensures at least one, so the area
    // is recoloured even without a gain. Captures spread right and down within a pass but need
    // more passes to go left or up: with the owner at the right of two matching cells, the first
    // pass takes the nearer, the second the other, and the third ends it.
    for (int before = -1; captured != before;) {
        before = captured;
        for (int y = 0; y < settings_.hh; ++y) {
            for (int x = 0; x < settings_.ww; ++x) {
                // Comparing the whole cell keeps out blockers and the other side's cells, which
                // are never captured.
                const bool joins = cells[y][x] == Cell{color, kNobody} && touches(cells, {x, y}, owner);
                if (joins) ++captured;
                if (joins || cells[y][x].owner == owner) switchCellColor(cells, {x, y}, color, owner);
            }
        }
    }
    return captured;
}

int FloodDuel::chooseAiColor() {
    int best = kNoColor;
    int best_count = -1;
    for (int color = 0; color < settings_.colors; ++color) {
        if (isBarred(kAi, color)) continue;
        const int gain = makeATurn(kAi, color, true);
        // Each better colour gets its own roll. For gains of 2, 5 and 3 at a `dumpness` of 30, the
        // 5 is taken on 31 or more; if it is passed over, the 3 still gets a chance against the 2.
        const bool sees_better = gain > best_count && settings_.dumpness && rollsAbove(*settings_.dumpness);
        // The first colour that is not barred is always taken, so with two or more colours there
        // is always an answer.
        if (sees_better || best == kNoColor) {
            best = color;
            best_count = gain;
        } else if (gain == best_count && rollsAbove(kKeepOnTiePercent)) {
            best = color;
        }
    }
    return best;
}

// For kNobody this includes the blockers, which is why freeCells() subtracts them.
int FloodDuel::calcOwned(Side owner) const {
    int count = 0;
    for (const std::vector<Cell>& row : cells_) {
        for (const Cell& each : row) count += each.owner == owner;
    }
    return count;
}

int FloodDuel::blokes() const {
    int count = 0;
    for (const std::vector<Cell>& row : cells_) {
        for (const Cell& each : row) count += each.color == kBlocker;
    }
    return count;
}

void FloodDuel::judge() {
    if (!settings_.dots2win) return;
    const int owned = calcOwned(kPlayer);
    if (owned >= *settings_.dots2win) {
        win_state_ = Outcome::kWon;
    } else if (owned + freeCells() < *settings_.dots2win) {
        win_state_ = Outcome::kLost;
    }
}

}  // namespace apsis
