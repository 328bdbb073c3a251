// The page's canvas, with its WebGL context and its input.
#pragma once

#include "base/value.h"
#include "platform/input.h"
#include "platform/window.h"

namespace apsis {

class WebWindow final : public Window {
public:
    WebWindow();

    PixelSize size() const override { return size_; }
    double pixelDensity() const override { return density_; }
    PixelSize screenSize() const override { return screen_size_; }
    bool isFullscreen() const override;
    Expected<void> setFullscreen(bool fullscreen) override;
    bool hasGlContext() const override { return has_context_; }
    // The canvas is asked to keep its pixels, so a frame draws only what changed, straight into it.
    bool keepsPicture() const override { return has_context_; }
    // The browser shows the canvas by itself when the frame returns. The page hears of the first.
    void present(std::span<const Rect> changed) override;
    bool isShown() const override { return !hidden_; }
    void hideContextMenu() override;
    void setCursor(Cursor cursor) override;
    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;

    void handle(const Value& event);

    Input input;

private:
    void fitCanvas();

    PixelSize size_;
    PixelSize screen_size_;
    double density_ = 1;
    bool has_context_ = false;
    bool hidden_ = false;
    bool has_presented_ = false;
};

}  // namespace apsis
