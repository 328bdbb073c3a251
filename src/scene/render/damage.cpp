#include "scene/render/damage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>

namespace apsis {
namespace {

// Past this many quads that differ, the shortest edit costs more to find than it saves.
constexpr int kMostEdits = 160;
// As many areas as the comparison keeps apart, when each is drawn apart, before it merges the two that grow
// least by it: few enough to compare each with each.
constexpr int kMostFoundAreas = 32;
// What a draw call costs, in pixels drawn: each area drawn apart draws again every batch that reaches into
// it.
constexpr double kPixelsPerDraw = 4096;

// Of the pieces that a changed quad's area is cut into around the covers drawn after it; past these, the
// pieces stay as they are, which only draws a little more.
constexpr std::size_t kMostPieces = 8;

// The bands of `piece` around the part of it that `hidden` holds: above and below it, and beside it.
void cutAround(const Rect& piece, const Rect& hidden, std::vector<Rect>& into) {
    const Rect bands[] = {Rect::fromEdges(piece.left(), piece.top(), piece.right(), hidden.top()),
                          Rect::fromEdges(piece.left(), hidden.bottom(), piece.right(), piece.bottom()),
                          Rect::fromEdges(piece.left(), hidden.top(), hidden.left(), hidden.bottom()),
                          Rect::fromEdges(hidden.right(), hidden.top(), piece.right(), hidden.bottom())};
    for (const Rect& band : bands) {
        if (!band.empty()) into.push_back(band);
    }
}

double pixelsIn(const Rect& area) {
    return area.width * area.height;
}

double growthOf(const Rect& first, const Rect& second) {
    return pixelsIn(first.united(second)) - pixelsIn(first) - pixelsIn(second);
}

// Whether the box around two areas has few pixels that neither holds: few for the box, or fewer than one
// more area would cost, as where a small quad moved along a diagonal.
bool drawsHardlyMore(const Rect& first, const Rect& second) {
    // Of the box's pixels.
    constexpr double kMostWasted = 1.0 / 16;
    constexpr double kFewPixels = kPixelsPerDraw / 4;
    const double box = pixelsIn(first.united(second));
    const double wasted = box - pixelsIn(first) - pixelsIn(second) + pixelsIn(first.intersection(second));
    return wasted <= std::max(kMostWasted * box, kFewPixels);
}

}  // namespace

bool Damage::Drawn::operator==(const Drawn& other) const {
    return look == other.look && std::memcmp(&quad, &other.quad, sizeof quad) == 0;
}

// A word at a time: the corners are whole words, and hashing them byte by byte cost more than the rest of
// the comparison of a frame in which hundreds of particles move.
std::size_t Damage::DrawnHash::operator()(const Drawn& drawn) const {
    static_assert(sizeof drawn.quad % sizeof(std::uint64_t) == 0);
    std::uint64_t hash = drawn.look;
    std::uint64_t words[sizeof drawn.quad / sizeof(std::uint64_t)];
    std::memcpy(words, &drawn.quad, sizeof drawn.quad);
    for (const std::uint64_t word : words) hash = std::rotl((hash ^ word) * 0x9E3779B97F4A7C15, 29);
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

const std::vector<Rect>& Damage::update(const Layer& screen, std::uint64_t whole,
                                        const std::function<std::uint64_t(const Material&)>& look,
                                        std::span<const Rect> also) {
    areas_.clear();
    std::swap(before_, now_);
    record(screen, look);
    const Rect everything(0, 0, screen.width, screen.height);
    // Zero stands for a picture that is lost.
    whole |= 1;
    if (std::exchange(whole_, whole) != whole) {
        areas_.push_back(everything);
    } else {
        compare(everything);
        for (const Rect& area : also) {
            if (const Rect shown = area.intersection(everything); !shown.empty()) add(shown);
        }
        if (!together_) settle(screen);
    }
    return areas_;
}

void Damage::record(const Layer& screen, const std::function<std::uint64_t(const Material&)>& look) {
    // The batches run through the quads in order, so a quad's place among those drawn is its index.
    std::swap(covers_before_, covers_now_);
    std::swap(reach_before_, reach_now_);
    covers_now_.assign(screen.covers.begin(), screen.covers.end());
    fillReachesFromEach(std::span<const OpaqueArea>(covers_now_), reach_now_);
    now_.clear();
    now_.reserve(screen.quads.size());
    for (const Batch& batch : screen.batches) {
        const std::uint64_t batch_look = look(batch.material);
        for (int i = batch.first_quad; i < batch.first_quad + batch.quad_count; ++i)
            now_.push_back({screen.quads[i], batch_look});
    }
}

// The shortest edit from the quads before to those now (an O(ND) difference), whose removed and added
// quads are what changed. Quads that both frames keep stay in their order, so any pixel that no edit
// touches is covered by the same quads as before.
void Damage::compare(const Rect& screen) {
    std::size_t first = 0;
    std::size_t end_before = before_.size();
    std::size_t end_now = now_.size();
    while (first < end_before && first < end_now && before_[first] == now_[first]) ++first;
    while (end_before > first && end_now > first && before_[end_before - 1] == now_[end_now - 1]) {
        --end_before;
        --end_now;
    }
    const int removed = static_cast<int>(end_before - first);
    const int added = static_cast<int>(end_now - first);
    const auto before = [&](int i) -> const Drawn& { return before_[first + i]; };
    const auto now = [&](int i) -> const Drawn& { return now_[first + i]; };
    const auto addBefore = [&](int i) {
        addUncovered(before_[first + i].quad, first + i, covers_before_, reach_before_, screen);
    };
    const auto addNow = [&](int i) {
        addUncovered(now_[first + i].quad, first + i, covers_now_, reach_now_, screen);
    };
    if (removed == 0 && added == 0) return;
    // What only one frame draws, where the quads that both draw keep their order.
    const auto addUnkept = [&] {
        for (int i = 0; i < removed; ++i) {
            if (!kept_before_[i]) addBefore(i);
        }
        for (int i = 0; i < added; ++i) {
            if (!kept_now_[i]) addNow(i);
        }
    };
    // Where they keep it, every quad that both draw is kept, which no edit betters: so a screen whose last
    // frame changed too much to follow edit by edit, as where particles keep moving, is compared as sets
    // first, and spared the search that would give up again.
    const bool tried_as_sets = std::exchange(compares_as_sets_, false);
    if (tried_as_sets && compareAsSets(first, end_before, end_now)) {
        compares_as_sets_ = true;
        return addUnkept();
    }

    const int most = std::min(removed + added, kMostEdits);
    const int centre = most + 1;
    std::vector<int> reach(2 * most + 3, 0);
    reach_.clear();
    int edits = -1;
    for (int d = 0; d <= most && edits < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && reach[centre + k - 1] < reach[centre + k + 1])
                        ? reach[centre + k + 1]
                        : reach[centre + k - 1] + 1;
            int y = x - k;
            while (x < removed && y < added && before(x) == now(y)) {
                ++x;
                ++y;
            }
            reach[centre + k] = x;
            if (x >= removed && y >= added) {
                edits = d;
                break;
            }
        }
        reach_.push_back(reach);
    }
    if (edits < 0) {
        compares_as_sets_ = true;
        if (!tried_as_sets && compareAsSets(first, end_before, end_now)) return addUnkept();
        for (int i = 0; i < removed; ++i) addBefore(i);
        for (int i = 0; i < added; ++i) addNow(i);
        return;
    }
    for (int d = edits, x = removed, y = added; d > 0; --d) {
        const std::vector<int>& earlier = reach_[d - 1];
        const int k = x - y;
        const bool adds = k == -d || (k != d && earlier[centre + k - 1] < earlier[centre + k + 1]);
        const int from_k = adds ? k + 1 : k - 1;
        x = earlier[centre + from_k];
        y = x - from_k;
        adds ? addNow(y) : addBefore(x);
    }
}

