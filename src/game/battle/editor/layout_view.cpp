/*
 * Shows each block as a picture on one of five stacked layers: decor at the bottom, three layers
 * of blocks, and the `above_all` blocks on top. The view keeps no list of pictures; it finds them
 * again by a tag made from the block's id, so `draw` serves both new and changed blocks. Strength
 * marks lie on the top layer, apart from their pictures, and have to be removed along with them.
 */
#include "game/battle/editor/layout_view.h"

#include <cmath>

#include "base/number.h"
#include "core/mixins.h"
#include "game/battle/block_pictures.h"
#include "scene/filter.h"
#include "ui/dialog_util.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kDimmed = 0.2;
constexpr Color kSelectionGlow = 0xFF0000;

// Attached to a block's picture.
struct StrengthMark {
    // Kept outside the picture, so the block's scale, turn and mirroring do not distort the text.
    Ref<UISprite> f_mark;
    Ref<UISprite> label;
};

std::string tagOf(const std::string& id) {
    return "bfe_o_" + id;
}

Ref<UISprite> pictureOf(const std::string& id) {
    return UIDialogUtil::getContainer(tagOf(id));
}

void removeMark(UISprite& picture) {
    if (const StrengthMark* mark = picture.findAttachment<StrengthMark>()) UISprite::unchild(mark->f_mark);
    picture.dropAttachment<StrengthMark>();
}

}  // namespace

LayoutView::LayoutView() : UISprite("editor field"), dc_field_(create()), tg_field_(create()) {
    addChild(dc_field_);
    for (Ref<UISprite>& layer : fgs_fields_) addChild(layer = create());
    addChild(tg_field_);
}

// `above_all` wins over decor, and both win over the layer's number. Null for a number outside the
// three block layers.
Ref<UISprite> LayoutView::layerOf(const EditorBlock& block) const {
    if (block.look().above_all) return tg_field_;
    if (block.look().isDecor()) return dc_field_;
    return block.layer >= 0 && block.layer < std::ssize(fgs_fields_) ? fgs_fields_[block.layer] : nullptr;
}

void LayoutView::draw(const EditorBlock& block) {
    const Ref<UISprite> layer = layerOf(block);
    if (!layer) {
        zunMixins::ALERT("Bad layer: " + std::to_string(block.layer));
        return;
    }
    Ref<UISprite> picture = pictureOf(block.id);
    // Built with a radius of 1; the real size comes from the scale set below.
    if (!picture)
        picture = BlockPictures::createBattleBlock(block.mat, 0, 1, BlockPictures::Use::kEditorField).picture;
    if (!picture) return zunMixins::LOG("MISSED block " + block.id + "/" + block.mat);
    layer->addChild(picture);
    UIDialogUtil::tagContainer(picture, tagOf(block.id));

    const FieldPoint place = FieldCoordinates::pointS2L(block.place);
    const BlockPictureInfo* info = picture->findAttachment<BlockPictureInfo>();
    const double scale = info ? info->scaleFor(place.rad) : place.rad;
    // A factor of 0 leaves the scale as it is. Otherwise the factor alone sets the sign: at a
    // scale of 2, -1 gives -2.
    const auto stretched = [scale](double factor) { return factor == 0 ? scale : factor * std::abs(scale); };
    picture->setPosition(place.xy());
    picture->setRotation(place.ang);
    picture->setScale(stretched(block.r_x), stretched(block.r_y));
    drawStrength(*picture, block.frc.value_or(0));
}

void LayoutView::drawStrength(UISprite& picture, double percent) {
    // Written as a negation so that NaN also removes the mark.
    if (!(percent > 0)) return removeMark(picture);
    StrengthMark& mark = picture.attachment<StrengthMark>();
    if (!mark.f_mark) {
        mark.label = UIHtmlLabel::glyphLabelCreate("000%", kNaturalWidth, {.size = "small"});
        mark.f_mark = wrapAroundSprite(mark.label, 0, 0, 0.5, 0.5);
        UIDialogUtil::markSprite(mark.f_mark);
    }
    UIHtmlLabel::glyphLabelUpdate(mark.label, numberToText(percent) + "%");
    mark.f_mark->setPosition(picture.position());
    // Adding it again at each draw lifts the mark above a picture just placed on the same layer.
    tg_field_->addChild(mark.f_mark);
}

void LayoutView::erase(const std::string& id) {
    const Ref<UISprite> picture = pictureOf(id);
    if (!picture) return;
    removeMark(*picture);
    unchild(picture);
}

// Empties the layers but keeps them, so `draw` works at once afterwards. The strength marks go
// too, being children of the top layer.
void LayoutView::eraseAll() {
    for (const Ref<Node>& layer : children()) {
        while (layer->numChildren() > 0) unchild(layer->children().back());
    }
}

void LayoutView::highlight(const std::string& id, bool on) {
    if (const Ref<UISprite> picture = pictureOf(id))
        picture->setFilter(on ? make<GlowFilter>(kSelectionGlow, 3, 4) : nullptr);
}

// The top layer is not touched, so its blocks and the strength marks stay visible. A value of 3
// dims all three block layers and shows the background in full.
void LayoutView::showLayer(int active_layer) {
    for (int i = 0; i < std::ssize(fgs_fields_); ++i)
        fgs_fields_[i]->setAlpha(i == active_layer ? 1 : kDimmed);
    dc_field_->setAlpha(active_layer == std::ssize(fgs_fields_) ? 1 : kDimmed);
}

}  // namespace apsis
