// A picture that nodes can show: a whole bitmap or a region of one. It never changes, and its pixels
// live as long as anything shows any region of them, so a texture is released by dropping the reference.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "base/pixels.h"
#include "base/value.h"

namespace apsis {

class Bitmap;

// The pixels that a texture shares with its regions. They move to the GPU when first drawn. Until then a
// page that is mostly transparent, such as an atlas with room to spare, keeps only the tiles that hold
// something, and an opaque grey one, such as a map for a filter, one byte a pixel: many pages wait long for
// their first screen, and some never see one.
class TexturePage : public RefCounted {
public:
    explicit TexturePage(Pixels pixels);
    ~TexturePage() override;

    // Never used twice in a run.
    const std::uint64_t id;
    const int width;
    const int height;
    const bool opaque;

    // For atlases that grow: writes pixels into a part of the page that no region shows yet.
    void fillIn(int x, int y, Pixels pixels);

    struct Patch {
        int x;
        int y;
        Pixels pixels;
    };

    // Lets the page give up its pixels until they are taken, when `make` makes the same ones again: for
    // pictures that are quick to make and that many runs never show. Once the renderer has them, it does
    // nothing.
    void makeWhenTaken(std::function<Pixels()> make);
    // For pictures that can be made again at any time, such as those decoded from the program's own files:
    // the page may then give up its pixels, the driver's copy too, while nothing shows it. Should `make`
    // give no pixels after all, the page is lost: it shows nothing from then on, and is not made again.
    void canMakeAgain(std::function<Pixels()> make);
    bool isLost() const { return lost_; }
    // For the painter, before it draws a part of the page that hides what lies beneath it: the pixels that
    // the page is to make are made now, so that a page lost on the way is known before it hides anything.
    // False for a lost page.
    bool makeForDrawing();
    // For pictures that nothing can make again but that are held compactly, as an atlas of downloaded
    // pictures with much room to spare is in its tiles: the page keeps them when the renderer takes a copy,
    // so that it may give up the driver's copy while nothing shows it. A page held whole, or whose tiles are
    // more than a quarter of it, keeps nothing.
    void keepWhenTaken();
    bool canBeMadeAgain() const { return remake_ || keeps_; }
    // For an atlas that takes no more pictures, such as one packed from top to bottom that leaves much of
    // its page clear: the renderer takes only the part of the page, from its top-left corner, that holds
    // pixels, and a clear row and column beyond them where the page has them. Texture coordinates still
    // span the whole page. Filling the page in before the renderer takes it makes it whole again.
    void trimWhenTaken();
    // The columns and rows, from the top-left corner, that `takePixels` gives: the whole page unless it
    // trims.
    PixelSize takenSize() const;
    // Lets the pixels go until they are taken again, when the page can make them again or keeps them; the
    // driver's copy goes with the reference to it. Whether anything went: false, and nothing changes, when
    // it cannot, has patches to apply, or holds only what it keeps.
    bool giveUpPixels();

    // Of the pixels in a box of the page: the box of those that are not wholly transparent (empty when all
    // are), and whether every pixel of that box is opaque. Nothing once a page that is not opaque no longer
    // holds its pixels.
    struct Coverage {
        Rect visible;
        bool opaque;
    };
    std::optional<Coverage> coverageOf(const Rect& area) const;
    // Of the pixels in a box of the page that are not wholly transparent, the corner farthest from `centre`,
    // with a page pixel `unit` wide and tall, as a distance in those units: 0 when there are none, nothing
    // once a page that is not opaque no longer holds its pixels.
    std::optional<double> farthestFrom(const Rect& area, Point centre, Point unit) const;
    // Within a box of the page, one of wholly opaque pixels around its middle: as wide as the middle row's
    // run of them and as tall as the rows that keep three quarters of that, such as the inside of a panel
    // whose edges or corners are soft. Empty where the middle pixel is not opaque, its run is a pixel, or the
    // pixels are gone.
    Rect solidWithin(const Rect& box) const;

    // For the renderer, which takes the pixels, or those of `takenSize()`, and leaves its own copy; then the
    // page holds none.
    Pixels takePixels();
    // A copy of the pixels that have not been taken yet.
    Pixels pixels() const;
    // The bytes of pixels that the page itself holds, less the patches.
    std::int64_t heldBytes() const;

    std::vector<Patch> pending_patches;
    Ref<RefCounted> uploaded;

