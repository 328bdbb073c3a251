// The rules of the colour duel, without sprites or timers. In a turn a side picks a colour: its area takes
// that colour and swallows the neutral cells of it that it touches. The player wins by owning enough cells.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/value.h"
#include "game/minigames/grid_pos.h"

namespace apsis {

struct DuelSettings {
    // Reads a "..._hardness" game parameter, whose `winrate` and `blokerate` are percents of all cells.
    static DuelSettings from(const Value& hardness);

    int colors = 2;
    int dots2blk = 0;             // Blockers to try for.
    std::optional<int> dots2win;  // Without a target the duel never ends.
    // How often, in percent, the AI passes over a better colour. Always, when not given.
    std::optional<double> dumpness;
    int hh = 1;
    std::optional<int> init_p1;  // Random start cells, in place of the side's whole column.
    std::optional<int> init_p2;
    int ww = 1;
};

class FloodDuel {
public:
    enum Side { kNobody, kPlayer, kAi };
    enum class Outcome { kRunning = -1, kLost = 1, kWon = 2 };

    static constexpr int kMostColors = 8;
    static constexpr int kBlocker = kMostColors;  // As a cell's colour.
    static constexpr int kNoColor = -1;

    struct Cell {
        int color = kNoColor;
        Side owner = kNobody;

        bool operator==(const Cell&) const = default;
    };
    using Cells = std::vector<std::vector<Cell>>;  // By row, then by column.

    // A random board.
    explicit FloodDuel(const DuelSettings& settings);
    // A given one, of the settings' size.
    FloodDuel(const DuelSettings& settings, Cells cells);

    // `kNoColor` stands for the owner's start colour, or for a random one in a neutral cell.
    void switchCellColor(Cells& incells, GridPos pos, int color, Side ownership) const;

    // Gives the number of cells captured. A real turn may end the duel, and passes the move in any case.
    int makeATurn(Side owner, int color, bool fake = false);
    int chooseAiColor();
    // A side's panel does not offer the colour that it chose last.
    bool isBarred(Side side, int color) const { return last_selected_colors_[side] == color; }

    int calcOwned(Side owner) const;
    int freeCells() const { return calcOwned(kNobody) - blokes(); }
    int blokes() const;

    const DuelSettings& settings() const { return settings_; }
    const Cell& cell(GridPos pos) const { return cells_[pos.y][pos.x]; }
    Side active_p() const { return active_p_; }
    Outcome win_state() const { return win_state_; }
    bool isOver() const { return win_state_ != Outcome::kRunning; }

private:
    void placeSide(Side side, std::optional<int> count, int column, GridPos from, GridPos to);
    void placeBlockers();
    bool touches(const Cells& cells, GridPos pos, Side owner) const;
    int flood(Cells& cells, Side owner, int color) const;
    void judge();

    DuelSettings settings_;
    Cells cells_;
    Side active_p_ = kPlayer;
    std::array<int, 3> last_selected_colors_ = {kNoColor, kNoColor, kNoColor};
    Outcome win_state_ = Outcome::kRunning;
};

}  // namespace apsis
