/*
 * Keeps a binary tree in one vector, with indices for links. A leaf added to a filled tree is
 * paired with an existing branch under a new fork, and removing a leaf takes its fork away too.
 * Both then walk up to the root to recompute the boxes. Freed slots wait in `spare_` for the next
 * allocation.
 */
#include "scene/aabb_index.h"

#include <algorithm>

namespace apsis {

AabbTree::Box AabbTree::Box::around(const Rect& rect, double margin) {
    return {rect.x - margin, rect.y - margin, rect.x + rect.width + margin, rect.y + rect.height + margin};
}

AabbTree::Box AabbTree::Box::joined(const Box& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

int AabbTree::insert(const Rect& rect) {
    const Box box = Box::around(rect, margin_);
    const int leaf = allocate({.box = box});
    if (root_ == kNone) return root_ = leaf;

    const int sibling = cheapestSibling(box);
    const int fork = allocate({.box = box, .first = sibling, .second = leaf});
    // This must run before the sibling's parent is overwritten, because that old parent tells
    // where the fork has to hang.
    replace(sibling, fork);
    branches_[sibling].parent = branches_[leaf].parent = fork;
    refit(fork);
    return leaf;
}

void AabbTree::remove(int leaf) {
    const int fork = branches_[leaf].parent;
    spare_.push_back(leaf);
    if (fork == kNone) {
        root_ = kNone;
        return;
    }
    // The remaining child takes the fork's place. The fork keeps its own parent link, so the refit
    // below can start there, and does nothing if the fork was the root.
    replace(fork, branches_[fork].first == leaf ? branches_[fork].second : branches_[fork].first);
    refit(branches_[fork].parent);
    spare_.push_back(fork);
}

int AabbTree::allocate(const Branch& branch) {
    if (spare_.empty()) {
        branches_.push_back(branch);
        return static_cast<int>(branches_.size()) - 1;
    }
    const int id = spare_.back();
    spare_.pop_back();
    branches_[id] = branch;
    return id;
}

int AabbTree::cheapestSibling(const Box& box) const {
    // Pairing with a leaf costs a whole new box; going deeper costs at least the branch's growth.
    const auto leastCost = [&](int id) {
        const Branch& branch = branches_[id];
        return branch.box.joined(box).area() - (branch.first == kNone ? 0 : branch.box.area());
    };
    int id = root_;
    while (branches_[id].first != kNone) {
        const Branch& branch = branches_[id];
        const int cheaper =
            leastCost(branch.first) <= leastCost(branch.second) ? branch.first : branch.second;
        // Pairing here adds the joined area. Going deeper adds that area less the branch's own,
        // plus the child's cost, so the joined area cancels out.
        if (branch.box.area() < leastCost(cheaper)) break;
        id = cheaper;
    }
    return id;
}

void AabbTree::replace(int old_id, int new_id) {
    const int parent = branches_[new_id].parent = branches_[old_id].parent;
    if (parent == kNone) {
        root_ = new_id;
    } else {
        Branch& fork = branches_[parent];
        (fork.first == old_id ? fork.first : fork.second) = new_id;
    }
}

void AabbTree::refit(int id) {
    for (; id != kNone; id = branches_[id].parent) {
        Branch& fork = branches_[id];
        fork.box = branches_[fork.first].box.joined(branches_[fork.second].box);
    }
}

}  // namespace apsis
