#include "platform/desktop/sdl_window.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/clock.h"
#include "platform/desktop/window_manager.h"

namespace apsis {
namespace {

constexpr std::pair<SDL_GLattr, int> kContextAttributes[] = {
    {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
    {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
    {SDL_GL_CONTEXT_MINOR_VERSION, 0},
    {SDL_GL_RED_SIZE, 8},
    {SDL_GL_GREEN_SIZE, 8},
    {SDL_GL_BLUE_SIZE, 8},
    // Masks are cut on the CPU; the stencil marks the areas that a frame redraws, so that each batch is
    // drawn once for all of them. A software rasteriser goes without: any depth or stencil buffer costs it
    // its fast paths for rectangles and for what covers a tile whole, which are most of what it draws.
    {SDL_GL_DEPTH_SIZE, 0},
    {SDL_GL_STENCIL_SIZE, 8},
};

Failure sdlFailure(std::string_view what) {
    return {fmt::format("{}: {}", what, SDL_GetError())};
}

// Without a display SDL falls back to a driver that shows nothing; only a caller who named it wants that.
bool fellBackToNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

// A window manager tells the frame and the restored size a moment after the window has left fullscreen,
// or never.
constexpr std::int64_t kFrameWaitMs = 1000;

SDL_SystemCursor systemCursor(Cursor cursor) {
    if (cursor == Cursor::kHand) return SDL_SYSTEM_CURSOR_HAND;
    return cursor == Cursor::kText ? SDL_SYSTEM_CURSOR_IBEAM : SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

Expected<std::unique_ptr<SdlWindow>> SdlWindow::open(const std::string& title, PixelSize size) {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    std::unique_ptr<SdlWindow> self(new SdlWindow);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return sdlFailure("there is no display");
    if (fellBackToNoDisplay()) return Failure{"there is no display"};

    for (const auto& [attribute, value] : kContextAttributes) SDL_GL_SetAttribute(attribute, value);
    if (auto opened = self->openHidden(title, size); !opened) return Failure{opened.error()};
    // The window's pixel format is chosen with the window, and who draws is known only once a context is.
    if (AreaPresenter::rasterisesInSoftware()) {
        SDL_GL_DeleteContext(std::exchange(self->context_, nullptr));
        SDL_DestroyWindow(std::exchange(self->window_, nullptr));
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        if (auto opened = self->openHidden(title, size); !opened) return Failure{opened.error()};
    }
    SDL_ShowWindow(self->window_);

    SDL_SetWindowMinimumSize(self->window_, kMinimumWindowSize.width, kMinimumWindowSize.height);
    watchCovering(self->window_);
    SDL_GL_SetSwapInterval(1);
    self->presenter_.emplace(self->window_);
    SDL_StartTextInput();
    return self;
}

Expected<void> SdlWindow::openHidden(const std::string& title, PixelSize size) {
    window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window_) return sdlFailure("cannot open an OpenGL ES 2 window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return sdlFailure("cannot start OpenGL ES 2");
    return {};
}

SdlWindow::~SdlWindow() {
    for (SDL_Cursor* cursor : cursors_) SDL_FreeCursor(cursor);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

PixelSize SdlWindow::size() const {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

double SdlWindow::pixelDensity() const {
    int pixels = 0;
    SDL_GL_GetDrawableSize(window_, &pixels, nullptr);
    return static_cast<double>(pixels) / std::max(1, size().width);
}

PixelSize SdlWindow::screenSize() const {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return size();
    return {screen.w, screen.h};
}

std::optional<PixelSize> SdlWindow::windowedSize() const {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return std::nullopt;
    if (size() == fitted_) return std::nullopt;
    return size();
}

void SdlWindow::keepWithinScreen() {
    fit_waits_for_poll_ = true;
    fitOnScreen();
}

bool SdlWindow::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

Expected<void> SdlWindow::setFullscreen(bool fullscreen) {
    // SDL would report the screen's size for a window that nobody has enlarged, and the picture be cut.
    if (fullscreen && size() != screenSize() && lacksWindowManager(window_)) {
        return Failure{"there is no window manager"};
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        return sdlFailure("cannot change the display state");
    }
    // The game answers a maximized window with fullscreen, so it could never be left for one.
    if (!fullscreen) {
        SDL_RestoreWindow(window_);
        fit_waits_for_poll_ = true;
        fitOnScreen();
    }
    return {};
}

void SdlWindow::fitOnScreen() {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect room;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &room) != 0) return;
    WindowFrame frame;
    SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right);
    const PixelSize now = size();
    const PixelSize fitted = fitWindowInto(
        now, {room.w, room.h}, {frame.left + frame.right, frame.top + frame.bottom}, kMinimumWindowSize);
    PixelPoint at;
    SDL_GetWindowPosition(window_, &at.x, &at.y);
    // SDL would centre the picture alone and push the title bar off the top.
    const PixelPoint placed = placeWindowIn(at, fitted, {{room.x, room.y}, {room.w, room.h}}, frame);
    if (fitted != now) {
        fitted_ = fitted;
        SDL_SetWindowSize(window_, fitted.width, fitted.height);
    }
    if (placed != at) SDL_SetWindowPosition(window_, placed.x, placed.y);
}

void SdlWindow::beginFitMoment() {
    if (std::exchange(fit_waits_for_poll_, false)) fit_until_ms_ = currentClock().tickMs() + kFrameWaitMs;
}

bool SdlWindow::awaitsFrame() const {
    return fit_until_ms_ > currentClock().tickMs() && !isFullscreen();
}

void SdlWindow::present(std::span<const Rect> changed) {
    if (!presenter_->present(changed)) exposed.emit();
}

bool SdlWindow::isShown() const {
    return !covered_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void SdlWindow::handle(const SDL_SysWMmsg& message) {
    if (const auto size = configuredSizeOf(message)) presenter_->noteWindowSize({size->first, size->second});
    const std::optional<bool> covered = coveringOf(message);
    if (!covered || std::exchange(covered_, *covered) == *covered) return;
    if (!covered_) exposed.emit();
}

void SdlWindow::setCursor(Cursor cursor) {
    if (std::exchange(cursor_, cursor) == cursor) return;
    SDL_ShowCursor(cursor == Cursor::kHidden ? SDL_DISABLE : SDL_ENABLE);
    SDL_Cursor*& shape = cursors_[systemCursor(cursor)];
    if (!shape) shape = SDL_CreateSystemCursor(systemCursor(cursor));
    SDL_SetCursor(shape);
}

std::string SdlWindow::clipboardText() const {
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void SdlWindow::setClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

void SdlWindow::handle(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return activated.emit();
        case SDL_WINDOWEVENT_FOCUS_LOST: return deactivated.emit();
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            if (awaitsFrame()) {
                fitOnScreen();
            } else if (windowedSize()) {
                // The player's own size, after which every size is the player's, the fitted one too.
                fitted_.reset();
            }
            return resized.emit();
        case SDL_WINDOWEVENT_MOVED:
            if (awaitsFrame()) fitOnScreen();
            return;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED: return exposed.emit();
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) maximized.emit();
            return;
        default: return;
    }
}

}  // namespace apsis
