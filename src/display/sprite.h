// The node that every screen and widget is made of. To a scene node it adds a logical size, placement by
// fractions, pictures by name or address, and timers and listeners that end when it leaves the stage.
//
//     auto panel = UISprite::wrapAround("popup_bg");
//     panel->addChildAligned(icon, 0, 0.5, 10, 0, 0, 0.5);  // left middle, 10 px in
//     panel->addChildAlignedA(label, uiLayout().title_pos);
//     panel->startLocalTimer_tf(100, whileAlive(this, &Shop::refresh));
//
// A new sprite is not touchable, so touches pass through it until `UIButton` gives it a tap. Whatever takes a
// sprite accepts null and then does nothing, and so `wrapAround` of a missing picture needs no test.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/placement.h"
#include "base/value.h"
#include "core/functor.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "display/action.h"
#include "display/load_image_options.h"
#include "scene/filter.h"
#include "scene/image.h"
#include "scene/node.h"

namespace apsis {

// What `dumpState` records. `undumpState` applies the fields that are present, but never pivots or `ts`.
struct SpriteState {
    std::optional<double> alpha, hh, pivotX, pivotY, rotation, scaleX, scaleY, ts, ww, x, y;
};

class UISprite : public Node, public IFinalizable {
public:
    static constexpr BlendMode BLEND_NOALPHA = BlendMode::None;

    // Picture downloads that have not ended yet, of all sprites.
    static inline int loadingInProgress = 0;
    // How many local timers there are of each name, for bug reports.
    static Value uispr_localtimers_dbg();

    static Ref<UISprite> create(std::string debug_name = {}) { return make<UISprite>(std::move(debug_name)); }
    explicit UISprite(std::string debug_name = {});
    ~UISprite() override;

    // A new sprite with the content at (x, y) and its pivot at the given fractions of the content's size.
    // `wrapAround` takes a picture's name or a "gen://" quad; a missing picture gives a warning and null.
    static Ref<UISprite> wrapAround(std::string_view asset, double x = 0, double y = 0, double xfrac = 0,
                                    double yfrac = 0);
    static Ref<UISprite> wrapAroundImage(const Ref<Image>& image, double x = 0, double y = 0,
                                         double xfrac = 0, double yfrac = 0);
    static Ref<UISprite> wrapAroundSprite(const Ref<Node>& node, double x = 0, double y = 0, double xfrac = 0,
                                          double yfrac = 0);
    // The same main picture at the same position, scale, pivot and rotation; nothing else is copied.
    static Ref<UISprite> makeCopyFrom(const Ref<UISprite>& source);

    // ---- Size and placement

    // The logical size: the frozen size times the scale (negative when mirrored), or else the drawn size.
    int ww() const;
    int hh() const;
    // Fixes the logical size; a negative value takes the drawn one. The placeholder is an unseen child of
    // that size, which makes the drawn bounds cover it too.
    void freezeDimensions(double width = -1, double height = -1, bool withPlaceholder = false);

    // Adds the child with its (pxfrac, pyfrac) point on this sprite's (xfrac, yfrac) point plus the offsets,
    // in whole pixels. Pivots are not looked at: a child that pivots on its centre is centred by fractions 0.
    void addChildAligned(const Ref<UISprite>& child, double xfrac = 0.5, double yfrac = 0.5, double xoff = 0,
                         double yoff = 0, double pxfrac = 0.5, double pyfrac = 0.5);
    void addChildAlignedA(const Ref<UISprite>& child, const Placement& at, double xoff2 = 0,
                          double yoff2 = 0);
    // Places the child in the same way without adding it.
    void moveChildAlignedA(const Ref<UISprite>& child, const Placement& at = {}, double xoff2 = 0,
                           double yoff2 = 0) const;

    // In the parent's space.
    int center_x() const;
    int center_y() const;
    // The sum of the ancestors' rotations, without its own.
    double rotation_abs() const;

    SpriteState dumpState() const;
    // The recorded size includes the scale, and is frozen as it stands.
    void undumpState(const std::optional<SpriteState>& state);

    // ---- Pictures

    // Shows the picture of an address, a name, "res://name" or a "gen://" quad in place of the current one.
    // Size tags in the address freeze the size at once. Gives -1 without an address, 1 when the picture is
    // there already and 0 while it downloads. The newest request wins; sprites share one download an address.
    // A failed download warns and calls neither callback.
    int loadImage(const std::string& url, LoadImageOptions options = {});
    // Freezes the size now and loads at every `onDLA`, which a paged list calls on the items that it shows.
    void loadImageOnDLA(const std::string& url, LoadImageOptions options = {});
    void onDLA();
    // Fetches a picture into the cache.
    static void preloadImage(const std::string& url);

