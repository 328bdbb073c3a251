// The solid blocks of a battlefield: their pictures, and the index behind the hit tests.
//
// Blocks of one material are drawn as one silhouette with one outline, so that overlapping ones read as a
// single mass. Each has companions above it: its surface and, where it lies under the open sky, its turf.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/battle_definition.h"
#include "game/battle/field_layers.h"
#include "scene/aabb_index.h"

namespace apsis {

struct BlockLook;

class FieldBlocks {
public:
    using Shapes = std::vector<BlockShape*>;

    explicit FieldBlocks(const FieldLayers& layers) : layers_(layers) {}

    // A block without a picture is left out, and one on an unknown layer is solid but unseen.
    void build(const std::vector<BlockEntry>& entries);

    void query(const Rect& area, Shapes& found) { index_.query(area, found); }
    // Without `candidates` it searches the index.
    bool isSolidAt(Point point, const Shapes* candidates = nullptr);
    Ref<UISprite> picture(std::string_view id) const;
    const std::map<int, BlockShape>& shapes() const { return index_.leaves(); }

    void markBroken(const std::string& id) { broken_.push_back(id); }
    void removeBroken();

private:
    struct Block {
        Ref<UISprite> picture;
        std::vector<Ref<UISprite>> companions;
        int leaf = 0;
    };
    // The parts of one block layer.
    struct Layer {
        std::vector<Ref<UISprite>> outlined;  // By z-order.
        std::map<std::string, Ref<UISprite>> groups;
        std::vector<Ref<UISprite>> surfaces;  // By depth under the ground.
        Ref<UISprite> turf;
        Ref<UISprite> plain;
    };

    static Layer makeLayer(UISprite& holder);
    static UISprite& groupOf(Layer& layer, const std::string& material, const BlockLook& look);
    void dress(Block& block, Layer& layer);
    // Which way the block faces the sky, from straight up; none when it is buried.
    std::optional<double> tiltOfOpenTop(const FieldPoint& place);
    int depthUnderGround(const FieldPoint& place);

    const FieldLayers& layers_;
    AabbIndex<BlockShape> index_{10};
    Shapes found_;
    std::map<std::string, Block, std::less<>> blocks_;
    std::vector<std::string> broken_;
};

}  // namespace apsis
