// A spatial index of boxes that carry data, for finding what lies near a point without visiting everything.
#pragma once

#include <map>
#include <vector>

#include "base/geometry.h"

namespace apsis {

// A dynamic tree of boxes. A new leaf goes where it adds the least area, and is stored grown by the margin,
// so a query gives candidates: everything that touches the rectangle, and perhaps near misses.
class AabbTree {
public:
    explicit AabbTree(double margin) : margin_(margin) {}

    // The leaf's id. Ids of removed leaves are used again.
    int insert(const Rect& box);
    void remove(int leaf);

    // Calls `visit(leaf id)` for each candidate, allocating nothing. A point is an empty rectangle.
    template <class Visitor>
    void query(const Rect& area, Visitor&& visit) const {
        if (root_ != kNone) descend(root_, Box::around(area, 0), visit);
    }

private:
    static constexpr int kNone = -1;

    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;

        static Box around(const Rect& rect, double margin);
        Box joined(const Box& other) const;
        double area() const { return (right - left) * (bottom - top); }
        bool touches(const Box& other) const {
            return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
        }
    };

    struct Branch {
        Box box;
        int parent = kNone;
        int first = kNone;  // Leaves have no children.
        int second = kNone;
    };

    template <class Visitor>
    void descend(int id, const Box& area, Visitor& visit) const {
        const Branch& branch = branches_[id];
        if (!branch.box.touches(area)) return;
        if (branch.first == kNone) {
            visit(id);
            return;
        }
        descend(branch.first, area, visit);
        descend(branch.second, area, visit);
    }

    int allocate(const Branch& branch);
    int cheapestSibling(const Box& box) const;
    void replace(int old_id, int new_id);
    void refit(int id);

    double margin_;
    int root_ = kNone;
    std::vector<Branch> branches_;
    std::vector<int> spare_;
};

template <class Data>
class AabbIndex {
public:
    explicit AabbIndex(double margin = 0) : tree_(margin) {}

    int insert(const Rect& box, Data data) {
        const int leaf = tree_.insert(box);
        leaves_.emplace(leaf, std::move(data));
        return leaf;
    }

    // An unknown id is ignored.
    void remove(int leaf) {
        if (leaves_.erase(leaf)) tree_.remove(leaf);
    }

    // Refills `found`; reuse the list and a query allocates nothing. A pointer lasts as long as its leaf.
    void query(const Rect& area, std::vector<Data*>& found) {
        found.clear();
        tree_.query(area, [&](int leaf) { found.push_back(&leaves_.at(leaf)); });
    }

    // The data by leaf id.
    const std::map<int, Data>& leaves() const { return leaves_; }

private:
    AabbTree tree_;
    std::map<int, Data> leaves_;
};

}  // namespace apsis
