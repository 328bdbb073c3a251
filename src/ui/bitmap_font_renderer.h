// Draws a text in a bitmap font, each glyph in its own style. It lays out once for any number of changes,
// when it is next measured or drawn, and is hit anywhere in its rectangle.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "scene/node.h"
#include "scene/texture.h"
#include "ui/bitmap_text_layout.h"

namespace apsis {

class PDBitmapFontRenderer : public Node {
public:
    using Format = Ref<PDBitmapFontTextFormat>;

    enum class VerticalAlign { Top, Center, Bottom };

    // What the control that shows the text is doing, by which a format is chosen.
    struct StateContext {
        std::string state = {};
        bool enabled = true;
        bool selected = false;

        bool operator==(const StateContext&) const = default;
    };

    // The look of a text that has no format of its own.
    struct FontStyles {
        std::string font = {};
        double size = kNaN;
        Color color = kBlack;
        TextAlign align = TextAlign::Left;
        VerticalAlign vertical_align = VerticalAlign::Top;
        double leading = 0;

        bool operator==(const FontStyles&) const = default;
    };

    // When set, it dresses every new renderer.
    static inline std::function<void(PDBitmapFontRenderer&)> globalStyleProvider;

    PDBitmapFontRenderer();

    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text) { change(text_, std::move(text)); }
    void setWordWrap(bool wrap) { change(word_wrap_, wrap); }
    // A size that is not given follows the text.
    void setExplicitWidth(std::optional<double> width) { change(explicit_width_, width); }
    void setExplicitHeight(std::optional<double> height) { change(explicit_height_, height); }
    void setMaxWidth(double width) { change(max_width_, width); }
    // Blank space on the left and on the right, outside the width.
    void setPadding(double padding) { change(padding_, padding); }
    void setTruncateToFit(bool truncate) { change(truncate_to_fit_, truncate); }
    void setTruncationText(std::string ending) { change(truncation_text_, std::move(ending)); }
    void setTextureSmoothing(bool smoothing) { change(smoothing_, smoothing); }
    void setPixelSnapping(bool snapping) { change(pixel_snapping_, snapping); }

    // The first that applies is used: the state's, the disabled, the selected, the plain, the font styles.
    void setTextFormatForState(const std::string& state, Format format);
    Format getTextFormatForState(const std::string& state) const;
    void setDisabledTextFormat(Format format) { change(disabled_format_, std::move(format)); }
    void setSelectedTextFormat(Format format) { change(selected_format_, std::move(format)); }
    void setTextFormat(Format format) { change(text_format_, std::move(format)); }
    void setFontStyles(FontStyles styles) { change(font_styles_, std::optional(std::move(styles))); }
    void setStateContext(StateContext context) { change(context_, std::move(context)); }

    const Format& currentTextFormat() const;
    // The size that the whole text needs, without padding.
    Point measureText() const;
    int numLines() const;
    double baseline() const;
    // How many pictures of glyphs are drawn, bold copies included.
    int numStamps();

protected:
    void validate() override;
    std::optional<Rect> contentBounds() const override;
    void paint(Painter& painter) override;

private:
    struct Stamp {
        Ref<Texture> texture;
        Point at;  // In screen pixels from the node's origin.
        Color tint;
    };

    template <class T>
    void change(T& setting, T value) {
        if (setting == value) return;
        setting = std::move(value);
        invalidate();
    }

    Format explicitFormat() const;
    Format getTextFormatFromFontStyles() const;
    void refreshTextFormat();
    double lineLimit() const { return explicit_width_.value_or(max_width_); }
    double getVerticalAlignOffsetY() const;
    void refreshStamps();
    void addCharacterToBatch(const CharLocation& location);

    std::optional<std::string> text_;
    bool word_wrap_ = false;
    std::optional<double> explicit_width_;
    std::optional<double> explicit_height_;
    double max_width_ = kInfinity;
    double padding_ = 0;
    bool truncate_to_fit_ = true;
    std::string truncation_text_ = "...";
    bool smoothing_ = true;
    bool pixel_snapping_ = true;

    std::map<std::string, Format> state_formats_;
    Format disabled_format_;
    Format selected_format_;
    Format text_format_;
    std::optional<FontStyles> font_styles_;
    StateContext context_;

    Format format_;
    VerticalAlign vertical_align_ = VerticalAlign::Top;
    BitmapTextLayout layout_;
    std::vector<CharLocation> glyphs_;
    Point origin_;
    std::vector<Stamp> stamps_;
    double density_ = 0;  // Screen pixels to a local unit, for which the stamps were made.
};

}  // namespace apsis
