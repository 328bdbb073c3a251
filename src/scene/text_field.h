// Outline text as a node, for what is drawn without the toolkit: the preloader, the console, menus.
//
//     auto note = make<TextField>(TextFormat{.size = 14, .color = kWhite, .align = TextAlign::Center}, 600);
//     note->setText("Загрузка…");
#pragma once

#include <memory>
#include <optional>

#include "scene/raster_image.h"
#include "scene/shadow.h"
#include "scene/text_layout.h"

namespace apsis {

class TextField : public RasterImage {
public:
    // The text wraps at `width`; without one the field is as wide as its text. It is always as high.
    explicit TextField(TextFormat format, double width = TextLayout::kNoWrap,
                       std::optional<Shadow> shadow = {});

    void setText(std::string_view text) { setStyledText(StyledText::plain(text, format_)); }
    void setHtmlText(std::string_view markup) { setStyledText(StyledText::html(markup, format_)); }
    void setStyledText(const StyledText& text);
    const TextLayout& layout() const { return *layout_; }

protected:
    std::optional<Rect> contentBounds() const override { return box_; }

private:
    TextFormat format_;
    double wrap_width_;
    std::optional<Shadow> shadow_;
    std::shared_ptr<TextLayout> layout_;
    Rect box_;
};

}  // namespace apsis