// Many quads that change at once, such as particles that all move, are too many edits to follow one by
// one. When the quads that both frames draw are drawn in the same order, those that only one frame draws
// are an edit as good, found in one pass: marks the quads that are kept.
bool Damage::compareAsSets(std::size_t first, std::size_t end_before, std::size_t end_now) {
    counts_.clear();
    for (std::size_t i = first; i < end_before; ++i) ++counts_[before_[i]].before;
    kept_now_.assign(end_now - first, false);
    for (std::size_t i = first; i < end_now; ++i) {
        const auto found = counts_.find(now_[i]);
        if (found == counts_.end() || found->second.kept == found->second.before) continue;
        ++found->second.kept;
        kept_now_[i - first] = true;
    }
    kept_before_.assign(end_before - first, false);
    std::size_t next_kept_now = first;
    for (std::size_t i = first; i < end_before; ++i) {
        Count& count = counts_[before_[i]];
        if (count.kept == 0) continue;
        --count.kept;
        kept_before_[i - first] = true;
        while (!kept_now_[next_kept_now - first]) ++next_kept_now;
        // Kept quads that changed their order: only the shortest edit tells what they cover.
        if (!(now_[next_kept_now++] == before_[i])) return false;
    }
    return true;
}

// A quad that one frame draws, or drew, changes only the pixels that no opaque quad drawn after it in that
// frame covers: there the later quads alone decide, and any of them that changes damages its own pixels.
void Damage::addUncovered(const QuadVertices& quad, std::size_t index, std::span<const OpaqueArea> covers,
                          std::span<const Rect> reach, const Rect& screen) {
    const Rect box = pixelsOf(quad).intersection(screen);
    pieces_.assign(1, box);
    // The covers come in the order drawn.
    const auto later = std::upper_bound(covers.begin(), covers.end(), index,
                                        [](std::size_t quad_index, const OpaqueArea& cover) {
                                            return quad_index < static_cast<std::size_t>(cover.quad);
                                        });
    for (auto cover = later; cover != covers.end() && pieces_.size() <= kMostPieces; ++cover) {
        if (!box.intersects(reach[static_cast<std::size_t>(cover - covers.begin())])) break;
        if (!box.intersects(cover->pixels)) continue;
        cut_.clear();
        for (const Rect& piece : pieces_) {
            const Rect hidden = piece.intersection(cover->pixels);
            hidden.empty() ? cut_.push_back(piece) : cutAround(piece, hidden, cut_);
        }
        std::swap(pieces_, cut_);
    }
    for (const Rect& piece : pieces_) {
        if (!piece.empty()) add(piece);
    }
}

