// An OpenGL ES 2 context that draws into memory and needs no display.
#pragma once

#include "platform/window.h"

namespace apsis {

class OffscreenGl {
public:
    // Makes the context current, or throws `std::runtime_error`. A drawable with a stencil is drawn into
    // as the desktop's window is on a graphics card; without one, as on a software rasteriser or in a
    // browser.
    explicit OffscreenGl(PixelSize size, bool stencil = false);
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;
    ~OffscreenGl();

    void resize(PixelSize size);

private:
    // EGL's handles, whose header would drag X11's macros into every test.
    void* display_;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace apsis
