// A file of its own, because the X and EGL headers claim names such as Window, None and Bool.
#include "platform/desktop/area_presenter.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <string_view>
#include <utility>

#include "base/number.h"
#include "base/text.h"

namespace apsis {
namespace {

using GlxCurrent = void* (*)();
using GlxCurrentDrawable = XID (*)();
using GlxCurrentDisplay = Display* (*)();
using GlxExtensions = const char* (*)(Display*, int);
using GlxProcAddress = void* (*)(const unsigned char*);
using GlxCopySubBuffer = void (*)(Display*, XID, int, int, int, int);
using GlxRendererInteger = int (*)(int, unsigned int*);

constexpr int kGlxRendererAccelerated = 0x8186;

// The share of the box around the changed areas past which it is copied whole, and the most copies a frame.
constexpr double kMostOfTheBox = 0.75;
constexpr std::size_t kMostCopies = 16;

// An entry point of a library that SDL has already loaded for its context; nothing when it has not, as the
// library of the other window system.
void* loadedEntry(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return nullptr;
    void* entry = dlsym(handle, name);
    dlclose(handle);
    return entry;
}

template <class Function>
Function loaded(const char* library, const char* name) {
    return reinterpret_cast<Function>(loadedEntry(library, name));
}

// A list of extensions, which a driver may not give.
std::string_view orNothing(const char* list) {
    return list ? list : "";
}

}  // namespace

AreaPresenter::AreaPresenter(SDL_Window* window) : window_(window) {
    if (findCopySubBuffer()) {
        way_ = Way::kCopySubBuffer;
    } else if (findPreservedSwap()) {
        way_ = Way::kPreservedSwap;
    }
}

bool AreaPresenter::rasterisesInSoftware() {
    constexpr const char* kLibrary = "libGL.so.1";
    const auto current_display = loaded<GlxCurrentDisplay>(kLibrary, "glXGetCurrentDisplay");
    const auto extensions = loaded<GlxExtensions>(kLibrary, "glXQueryExtensionsString");
    const auto address = loaded<GlxProcAddress>(kLibrary, "glXGetProcAddressARB");
    Display* display = current_display ? current_display() : nullptr;
    if (!display || !extensions || !address ||
        !listsWord(orNothing(extensions(display, DefaultScreen(display))), "GLX_MESA_query_renderer"))
        return false;
    const auto renderer = reinterpret_cast<GlxRendererInteger>(
        address(reinterpret_cast<const unsigned char*>("glXQueryCurrentRendererIntegerMESA")));
    unsigned int accelerated = 1;
    return renderer && renderer(kGlxRendererAccelerated, &accelerated) && accelerated == 0;
}

// A GLX drawable that is never swapped keeps its back buffer, of which a part at a time is shown.
bool AreaPresenter::findCopySubBuffer() {
    constexpr const char* kLibrary = "libGL.so.1";
    const auto current = loaded<GlxCurrent>(kLibrary, "glXGetCurrentContext");
    const auto current_drawable = loaded<GlxCurrentDrawable>(kLibrary, "glXGetCurrentDrawable");
    const auto extensions = loaded<GlxExtensions>(kLibrary, "glXQueryExtensionsString");
    const auto address = loaded<GlxProcAddress>(kLibrary, "glXGetProcAddressARB");
    if (!current || !current_drawable || !extensions || !address || current() != SDL_GL_GetCurrentContext())
        return false;

    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window_, &system) || system.subsystem != SDL_SYSWM_X11) return false;
    Display* display = system.info.x11.display;
    const char* names = extensions(display, DefaultScreen(display));
    if (current_drawable() != system.info.x11.window ||
        !listsWord(orNothing(names), "GLX_MESA_copy_sub_buffer"))
        return false;
    // A copy waits for no vertical blank, which a graphics card's swap does, and there costs nothing anyway.
    if (!rasterisesInSoftware()) return false;
    copy_sub_buffer_ = address(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA"));
    display_ = display;
    drawable_ = system.info.x11.window;
    return copy_sub_buffer_ != nullptr;
}

