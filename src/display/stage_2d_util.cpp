// The overlay, the window's display mode, and colours.
#include "display/stage_2d_util.h"

#include "audio/host_specials.h"
#include "base/number.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "scene/scene.h"

namespace apsis {

void zunStage2dUtil::hideContextMenu() {
    if (hasPlatform()) platform().window().hideContextMenu();
}

bool zunStage2dUtil::setFullscreenMode(bool fullscreen) {
    return zunHostSpecials::setFullscreenMode(fullscreen);
}

// Without a platform the answer is false.
bool zunStage2dUtil::isFullscreenMode() {
    return hasPlatform() && platform().window().isFullscreen();
}

// The quad sits at the origin of a wrapper. Position and touchability are set on the wrapper,
// which is what the caller gets, and the alpha on the quad inside.
Ref<Node> zunStage2dUtil::makeFiller(double width, double height, Color color, double x, double y,
                                     double alpha) {
    const Ref<Quad> quad = make<Quad>(width, height, color);
    quad->setAlpha(alpha);
    const Ref<Node> filler = wrapAround(quad);
    filler->setPosition(x, y);
    filler->setTouchable(false);
    return filler;
}

// The coordinates place the node inside the wrapper; the wrapper itself stays where a new node
// starts.
Ref<Node> zunStage2dUtil::wrapAround(const Ref<Node>& node, double x, double y) {
    const Ref<Node> wrapper = make<Node>();
    if (node) node->setPosition(x, y);
    wrapper->addChild(node);
    return wrapper;
}

// With neither a stage given nor a scene present, the node is not added anywhere and the caller is
// not told.
void zunStage2dUtil::addChildStage2d(const Ref<Node>& node, const Ref<Node>& stage) {
    if (stage) {
        stage->addChild(node);
    } else if (hasScene()) {
        scene().overlay().addChild(node);
    }
}

bool zunStage2dUtil::unchild2d(const Ref<Node>& node) {
    if (!node || !node->parent()) return false;
    node->removeFromParent();
    return true;
}

Point zunStage2dUtil::relativeOffset(const Node& from, const Node& to) {
    return to.transformTo(&from).apply(Point());
}

// Red, green and blue are mixed separately and turned into whole numbers by toInt. The fraction is
// not clamped here, so callers should keep it from 0 to 1.
Color zunStage2dUtil::mixColors(Color from, Color to, double fraction) {
    const auto channel = [&](int (*of)(Color)) { return toInt(mix(of(from), of(to), fraction)); };
    return makeColor(channel(redOf), channel(greenOf), channel(blueOf));
}

}  // namespace apsis
