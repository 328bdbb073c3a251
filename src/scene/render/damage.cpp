#include "scene/render/damage.h"

#include <cmath>
#include <cstring>

namespace apsis {
namespace {

// Past this many quads that differ, comparing costs more than drawing what lies between them.
constexpr int kMostEdits = 160;

double growthOf(const Rect& first, const Rect& second) {
    const Rect both = first.united(second);
    return both.width * both.height - first.width * first.height - second.width * second.height;
}

}  // namespace

bool Damage::Drawn::operator==(const Drawn& other) const {
    return look == other.look && std::memcmp(&quad, &other.quad, sizeof quad) == 0;
}

Rect pixelsOf(const QuadVertices& quad) {
    double left = quad[0].x, right = quad[0].x, top = quad[0].y, bottom = quad[0].y;
    for (const Vertex& corner : quad) {
        left = std::min<double>(left, corner.x);
        right = std::max<double>(right, corner.x);
        top = std::min<double>(top, corner.y);
        bottom = std::max<double>(bottom, corner.y);
    }
    return Rect::fromEdges(std::floor(left), std::floor(top), std::ceil(right), std::ceil(bottom));
}

const std::vector<Rect>& Damage::update(const Layer& screen, std::uint64_t whole,
                                        const std::function<std::uint64_t(const Material&)>& look) {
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
    }
    return areas_;
}

void Damage::record(const Layer& screen, const std::function<std::uint64_t(const Material&)>& look) {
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
    const auto addArea = [&](const Drawn& drawn) {
        const Rect area = pixelsOf(drawn.quad).intersection(screen);
        if (!area.empty()) add(area);
    };
    if (removed == 0 && added == 0) return;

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
        for (int i = 0; i < removed; ++i) addArea(before(i));
        for (int i = 0; i < added; ++i) addArea(now(i));
        return;
    }
    for (int d = edits, x = removed, y = added; d > 0; --d) {
        const std::vector<int>& earlier = reach_[d - 1];
        const int k = x - y;
        const bool adds = k == -d || (k != d && earlier[centre + k - 1] < earlier[centre + k + 1]);
        const int from_k = adds ? k + 1 : k - 1;
        x = earlier[centre + from_k];
        y = x - from_k;
        addArea(adds ? now(y) : before(x));
    }
}

void Damage::add(Rect area) {
    // Areas that touch become one, and past the most areas the two that grow least by it do.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas_.size(); ++i) {
            if (!areas_[i].inflated(1, 1).intersects(area)) continue;
            area = area.united(areas_[i]);
            areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    areas_.push_back(area);
    if (static_cast<int>(areas_.size()) <= kMostAreas) return;
    std::size_t best_first = 0, best_second = 1;
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        for (std::size_t j = i + 1; j < areas_.size(); ++j) {
            if (growthOf(areas_[i], areas_[j]) < growthOf(areas_[best_first], areas_[best_second])) {
                best_first = i;
                best_second = j;
            }
        }
    }
    const Rect both = areas_[best_first].united(areas_[best_second]);
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(best_second));
    areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(best_first));
    add(both);
}

}  // namespace apsis
