// Shows only the parts of a window's picture that changed, where its GL drawable can keep what was drawn
// into it: an X window whose GLX context copies part of its back buffer to the screen without swapping, or
// an EGL surface whose swap preserves the back buffer. Anywhere else it swaps the whole picture.
#pragma once

#include <span>
#include <vector>

#include "platform/window.h"

struct SDL_Window;

namespace apsis {

class AreaPresenter {
public:
    // Looks at the context that is current for `window`.
    explicit AreaPresenter(SDL_Window* window);

    // Whether the current context is drawn by a software rasteriser, as far as the window system tells.
    static bool rasterisesInSoftware();

    bool keepsPicture() const { return way_ != Way::kSwap; }
    // `areas` are in whole pixels of the drawable, from its top left. Says whether the drawable still
    // holds what was drawn; after a change of its size it does not, and it must be drawn whole again.
    bool present(std::span<const Rect> areas);
    // As the X server tells it, which may be later than SDL does.
    void noteWindowSize(PixelSize size);

private:
    enum class Way { kSwap, kCopySubBuffer, kPreservedSwap };

    bool findCopySubBuffer();
    bool findPreservedSwap();

    SDL_Window* window_;
    Way way_ = Way::kSwap;
    // The window system's handles and entry points, which the presenting way needs.
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    void* surface_ = nullptr;
    void* copy_sub_buffer_ = nullptr;
    void* swap_with_damage_ = nullptr;
    PixelSize presented_size_;
    PixelSize window_size_;
    bool must_swap_ = false;
    std::vector<int> rectangles_;
};

}  // namespace apsis
