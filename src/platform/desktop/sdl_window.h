// The desktop's window with its OpenGL ES 2 context.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/desktop/area_presenter.h"
#include "platform/window.h"

namespace apsis {

inline constexpr PixelSize kMinimumWindowSize{320, 180};

class SdlWindow : public Window {
public:
    // Starts SDL; it ends with the window.
    static Expected<std::unique_ptr<SdlWindow>> open(const std::string& title, PixelSize size);
    ~SdlWindow() override;

    PixelSize size() const override;
    double pixelDensity() const override;
    PixelSize screenSize() const override;
    bool isFullscreen() const override;
    Expected<void> setFullscreen(bool fullscreen) override;
    bool hasGlContext() const override { return true; }
    bool keepsPicture() const override { return presenter_->keepsPicture(); }
    void present(std::span<const Rect> changed) override;
    bool isShown() const override;
    void setCursor(Cursor cursor) override;
    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;

    void handle(const SDL_WindowEvent& event);
    void handle(const SDL_SysWMmsg& message);
    // The size that the player gave a window that is neither fullscreen nor maximized: the one to come
    // back to. A size that the game fitted to the screen is not the player's.
    std::optional<PixelSize> windowedSize() const;
    // Fits a window that opened larger than the room that the screen now has for windows, title bar and
    // all, and moves one whose frame sticks out of it, as the window manager tells the frame.
    void keepWithinScreen();
    // Called as the loop starts reading the window's events: a fit asked for since the last read has its
    // moment from now.
    void beginFitMoment();

private:
    SdlWindow() = default;

    // With the context that the GL attributes ask for, current.
    Expected<void> openHidden(const std::string& title, PixelSize size);

    // A window that came back from fullscreen at the screen's size would hide its bottom under the panels.
    void fitOnScreen();
    bool awaitsFrame() const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::optional<AreaPresenter> presenter_;
    std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors_{};
    Cursor cursor_ = Cursor::kArrow;
    bool covered_ = false;
    // The window is fitted again on every size and move until then, by the program's clock: a frame known
    // at once may be the one from before fullscreen, and the restored size comes later. The moment is short,
    // so that a move or resize of the player's own is not undone. It starts when the loop next reads the
    // window's events after it was asked for, since events are read only between frames, and the frames
    // after a start or a change of the display state may be slow; an event that comes much later, when
    // the player moves the pointer or resizes, does not start it.
    bool fit_waits_for_poll_ = false;
    std::int64_t fit_until_ms_ = 0;
    std::optional<PixelSize> fitted_;
};

}  // namespace apsis