void Damage::add(Rect area) {
    // An area that an earlier one holds adds nothing, as where a particle shrinks in place. Most such are
    // held by the one that held the last, as the bands of a turning picture are.
    if (holder_ < areas_.size() && areas_[holder_].contains(area)) return;
    if (const auto held = std::find_if(areas_.begin(), areas_.end(),
                                       [&](const Rect& earlier) { return earlier.contains(area); });
        held != areas_.end()) {
        holder_ = static_cast<std::size_t>(held - areas_.begin());
        return;
    }
    // An area that meets an earlier one becomes one with it where the box around both draws hardly more
    // than the two, such as where a quad was and where it moved. Other areas stay apart, and none is drawn
    // twice: an earlier area that the new one holds gives way to it, and what the others hold is cut from
    // it. So the bands beside a cover do not become the cover's box again.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas_.size(); ++i) {
            if (!areas_[i].inflated(1, 1).intersects(area) || !drawsHardlyMore(areas_[i], area)) continue;
            area = area.united(areas_[i]);
            areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    std::erase_if(areas_, [&](const Rect& earlier) { return area.contains(earlier); });
    fresh_.assign(1, area);
    for (const Rect& earlier : areas_) {
        spare_.clear();
        for (const Rect& piece : fresh_) {
            const Rect held = piece.intersection(earlier);
            held.empty() ? spare_.push_back(piece) : cutAround(piece, held, spare_);
        }
        std::swap(fresh_, spare_);
        if (fresh_.empty()) return;
    }
    holder_ = areas_.size();
    areas_.insert(areas_.end(), fresh_.begin(), fresh_.end());
    if (together_) {
        if (std::ssize(areas_) <= kMostAreasTogether) return;
        // Finding the two that grow least would take a pass over every pair at every change, and a frame
        // in which thousands of particles move has thousands: all become the box around them.
        const Rect around =
            std::accumulate(areas_.begin(), areas_.end(), areas_.front(),
                            [](const Rect& sum, const Rect& each) { return sum.united(each); });
        areas_.assign(1, around);
        return;
    }
    // Past the most areas drawn apart, the two that grow least by it become one, with whatever their box
    // then reaches into.
    while (std::ssize(areas_) > kMostFoundAreas) {
        std::size_t best_first = 0, best_second = 1;
        double least = growthOf(areas_[0], areas_[1]);
        for (std::size_t i = 0; i < areas_.size(); ++i) {
            for (std::size_t j = i + 1; j < areas_.size(); ++j) {
                if (const double growth = growthOf(areas_[i], areas_[j]); growth < least) {
                    least = growth;
                    best_first = i;
                    best_second = j;
                }
            }
        }
        const Rect both = areas_[best_first].united(areas_[best_second]);
        areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(best_second));
        areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(best_first));
        areas_.push_back(uniteWithMeeting(both, areas_));
    }
}

