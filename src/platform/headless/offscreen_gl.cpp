#include "platform/headless/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdexcept>

#include <fmt/format.h>

namespace apsis {
namespace {

// clang-format off
constexpr EGLint kConfigAttributes[] = {
    EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
    EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
    EGL_NONE,
};
// clang-format on
// As the window's on a graphics card, for the damaged areas.
constexpr EGLint kStencilBits = 8;
constexpr EGLint kContextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};

void require(bool succeeded, std::string_view step) {
    if (succeeded) return;
    throw std::runtime_error(
        fmt::format("no off-screen GL: cannot {} (EGL error {:#x})", step, eglGetError()));
}

// The first match has the most colour bits; what the tests read back should have exactly eight. Matches
// without depth come first, and drawing needs none.
EGLConfig chooseConfig(EGLDisplay display, EGLint stencil_bits) {
    constexpr EGLint kCapacity = 256;
    EGLConfig configs[kCapacity];
    EGLint count = 0;
    eglChooseConfig(display, kConfigAttributes, configs, kCapacity, &count);
    for (EGLint i = 0; i < count; ++i) {
        EGLint red_bits = 0;
        EGLint stencil = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &red_bits);
        eglGetConfigAttrib(display, configs[i], EGL_STENCIL_SIZE, &stencil);
        if (red_bits == 8 && stencil == stencil_bits) return configs[i];
    }
    return nullptr;
}

}  // namespace

OffscreenGl::OffscreenGl(PixelSize size, bool stencil)
    : display_(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) {
    require(eglInitialize(display_, nullptr, nullptr), "open a display");
    config_ = chooseConfig(display_, stencil ? kStencilBits : 0);
    require(config_, "find a pixel format");
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, kContextAttributes);
    require(context_, "create a context");
    resize(size);
}

// The display stays initialised: it belongs to the process, and starting the driver is the slow part.
OffscreenGl::~OffscreenGl() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display_, surface_);
    eglDestroyContext(display_, context_);
}

void OffscreenGl::resize(PixelSize size) {
    const EGLint attributes[] = {EGL_WIDTH, size.width, EGL_HEIGHT, size.height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display_, config_, attributes);
    require(surface && eglMakeCurrent(display_, surface, surface, context_), "create a surface");
    if (surface_) eglDestroySurface(display_, surface_);
    surface_ = surface;
}

}  // namespace apsis
