// The toolkit's texts. A `UIHtmlLabel` is rich text drawn into one texture, with pictures and widgets placed
// over it by "<inline ...>" tags. Its static functions make the light bitmap-font label and the text input.
// Every tag of a text is acted on, so pass other players' words through `neutralizeMarkup` first.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "display/sprite.h"
#include "ui/label_options.h"
#include "ui/markup.h"

namespace apsis {

class RasterImage;
struct LabelField;
struct LabelPicture;
struct PictureLayers;
struct StyledText;

// As a label's width: as wide as its text.
inline constexpr double kNaturalWidth = std::numeric_limits<double>::quiet_NaN();

class UIHtmlLabel : public UISprite {
public:
    // A positive `label_ww` is the width; otherwise the label is as wide as its text, less `label_ww`.
    static Ref<UIHtmlLabel> create(const std::string& label, double label_ww, const LabelOptions& ovl = {});
    UIHtmlLabel(const std::string& label, double label_ww, const LabelOptions& ovl = {});
    ~UIHtmlLabel() override;

    // False when nothing was done. `upd_inliners` 0 keeps the blocks of the previous text, 1 rebuilds them,
    // and 2 also lets a cached label render again.
    bool update_text(const std::string& text, int upd_inliners = 1);
    // The text shown, after `replace_autos`.
    const std::string& original_text() const { return original_text_; }

    void finalize(bool includeAllChilds) override;
    void dispose() override;
    std::string toString() const override;

    // Turns "<br>" into a line feed and "<space>" to "<space10>" into runs of the placeholder "#".
    static std::string replace_autos(std::string text);
    // Places the blocks of `text` on `block_layer` by their "atpos" within `box`, without drawing any text.
    static void flattenHtmlInlines(const std::string& text, const Rect& box, UISprite& block_layer,
                                   const LabelOptions& options = {});
    // A number, or a percentage of `dimension`; `def` for an empty text or a percentage of nothing.
    static double strParam2int(std::string_view text, std::optional<double> dimension = {}, double def = 0);

    // Replaces the aliases in font, size and color by what they stand for.
    static void prepareTextFormat(LabelOptions& format_obj);
    // An alias, a number or hexadecimal text as 0xRRGGBB; anything else is red.
    static uint32_t convert2color(const Value& color);

    // A bitmap-font label `label_ww` wide; `kNaturalWidth` fits the text, and a negative width pads it.
    static Ref<UISprite> glyphLabelCreate(const std::string& text, double label_ww,
                                          const LabelOptions& ovl = {});
    // Sets plain text: no markup is read. The new size is known at once, whatever the flag says.
    static void glyphLabelUpdate(const Ref<UISprite>& tx_spr, const std::string& text,
                                 bool immediateInvalidation = false);

    // `event` is "change" after an edit and "enter" for the Enter key. A change gives the text as typed or
    // pasted, line breaks and all, which the callers take as a request to send it; the input shows blanks.
    using InputHandler = std::function<void(const std::string& text, const std::string& event)>;
    static Ref<UISprite> nativeTextFieldCreate(InputHandler onChange, double ww, double hh,
                                               const LabelOptions& overloads = {});
    // The input's text after the update; none once the input has left the stage.
    static std::optional<std::string> nativeTextFieldUpdate(const Ref<UISprite>& input_spr,
                                                            const std::optional<std::string>& newText = {},
                                                            bool setFocus = false, bool selectAll = false);

private:
    enum class State { Live, Finalized, Disposed };

    std::shared_ptr<const LabelPicture> compose(std::shared_ptr<const LabelPicture> cached,
                                                bool rebuild_blocks);
    void parse_inline_stuff(const StyledText& text, const LabelField& field, PictureLayers& pictures);

    LabelOptions options_;
    Ref<UISprite> html_renderlbl_;  // The text.
    Ref<UISprite> html_renderzit_;  // The blocks that are sprites, above it.
    Ref<RasterImage> image_;
    std::shared_ptr<const LabelPicture> picture_;  // None until the first render.
    std::string original_text_;
    std::string debug_id_;
    State state_ = State::Live;
};

}  // namespace apsis
