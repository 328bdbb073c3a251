/*
 * Turns a style into a background sprite and makes the larger pictures that such sprites need.
 * Finding walks the style's size class for a picture with room, then attaches a `BackgroundMeta`,
 * whose picture and class names later lead from the sprite back to its traits. Preparing slices a
 * base picture up to size, stores its texture under the new name, and may leave a closure with the
 * texture's page to make the pixels again. The traits and the shared bases live in function
 * statics without a lock, so these calls belong on one thread.
 */
#include "display/backgrounds.h"

#include <fmt/format.h>

#include <map>

#include "assets/asset_man.h"
#include "core/constants.h"
#include "display/nine_slice.h"

namespace apsis {

namespace {

// The skin is applied before the login, and a report can leave only once that is under way.
constexpr double kReportDelayMs = 1000;

std::map<std::string, BackgroundTraits, std::less<>>& traitsByStyle() {
    static std::map<std::string, BackgroundTraits, std::less<>> bg_styles_meta;
    return bg_styles_meta;
}

// The subtraction is not clamped: a width of 40 with insets of 30 on both sides gives -20, which
// `hasRoom` then finds too small for any positive content width.
Rect innerArea(double width, double height, const ContentInsets& insets) {
    return Rect(insets.left, insets.top, width - insets.horizontal(), height - insets.vertical());
}

// An exact fit counts as room. A texture 300 wide with insets of 30 left and right has 240 for
// content, so 240 fits and 241 does not.
bool hasRoom(const Texture& texture, std::string_view name, double content_ww, double content_hh) {
    const Rect area =
        innerArea(texture.width(), texture.height(), zunAssetMan::assetNameExtractEdgeContentSpace(name));
    return !(content_ww > 0 && content_ww > area.width) && !(content_hh > 0 && content_hh > area.height);
}

// A tiling flag above 0 in the name sets one width for all four edges. Without it the content
// insets serve as the slice edges too.
ContentInsets sliceEdges(std::string_view name) {
    const int edge = zunAssetMan::assetNameExtractFlags(name).tiling;
    return edge > 0 ? ContentInsets{edge, edge, edge, edge}
                    : zunAssetMan::assetNameExtractEdgeContentSpace(name);
}

Ref<Bitmap> tinted(const Bitmap& base, Color tint, double power) {
    // The base comes from the asset manager and may be in use elsewhere, so the tint goes onto a
    // clone.
    const Ref<Bitmap> copy = base.clone();
    copy->transformColors({.red_multiplier = 1 - power,
                           .green_multiplier = 1 - power,
                           .blue_multiplier = 1 - power,
                           .red_offset = static_cast<double>(redOf(tint)),
                           .green_offset = static_cast<double>(greenOf(tint)),
                           .blue_offset = static_cast<double>(blueOf(tint))});
    return copy;
}

void reportMissingBase(const std::string& base_name, const std::string& new_name) {
    const std::string problem = "prepareBackgroundForStyle failed: no BitmapData";
    zunMixins::WARN(problem, Value::list({base_name, new_name}));
    // The message is built now and held by value, because the names are references that may be
    // gone when the delay ends.
    zunFunctor::delayCall(kReportDelayMs, [message = problem + " in:" + base_name + " out:" + new_name] {
        zunMixins::FATAL({}, {.admin_warn = true,
                              .antispam = "script:malformed_bgs",
                              .error_code = IConstants::ERRC_SYSTEM_EXCEPTION,
                              .error_message = message,
                              .silent = true});
    });
}

// The picture is made again from its base when it is first drawn, so the base is a copy that nothing else
// changes. Backgrounds of one base and tint share it while any of them waits.
Ref<Bitmap> baseOf(const std::string& name, const PrepareBackgroundOptions& options) {
    static std::map<std::string, Weak<Bitmap>, std::less<>> shared;
    // A base lives while a background made from it waits to be drawn; the keys of those gone go too.
    std::erase_if(shared, [](const auto& known) { return known.second.expired(); });
    // The tint and its power are part of the key, as each pair gives other pixels:
    // "a|00FF0000|0.4" is not "a|00FF0000|0.5". Without a tint the power has no effect and is left
    // out.
    const std::string key =
        options.tint ? fmt::format("{}|{:08X}|{}", name, *options.tint, options.tint_power) : name;
    // The entries with expired bases were erased just above, so a key found here still locks to a
    // live bitmap.
    if (const auto known = shared.find(key); known != shared.end()) return known->second.lock();

    // The pack's pictures never change, but what the bag holds may.
    Ref<Bitmap> base = zunAssetMan::assetBitmap(name);
    const bool from_pack = static_cast<bool>(base);
    if (!base) base = zunAssetMan::assetBitmapData(name);
    if (!base) return nullptr;
    if (options.tint) base = tinted(*base, *options.tint, options.tint_power);
    // A picture from the bag is cloned, so that later changes there do not reach the waiting
    // closure. A tinted base is a clone already.
    if (!options.tint && !from_pack) base = base->clone();
    // Only bases from the pack are shared. One from the bag has to be read again at the next call,
    // since it may have changed by then.
    if (from_pack) shared.emplace(key, base);
    return base;
}

}  // namespace

Ref<UISprite> Backgrounds::findBackgroundByStyle(std::string_view style, double content_ww, double content_hh,
                                                 const SizeClasses& classes, const WrapPosition& position) {
    const auto size_class = classes.find(style);
    if (size_class == classes.end()) return nullptr;

    for (const std::string& name : size_class->second) {
        const Ref<Texture> texture = zunAssetMan::assetTexture(name);
        // Comparing addresses, not names, keeps a name that is listed twice from passing as the
        // last at its first place.
        const bool is_last = &name == &size_class->second.back();
        // A picture without a texture is passed over, even the last one, so a known class can
        // still give null.
        if (!texture || !(is_last || hasRoom(*texture, name, content_ww, content_hh))) continue;

        const Ref<UISprite> background =
            UISprite::wrapAround(name, position.x, position.y, position.xfrac, position.yfrac);
        bginitBorders(background, name);
        // Must follow `bginitBorders`, which assigns the whole meta and would clear the class
        // name.
        background->attachment<BackgroundMeta>().bg_sizeclass = style;
        return background;
    }
    return nullptr;
}

Ref<UISprite> Backgrounds::constructBackgroundByStyle(std::string_view style, double content_ww,
                                                      double content_hh, const SizeClasses& classes) {
    Ref<UISprite> background;
    if (style.empty()) {
        background = UISprite::create();
        background->freezeDimensions(content_ww, content_hh);
    } else {
        background = findBackgroundByStyle(style, content_ww, content_hh, classes);
        // Its meta already names the chosen picture and the class. Running `bginitBorders` below
        // with the style would overwrite both.
        if (background) return background;
        background = UISprite::wrapAround(style);
    }
    bginitBorders(background, style);
    return background;
}

// Asking for a name creates its entry, and the entry for a picture's name hides the one of its
// size class in the lookup by sprite, even while still empty. The reference stays good when more
// names are added, because map nodes do not move.
BackgroundTraits& Backgrounds::backgroundTraitsForStyle(std::string_view name) {
    return traitsByStyle()[std::string(name)];
}

const BackgroundTraits* Backgrounds::backgroundTraitsForStyle(const Ref<UISprite>& sprite) {
    const BackgroundMeta* meta = sprite ? sprite->findAttachment<BackgroundMeta>() : nullptr;
    if (!meta) return nullptr;
    auto traits = traitsByStyle().find(meta->bg_style);
    if (traits == traitsByStyle().end()) traits = traitsByStyle().find(meta->bg_sizeclass);
    return traits == traitsByStyle().end() ? nullptr : &traits->second;
}

bool Backgrounds::prepareBackgroundForStyle(const std::string& base_name, const std::string& new_name,
                                            double new_ww, double new_hh,
                                            const PrepareBackgroundOptions& options) {
    // The name alone decides. A second call with another size or tint keeps the first texture.
    if (zunAssetMan::assetTexture(new_name)) return true;

    const Ref<Bitmap> base = baseOf(base_name, options);
    if (!base) {
        reportMissingBase(base_name, new_name);
        return false;
    }

    const ContentInsets edges = sliceEdges(options.refpic_format.empty() ? base_name : options.refpic_format);
    // The closure holds a reference to the base and its own copies of the sizes, so it can run
    // long after this call and give the same picture again.
    const auto grow = [base, new_ww, new_hh, inner = innerArea(base->width(), base->height(), edges)] {
        return NineSlice::scale9xShape4Bitmap(base, new_ww, new_hh, inner);
    };
    const Ref<Bitmap> grown = grow();
    const Ref<Texture> texture = zunAssetMan::uploadTexture(new_name, *grown);
    if (!texture) return false;
    zunAssetMan::assetSetTexture(new_name, texture);
    // Most are not shown for a long while, some never; slicing is quick, and a base is small.
    TexturePage& page = texture->page();
    // The closure makes the pixels of this one picture, so it may stand in for the page only when
    // the page has exactly that size in pixels. Otherwise the page stays as uploaded.
    if (page.width == grown->pixels().width && page.height == grown->pixels().height)
        page.makeWhenTaken([grow] { return grow()->pixels(); });
    return true;
}

void Backgrounds::bginitBorders(const Ref<UISprite>& sprite, std::optional<std::string_view> name) {
    if (!sprite) return;
    if (!name) return sprite->dropAttachment<BackgroundMeta>();
    // `insets` receives the content area, not the edge widths: a sprite of 200 by 100 with insets
    // of 30 all round gets 30, 30, 140, 40. It is worked out from the present size, so call this
    // again after resizing the sprite.
    sprite->attachment<BackgroundMeta>() = {
        .insets = innerArea(sprite->ww(), sprite->hh(), zunAssetMan::assetNameExtractEdgeContentSpace(*name)),
        .bg_style = std::string(*name)};
}

}  // namespace apsis