// An EGL surface keeps its back buffer across swaps when asked to; the swap then says what changed where
// it can.
bool AreaPresenter::findPreservedSwap() {
    constexpr const char* kLibrary = "libEGL.so.1";
    const auto current = loaded<PFNEGLGETCURRENTCONTEXTPROC>(kLibrary, "eglGetCurrentContext");
    const auto current_display = loaded<PFNEGLGETCURRENTDISPLAYPROC>(kLibrary, "eglGetCurrentDisplay");
    const auto current_surface = loaded<PFNEGLGETCURRENTSURFACEPROC>(kLibrary, "eglGetCurrentSurface");
    const auto set = loaded<PFNEGLSURFACEATTRIBPROC>(kLibrary, "eglSurfaceAttrib");
    const auto extensions = loaded<PFNEGLQUERYSTRINGPROC>(kLibrary, "eglQueryString");
    const auto address = loaded<PFNEGLGETPROCADDRESSPROC>(kLibrary, "eglGetProcAddress");
    if (!current || !current_display || !current_surface || !set || !extensions || !address ||
        current() != SDL_GL_GetCurrentContext())
        return false;
    EGLDisplay display = current_display();
    EGLSurface surface = current_surface(EGL_DRAW);
    if (set(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) != EGL_TRUE) return false;
    const char* names = extensions(display, EGL_EXTENSIONS);
    if (listsWord(orNothing(names), "EGL_KHR_swap_buffers_with_damage")) {
        swap_with_damage_ = reinterpret_cast<void*>(address("eglSwapBuffersWithDamageKHR"));
    } else if (listsWord(orNothing(names), "EGL_EXT_swap_buffers_with_damage")) {
        swap_with_damage_ = reinterpret_cast<void*>(address("eglSwapBuffersWithDamageEXT"));
    }
    display_ = display;
    surface_ = surface;
    return true;
}

void AreaPresenter::noteWindowSize(PixelSize size) {
    if (std::exchange(window_size_, size) != size) must_swap_ = true;
}

bool AreaPresenter::present(std::span<const Rect> areas) {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    if (way_ == Way::kSwap) {
        SDL_GL_SwapWindow(window_);
        return true;
    }
    // The driver learns a new size of the drawable at a swap, and what it holds after that is undefined.
    // SDL may know the size before the X server has made it, so both must have been heard.
    if (std::exchange(presented_size_, size) != size || std::exchange(must_swap_, false)) {
        SDL_GL_SwapWindow(window_);
        return false;
    }
    if (way_ == Way::kPreservedSwap && !swap_with_damage_) {
        SDL_GL_SwapWindow(window_);
        return true;
    }
    const Rect drawable(0, 0, size.width, size.height);
    // Both count rows from the bottom.
    if (way_ == Way::kPreservedSwap) {
        rectangles_.clear();
        for (const Rect& changed : areas) {
            const Rect area = changed.intersection(drawable);
            if (area.empty()) continue;
            rectangles_.insert(rectangles_.end(), {toInt(area.x), size.height - toInt(area.bottom()),
                                                   toInt(area.width), toInt(area.height)});
        }
        reinterpret_cast<PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC>(swap_with_damage_)(
            display_, surface_, rectangles_.data(), static_cast<EGLint>(rectangles_.size() / 4));
        return true;
    }
    // Each area is copied apart, so that the X server copies only what changed, unless the areas fill most
    // of the box around them: then one copy of the box spares the calls.
    Rect around;
    double pixels = 0;
    for (const Rect& changed : areas) {
        const Rect area = changed.intersection(drawable);
        if (area.empty()) continue;
        around = around.empty() ? area : around.united(area);
        pixels += area.width * area.height;
    }
    if (around.empty()) return true;
    const auto copy = [&](const Rect& area) {
        reinterpret_cast<GlxCopySubBuffer>(copy_sub_buffer_)(
            static_cast<Display*>(display_), drawable_, toInt(area.x), size.height - toInt(area.bottom()),
            toInt(area.width), toInt(area.height));
    };
    if (pixels >= kMostOfTheBox * around.width * around.height || areas.size() > kMostCopies) {
        copy(around);
        return true;
    }
    for (const Rect& changed : areas) {
        if (const Rect area = changed.intersection(drawable); !area.empty()) copy(area);
    }
    return true;
}

}  // namespace apsis
