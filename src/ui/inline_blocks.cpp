/*
 * Turns the inline tags of a parsed text into blocks and works out where each one goes. For each
 * tag, the block is built first, because alignment needs its size; then its box is found, from
 * "atpos" or from the characters after the tag, and the block is shifted within it. Bitmaps end up
 * in the picture layers that are painted into the label's texture, while sprites become children
 * of the block layer. A tag that yields no block is skipped.
 */
#include "ui/inline_blocks.h"

#include "assets/asset_man.h"
#include "base/number.h"
#include "base/text.h"
#include "core/string_util.h"
#include "display/container_tags.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

// No block is put further out than this, whatever its tag says: a picture block is painted into the label's
// texture, which would otherwise grow as far as the number in a tag of a text from the server.
constexpr double kFarthest = 100000;

// Either a bitmap for the label's own texture or a sprite for its block layer.
struct Block {
    Ref<Bitmap> bitmap;
    Ref<UISprite> sprite;
};

// The marker is followed directly by "='", so for CSS_INLINE_IMG this reads NAME out of "<inline
// respic='NAME'". The attribute must therefore come first in its tag.
std::string valueAfter(std::string_view tag, std::string_view marker) {
    return zunStringUtil::between(tag, std::string(marker) + "='", "'");
}

// Empty when the attribute is missing, too large or not a number, so that each caller picks its
// own default. A NaN fails the comparison and is dropped by it too.
std::optional<double> numberAttribute(std::string_view tag, std::string_view name) {
    const std::string text = tagAttribute(tag, name, "");
    const double number = textToNumber(text);
    return !text.empty() && std::abs(number) < kFarthest ? std::optional(number) : std::nullopt;
}

// A bitmap can be used only where there are picture layers to paint it into. Without them, or when
// no bitmap is found under the name, the picture is wrapped as a sprite.
Block pictureBlock(const std::string& name, const InlineTarget& target) {
    if (name.empty()) return {};
    if (Ref<Bitmap> bitmap = target.pictures ? zunAssetMan::assetBitmap(name) : nullptr)
        return {.bitmap = bitmap};
    return {.sprite = UISprite::wrapAround(name)};
}

// The shared table is asked before the label's own, so a label cannot replace a shared factory. An
// entry with an empty function is passed over, but a factory that returns null ends the search:
// the pictures are not tried after it.
Block factoryBlock(const std::string& name, const std::string& tag, const InlineTarget& target) {
    const LabelOptions& options = target.options;
    for (const auto* table : {&std::as_const(labelSettings().factories), &options.factories}) {
        const auto found = table->find(name);
        if (found != table->end() && found->second) return {.sprite = found->second(tag, options)};
    }
    const auto picture = options.pictures.find(name);
    return picture == options.pictures.end() ? Block() : Block{.bitmap = picture->second};
}

Block buildBlock(const std::string& tag, const InlineTarget& target) {
    const Block picture = pictureBlock(valueAfter(tag, CSS_INLINE_IMG), target);
    if (picture.bitmap || picture.sprite) return picture;
    return factoryBlock(valueAfter(tag, CSS_INLINE_MTH), tag, target);
}

// Reads two neighbouring parts as x and y, with percentages taken of `size`. Missing parts count
// as empty text and give 0.
Point measured(const std::vector<std::string>& parts, size_t first, Point size) {
    const auto part = [&](size_t index) { return index < parts.size() ? parts[index] : std::string(); };
    return {UIHtmlLabel::strParam2int(part(first), size.x),
            UIHtmlLabel::strParam2int(part(first + 1), size.y)};
}

// An "atpos" gives a box without width or height: "50%,10" in a target box 200 wide is the point
// (100, 10). Without one, the box spans the tag's placeholders, whose widths are added to that of
// the first character.
Rect blockBox(const StyledText::Tag& tag, const InlineTarget& target) {
    if (const std::string atpos = valueAfter(tag.text, "atpos"); !atpos.empty()) {
        if (!contains(atpos, ",")) return {};
        const Point at = measured(split(atpos, ","), 0, {target.box.width, target.box.height});
        return {at.x, at.y, 0, 0};
    }
    if (!target.field) return {};
    Rect box = target.field->characterBox(tag.index);
    for (int i = 1; i < tag.placeholders; ++i) box.width += target.field->characterBox(tag.index + i).width;
    return box;
}

