// Helpers for the overlay above the game's stage (the preloader, the editor's file buttons), for the window's
// display mode, and for composing bitmaps out of nodes.
#pragma once

#include <optional>

#include "display/backgrounds.h"
#include "display/nine_slice.h"
#include "display/stage_gpu_util.h"

namespace apsis {

// An image that keeps its bitmap in main memory, and so can be drawn into another.
class BitmapImage : public Image {
public:
    explicit BitmapImage(const Ref<Bitmap>& source) : Image(Texture::fromBitmap(*source)), bitmap(source) {}

    const Ref<Bitmap> bitmap;
};

class zunStage2dUtil : public NineSlice, private zunStageGpuUtil {
public:
    using zunStageGpuUtil::parentsChain;
    using zunStageGpuUtil::putOnBottom;
    using zunStageGpuUtil::putOnTop;
    using zunStageGpuUtil::removeAllChildren;

    // Leaves the right mouse button to the game.
    static void hideContextMenu();
    // False, with a log line and a normal window, when the system refuses.
    static bool setFullscreenMode(bool fullscreen);
    static bool isFullscreenMode();

    // An untouchable rectangle.
    static Ref<Node> makeFiller(double width, double height, Color color = kBlack, double x = 0, double y = 0,
                                double alpha = 1);
    static Ref<Node> wrapAround(const Ref<Node>& node, double x = 0, double y = 0);
    // Adds the node to `stage`, by default the overlay.
    static void addChildStage2d(const Ref<Node>& node, const Ref<Node>& stage = nullptr);
    // Without disposing it. False when it has no parent.
    static bool unchild2d(const Ref<Node>& node);
    // The origin of `to` in the space of `from`.
    static Point relativeOffset(const Node& from, const Node& to);

    // Draws the quads and `BitmapImage`s of a subtree, with room around its bounds. The pixels of other
    // images are the GPU's and stay out.
    static Ref<Bitmap> renderToBitmapData(const Node& node, const Margins& margins = {});
    static Ref<BitmapImage> renderToBitmap(const Node& node, const Margins& margins = {});
    // Null for an empty area.
    static Ref<Bitmap> bitmapGetArea(const Bitmap& bitmap, const Rect& area);
    // Fills an area of `target` with the bitmap, transformed and repeated from the area's corner.
    static void bitmapDrawInto(const Ref<Node>& target, const Ref<Bitmap>& bitmap, const Rect& area,
                               const Matrix& transform = {});

    static Color mixColors(Color from, Color to, double fraction);
};

}  // namespace apsis
