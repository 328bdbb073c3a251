// A window that only exists as its state, with the controls of the player and the window manager.
#pragma once

#include <optional>
#include <vector>

#include "base/pixels.h"
#include "platform/delivery_queue.h"
#include "platform/headless/offscreen_gl.h"
#include "platform/window.h"

namespace apsis {

// How an off-screen drawable is drawn into: as the desktop's window on a software rasteriser, or a
// browser's canvas, by default, in place area by area; with a stencil as the desktop's window on a graphics
// card; or, not keeping its pixels, through a picture of the renderer's own.
struct OffscreenDrawable {
    bool keeps_picture = true;
    bool stencil = false;
};

class HeadlessWindow : public Window {
public:
    HeadlessWindow(DeliveryQueue& queue, PixelSize size, double pixel_density, bool gl,
                   OffscreenDrawable drawable = {});

    PixelSize size() const override { return fullscreen_ ? screen_size : windowed_size_; }
    double pixelDensity() const override { return pixel_density_; }
    PixelSize screenSize() const override { return screen_size; }
    bool isFullscreen() const override { return fullscreen_; }
    Expected<void> setFullscreen(bool fullscreen) override;
    bool hasGlContext() const override { return gl_.has_value(); }
    // Its drawable is memory that nothing else touches.
    bool keepsPicture() const override { return gl_.has_value() && drawable_.keeps_picture; }
    void present(std::span<const Rect> changed) override;
    bool isShown() const override { return shown_; }
    void setCursor(Cursor cursor) override { cursor_ = cursor; }
    std::string clipboardText() const override { return clipboard_; }
    void setClipboardText(const std::string& text) override { clipboard_ = text; }

    // Of the window when it is not in fullscreen.
    void resize(PixelSize size);
    void maximize();
    void setActive(bool active);
    // Minimised or restored; the window is exposed as it comes back.
    void setShown(bool shown);
    void throttle(ThrottleReport report);
    void requestClose();

    Cursor cursor() const { return cursor_; }
    int presentedFrames() const { return presented_frames_; }
    // Of the last frame presented.
    const std::vector<Rect>& presentedAreas() const { return presented_areas_; }
    // The last picture drawn, opaque; empty without GL.
    Pixels screenshot() const;

    // The first window's size unless changed, so that fullscreen leaves screenshots alone.
    PixelSize screen_size;
    bool fullscreen_allowed = true;

private:
    void noteResize(PixelSize before);
    void post(Signal<>& signal);

    DeliveryQueue& queue_;
    PixelSize windowed_size_;
    double pixel_density_;
    OffscreenDrawable drawable_;
    std::optional<OffscreenGl> gl_;
    bool fullscreen_ = false;
    bool shown_ = true;
    Cursor cursor_ = Cursor::kArrow;
    std::string clipboard_;
    int presented_frames_ = 0;
    std::vector<Rect> presented_areas_;
};

}  // namespace apsis
