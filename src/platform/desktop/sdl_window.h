// The desktop's window with its OpenGL ES 2 context.
#pragma once

#include <SDL.h>

#include <array>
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
    // The size of a window that is neither fullscreen nor maximized: the one to come back to.
    std::optional<PixelSize> windowedSize() const;

private:
    SdlWindow() = default;

    // A window that came back from fullscreen at the screen's size would hide its bottom under the panels.
    void fitOnScreen();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::optional<AreaPresenter> presenter_;
    std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors_{};
    Cursor cursor_ = Cursor::kArrow;
    bool covered_ = false;
    bool fit_pending_ =
        false;  // until the window manager has told the frame of a window back from fullscreen
};

}  // namespace apsis
