/*
 * Lays text out and gives the base class a function that draws it at whatever pixel density is
 * asked for. Each new text replaces both the layout and that function.
 */
#include "scene/text_field.h"

#include "scene/bitmap.h"

namespace apsis {
namespace {

// Room around the box for overhanging glyphs and the shadow.
constexpr double kMargin = 5;

}  // namespace

TextField::TextField(TextFormat format, double width, std::optional<Shadow> shadow)
    : format_(std::move(format)), wrap_width_(width), shadow_(shadow) {
    setTouchable(false);
    setText({});
}

void TextField::setStyledText(const StyledText& text) {
    layout_ = std::make_shared<TextLayout>(text, wrap_width_);
    // Unwrapped text has an infinite width to wrap at, so the box takes the text's own width, and
    // alignment then works within a finite one.
    box_ = {0, 0, std::isinf(wrap_width_) ? layout_->textWidth() : wrap_width_, layout_->textHeight()};
    layout_->alignIn(box_.width);
    const Rect area = box_.inflated(kMargin, kMargin);
    // Captures its own share of the layout and copies of the rest, so it stays usable after the
    // field moves on to another text. The shift by the area's corner puts the text inside the
    // margin.
    show(area, [area, layout = layout_, shadow = shadow_](double density) {
        const auto bitmap = make<Bitmap>(area.width, area.height, density);
        layout->draw(*bitmap, -area.topLeft());
        if (shadow) bitmap->castShadow(*shadow);
        return Texture::fromBitmap(*bitmap);
    });
}

}  // namespace apsis
