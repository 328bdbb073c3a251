// The solid blocks of a field, and what touches them. Blocks never move.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"

namespace apsis::server {

struct Material {
    enum class Breaks { kNever, kByBlast, kByAnyHit };

    std::string_view name;
    double bounce = 0;  // The share of a capsule's speed that it gives back.
    Breaks breaks = Breaks::kNever;
    bool slippery = false;
    bool square = false;
};

// Null for whatever the client does not take for solid.
const Material* findMaterial(std::string_view name);

struct Block {
    std::string id;
    const Material* material = nullptr;
    Point centre;
    double radius = 0;  // Half the side of a square.
    double angle = 0;
    // A broken block is still solid until the next turn is played, since clients show it until then.
    bool broken = false;

    struct Gap {
        double distance;  // From the surface; negative inside.
        Point normal;
    };
    Gap gapTo(Point point) const;
};

class Terrain {
public:
    struct Contact {
        const Block* block;
        Block::Gap gap;
    };

    Terrain() = default;
    explicit Terrain(std::vector<Block> blocks);

    // The block that a circle, at most a capsule's size, reaches deepest into.
    std::optional<Contact> contact(Point centre, double radius = 0) const;
    // For bullets, which the ground line stops too.
    bool isSolid(Point point) const { return point.y < 0 || contact(point); }

    std::vector<Block>& blocks() { return blocks_; }
    // Tells whether there were any.
    bool dropBroken();

private:
    void index();
    int columnOf(double x) const;

    std::vector<Block> blocks_;
    double left_ = 0;
    std::vector<std::vector<int>> columns_;  // The blocks in or near each vertical strip.
};

}  // namespace apsis::server
