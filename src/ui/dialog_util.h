// One name for the helpers around dialogs and panels: plain images, backgrounds, layout, container tags and
// the modality lock, each documented in its own header under display/, and the dialogs' animations.
#pragma once

#include <functional>
#include <string_view>

#include "anim/show_hide_options.h"
#include "display/backgrounds.h"
#include "display/container_tags.h"
#include "display/layout.h"
#include "display/modality.h"
#include "display/plain_images.h"

namespace apsis {

// Plays one half of a dialog's animation. The hiding half must remove the dialog.
using InOutAnimation = std::function<void(const Ref<UISprite>& dialog, bool hide)>;

class UIDialogUtil : public PlainImages,
                     public Backgrounds,
                     public ItemLayout,
                     public ContainerTags,
                     public Modality {
public:
    // Closes every sprite with the tag as a dialog, and gives their number.
    static int closeContainerByTag(std::string_view tag, bool forced = true);

    // Both act only at the full graphics level, and what `extra` gives replaces their own choices, except for
    // the sounds. The first pops the dialog out of a tap of the last two seconds, if there was one.
    static void animateFromLastButton(const Ref<UISprite>& dialog, PopOptions extra = {});
    // Give `x_from` or `y_from`.
    static void animateBySlideIn(const Ref<UISprite>& dialog, PopOptions extra = {});

    // Plays the showing half, and keeps the other for `UIDialog::closeDialog`. False when the dialog has an
    // animation already.
    static bool addDialogInOutAnimation(const Ref<UISprite>& dialog, InOutAnimation animation,
                                        bool skipShow = false);
};

}  // namespace apsis