// Four numbers mean a point of the block, then an offset, both with percentages of the block's
// size: "50%,50%,0,0" puts the block's middle on the box's corner. With no align, the block is
// centred, so a 20 by 10 block at the point (100, 10) starts at (90, 5).
Point alignmentShift(const std::string& align, const Rect& box, Point size) {
    if (contains(align, "none")) return {};
    if (contains(align, ",")) {
        const std::vector<std::string> parts = split(align, ",");
        return measured(parts, 2, size) - measured(parts, 0, size);
    }
    Point shift;
    if (!contains(align, "left")) shift.x = (box.width - size.x) / 2;
    if (!contains(align, "top")) shift.y = (box.height - size.y) / 2;
    if (contains(align, "right")) shift.x -= size.x;
    return shift;
}

Point blockPosition(const StyledText::Tag& tag, Point size, const InlineTarget& target) {
    const Rect box = blockBox(tag, target);
    const Point nudge(numberAttribute(tag.text, "x").value_or(0), numberAttribute(tag.text, "y").value_or(0));
    const Point at = box.topLeft() + alignmentShift(tagAttribute(tag.text, "align", ""), box, size) + nudge;
    // The sum is checked again, since "atpos" and "align" do not pass through numberAttribute. A
    // position too far out, or one that is not a number, falls back to the origin.
    return at.length() < kFarthest ? at : Point();
}

double radians(double degrees) {
    return degrees * kPi / 180;
}

void placePicture(const Ref<Bitmap>& bitmap, const StyledText::Tag& tag, const InlineTarget& target) {
    const double scale = numberAttribute(tag.text, "scale").value_or(1);
    const Point at = blockPosition(tag, Point(bitmap->width(), bitmap->height()) * scale, target);
    // Scaling and rotation come before the move, so the picture turns about its own top-left
    // corner, and that corner lands on `at`.
    const Matrix transform =
        Matrix::scaling(scale, scale)
            .then(Matrix::rotation(radians(numberAttribute(tag.text, "rotation").value_or(0))))
            .then(Matrix::translation(at.x, at.y));
    target.pictures->add({bitmap, transform, numberAttribute(tag.text, "alpha").value_or(1)},
                         toInt(numberAttribute(tag.text, "z").value_or(-1)));
}

void placeSprite(const Ref<UISprite>& sprite, const StyledText::Tag& tag, const InlineTarget& target) {
    if (const auto alpha = numberAttribute(tag.text, "alpha")) sprite->setAlpha(*alpha);
    if (const auto scale = numberAttribute(tag.text, "scale")) sprite->setScale(*scale);
    // Read after the scale is set and before the rotation, so the alignment works with the
    // unrotated size.
    const Point at = blockPosition(tag, Point(sprite->ww(), sprite->hh()), target);
    sprite->setPosition(at.x, at.y);
    if (const auto degrees = numberAttribute(tag.text, "rotation")) sprite->setRotation(radians(*degrees));
    target.block_layer.addChild(sprite);
    // One touchable block is enough to make the layer touchable; blocks that are not touchable
    // leave it as it is.
    if (sprite->touchable()) target.block_layer.setTouchable(true);
    if (const std::string name = tagAttribute(tag.text, "tag", ""); !name.empty()) {
        ContainerTags::tagContainer(sprite, name);
    }
}

}  // namespace

void placeInlineBlocks(const std::vector<StyledText::Tag>& tags, const InlineTarget& target) {
    for (const StyledText::Tag& tag : tags) {
        if (!contains(tag.text, CSS_INLINE_PREF)) continue;
        const Block block = buildBlock(tag.text, target);
        if (block.sprite) placeSprite(block.sprite, tag, target);
        if (block.bitmap && target.pictures) placePicture(block.bitmap, tag, target);
    }
}

// With neither a field nor picture layers in the target, a block without "atpos" gets an empty box
// at the origin. The text is parsed for its tags alone, so an empty format will do.
void UIHtmlLabel::flattenHtmlInlines(const std::string& text, const Rect& box, UISprite& block_layer,
                                     const LabelOptions& options) {
    placeInlineBlocks(StyledText::html(text, {}).tags,
                      {.box = box, .block_layer = block_layer, .options = options});
}

// "25%" of 200 gives 50 and "30" gives 30 whatever the dimension. A percentage without a dimension
// gives `def`.
double UIHtmlLabel::strParam2int(std::string_view text, std::optional<double> dimension, double def) {
    if (text.empty()) return def;
    if (!apsis::contains(text, "%")) return textToNumber(text);
    return dimension ? *dimension * textToNumber(replaceAll(text, "%", "")) / 100 : def;
}

}  // namespace apsis