    // Over all pages that exist, whether their pixels are here or with the renderer.
    static std::int64_t totalBytes();
    // Over all pages, the bytes of pixels that no renderer has taken yet, less the patches.
    static std::int64_t waitingBytes();

private:
    void splitIntoTiles();
    // Calls `visit(pixels, x, y, count)` for the rows of stored pixels within the edges, piece by piece,
    // with no pixels for a tile that is all transparent.
    template <class Visit>
    void eachRow(int left, int top, int right, int bottom, Visit visit) const;
    // Calls `visit(from, to, y)` for each row within the edges that holds pixels not wholly transparent,
    // with the first of those and one past the last.
    template <class Visit>
    void eachShownRun(int left, int top, int right, int bottom, Visit visit) const;
    void keepOnlyGrey();
    Pixels madeAgain();
    // The tiles' pixels in a picture of the given size from the page's top-left corner.
    Pixels assembled(PixelSize size) const;
    void countHeld(std::int64_t bytes);

    // Either the whole picture, or its 32-pixel tiles in rows (smaller at the right and bottom
    // edges), with an empty one for each that is all transparent, or the grey level of each pixel.
    Pixels whole_;
    std::vector<Pixels> tiles_;
    std::vector<std::uint8_t> grey_;
    std::function<Pixels()> make_;
    std::function<Pixels()> remake_;
    bool keeps_ = false;
    bool trims_ = false;
    bool lost_ = false;
    std::int64_t held_bytes_ = 0;
};

class Texture : public Object {
public:
    // Transparent pixels around a large picture that let it be drawn turned in upright bands, which reach a
    // little past what it shows; where a page has less room around a picture, it is drawn whole.
    static constexpr int kRoomToTurn = 24;

    // `scale` is stored pixels to a logical one. Every other measure here is logical.
    static Ref<Texture> fromPixels(Pixels pixels, double scale = 1);
    // Copies the bitmap as it is now.
    static Ref<Texture> fromBitmap(const Bitmap& bitmap);
    // Of wholly white pixels, which a tint turns into any plain colour. An image of it is drawn as a plain
    // fill of its tint: the same pixels, which a rasteriser draws faster than a picture's.
    static Ref<Texture> plainWhite();

    // A part of this texture. An atlas trims transparent borders; `frame` puts them back: it is the
    // untrimmed picture's rectangle relative to the region's corner, so its x and y are 0 or negative.
    Ref<Texture> region(const Rect& area, std::optional<Rect> frame = std::nullopt) const;

    // With the frame.
    double width() const { return width_; }
    double height() const { return height_; }
    double scale() const { return scale_; }
    // Where the stored pixels lie within width() and height().
    const Rect& content() const { return content_; }
    // The same pixels as fractions of the page.
    const Rect& coordinates() const { return coordinates_; }
    // The part of content() whose pixels are not all wholly transparent, in whole stored pixels, and whether
    // every pixel of it is opaque; where the pixels were not at hand when the texture was made, all of
    // content(), not known to be opaque.
    const Rect& visible() const { return visible_; }
    bool isOpaque() const { return opaque_; }
    // A box within visible() whose every pixel is opaque: all of it when isOpaque(); else, for a large
    // picture, the inside of one whose edges are soft; or empty.
    const Rect& solid() const { return solid_; }
    // What a quad must cover to show the same pixels: visible() and one stored pixel around it, which
    // smoothing reads near the edge, within content(). Where and as what fractions of the page.
    const Rect& drawn() const { return drawn_; }
    const Rect& drawnCoordinates() const { return drawn_coordinates_; }
    // Turned, a quad need not cover more of drawn() than the circle of this radius around its middle, which
    // holds every pixel of it that may show; 0 where nothing is left out that way, or it is not known.
    double drawnRadius() const { return drawn_radius_; }
    // Where a quad of it that drawnRadius() cuts may take its coordinates from without smoothing reading
    // another picture's pixels: content() less a texel, or more where the page is transparent around it.
    const Rect& sampled() const { return sampled_; }
    bool isPlainWhite() const { return plain_white_; }
    // One stored pixel, in this texture's units.
    Point texel() const;
    TexturePage& page() const { return *page_; }

private:
    Texture(Ref<TexturePage> page, double scale, const Rect& coordinates, const Rect& content, Point size);

    Ref<TexturePage> page_;
    Rect coordinates_;
    Rect content_;
    Rect visible_;
    bool opaque_ = false;
    Rect solid_;
    Rect drawn_;
    Rect drawn_coordinates_;
    double drawn_radius_ = 0;
    Rect sampled_;
    bool plain_white_ = false;
    double width_;
    double height_;
    double scale_;
};

}  // namespace apsis