// Where each area is drawn apart, draws two as one where that costs less than drawing each, counting
// their pixels and the batches that reach into them, and keeps at most kMostAreas.
void Damage::settle(const Layer& screen) {
    if (areas_.size() < 2) return;
    const std::size_t words = (screen.batches.size() + 63) / 64;
    reached_.assign(areas_.size() * words, 0);
    for (std::size_t b = 0; b < screen.batches.size(); ++b) {
        const Batch& batch = screen.batches[b];
        for (int i = batch.first_quad; i < batch.first_quad + batch.quad_count; ++i) {
            const Rect box = pixelsOf(screen.quads[i]);
            for (std::size_t a = 0; a < areas_.size(); ++a) {
                if (box.intersects(areas_[a])) reached_[a * words + b / 64] |= std::uint64_t{1} << (b % 64);
            }
        }
    }
    const auto draws = [&](std::size_t a, std::size_t b) {
        int count = 0;
        for (std::size_t w = 0; w < words; ++w)
            count += std::popcount(reached_[a * words + w] | reached_[b * words + w]);
        return count;
    };
    const auto cost = [](const Rect& area, int draw_count) {
        return area.width * area.height + kPixelsPerDraw * draw_count;
    };
    while (areas_.size() > 1) {
        double best_saving = -std::numeric_limits<double>::infinity();
        std::size_t first = 0, second = 1;
        for (std::size_t i = 0; i < areas_.size(); ++i) {
            for (std::size_t j = i + 1; j < areas_.size(); ++j) {
                const double saving = cost(areas_[i], draws(i, i)) + cost(areas_[j], draws(j, j)) -
                                      cost(areas_[i].united(areas_[j]), draws(i, j));
                if (saving <= best_saving) continue;
                best_saving = saving;
                first = i;
                second = j;
            }
        }
        if (best_saving <= 0 && std::ssize(areas_) <= kMostAreas) return;
        areas_[first] = areas_[first].united(areas_[second]);
        for (std::size_t w = 0; w < words; ++w) reached_[first * words + w] |= reached_[second * words + w];
        const std::size_t last = areas_.size() - 1;
        areas_[second] = areas_[last];
        std::copy_n(reached_.begin() + static_cast<std::ptrdiff_t>(last * words), words,
                    reached_.begin() + static_cast<std::ptrdiff_t>(second * words));
        areas_.pop_back();
    }
}

}  // namespace apsis