    // ---- Looks

    // Filters never nest: this clears the descendants' filters, and refuses under an ancestor that has one.
    bool attachFilter(const Ref<Filter>& filter);
    void addBlend(BlendMode mode) { setBlendMode(mode); }
    // By name: "add", "screen", "multiply"...
    void addBlend(std::string_view mode);
    void scaleFiltering(bool smoothing);

    // Shows only a rectangle of the sprite's own space; none shows all.
    void addClipRect(const std::optional<Rect>& rect);
    // Show a fraction of the logical size. With `useFullBnds` it is measured from the drawn bounds' edge.
    void addHmask(double fraction, bool l2r = true, bool useFullBnds = false);
    void addVmask(double fraction, bool t2b = true);
    double getHmask() const { return hmask_v_; }
    double getVmask() const { return vmask_v_; }
    // Shows one frame of a picture that is a grid of frames.
    void addAMaskFrame(int frame_x, int frame_y, int max_frames_x, int max_frames_y, bool pivot2center);

    // ---- Lifetime

    // Removes a node from its parent and disposes it. False for null.
    static bool unchild(Ref<Node> node);
    // Makes leaving the stage finalize the sprite's whole subtree and then run `cleanup`.
    static void pinToStage(const Ref<UISprite>& sprite, std::function<void()> cleanup = {});

    // Removal actions run once, in order, when the sprite next leaves the stage or is finalized; at once when
    // it is disposed already. Given an object, the action removes it if it is a node, applies it to the
    // sprite if it is a functor, and finalizes it if it can be finalized.
    void addOnRemovedFromStage(Action<UISprite&> action);
    void addOnRemovedFromStage(const Ref<RefCounted>& object);

    // Runs `tick` every `delay_ms` until it returns true or the sprite leaves the stage.
    TimerId startLocalTimer_tf(double delay_ms, Action<> tick, std::string_view name = {});
    // Listens to a global event until the sprite leaves the stage. The handler takes the event's data, its
    // name and its data, or nothing.
    void startLocalListener(std::string_view event, Action<const Value&> handler);
    void startLocalListener(std::string_view event, GlobalListener handler);

    // Drops the listeners, runs the removal actions and drops the main picture. The sprite stays in its
    // parent.
    void finalize(bool includeAllChilds) override;
    void dispose() override;

    // Names the sprite and counts it among the live objects of the debug statistics.
    void watchInst(std::string debug_name);
    std::string toString() const override;

    // ---- What other code keeps on a sprite. Disposing drops all of it.

    // The sprite's one T, made on first use. Declare a small struct for what you keep; a reference to it is
    // good only until the sprite is disposed, so fetch it again after running anyone's callback.
    template <class T>
    T& attachment() {
        if (T* found = findAttachment<T>()) return *found;
        attachments_.push_back({&kAttachmentKey<T>, std::make_shared<T>()});
        return *static_cast<T*>(attachments_.back().object.get());
    }
    template <class T>
    T* findAttachment() const {
        return static_cast<T*>(attachmentAt(&kAttachmentKey<T>));
    }
    template <class T>
    void dropAttachment() {
        dropAttachmentAt(&kAttachmentKey<T>);
    }

    Value anydata = Value::record();  // For keys that are named by data or shared between features.
    std::string spr_dbgname;
    Ref<Image> inner_image;      // The main picture.
    Ref<UISprite> inner_image2;  // The picture of a "res://" address.
    bool isHardPinned = false;

private:
    struct Attached {
        const void* key;
        std::shared_ptr<void> object;
    };

    template <class T>
    static inline char kAttachmentKey;  // Only its address matters.

    void* attachmentAt(const void* key) const;
    void dropAttachmentAt(const void* key);
    void runRemovalActions();
    void freezeIfUnfrozen();

    int frozen_ww_ = -1;
    int frozen_hh_ = -1;
    double hmask_v_ = 1;
    double vmask_v_ = 1;
    std::vector<Action<UISprite&>> removal_actions_;
    ListenerId removal_listener_ = 0;
    std::vector<Attached> attachments_;
};

// A placement from data: a list of up to six numbers, of which the missing ones keep their defaults.
Placement placementFrom(const Value& list);

// A name for debug output and logs, with "???" standing in for none.
std::string nameOrUnknown(std::string_view name);

}  // namespace apsis
