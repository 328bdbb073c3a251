/*
 * Keeps a window purely as fields and turns most controls into signals posted on the delivery
 * queue, so listeners run when the queue delivers, not inside the call. `setFullscreen` and
 * `resize` take the size before and after a change and let `noteResize` decide whether anyone
 * hears of it.
 */
#include "platform/headless/headless_window.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace apsis {

HeadlessWindow::HeadlessWindow(DeliveryQueue& queue, PixelSize size, double pixel_density, bool gl,
                               OffscreenDrawable drawable)
    : screen_size(size),
      queue_(queue),
      windowed_size_(size),
      pixel_density_(pixel_density),
      drawable_(drawable) {
    if (gl) gl_.emplace(drawableSize(), drawable.stencil);
}

Expected<void> HeadlessWindow::setFullscreen(bool fullscreen) {
    if (fullscreen && !fullscreen_allowed) return Failure{"fullscreen is not allowed"};
    const PixelSize before = size();
    fullscreen_ = fullscreen;
    noteResize(before);
    return {};
}

void HeadlessWindow::resize(PixelSize new_size) {
    const PixelSize before = size();
    // Resizing leaves fullscreen. From fullscreen at 800x600, a resize to 800x600 posts no
    // `resized`, since `size()` gives the same answer before and after.
    fullscreen_ = false;
    windowed_size_ = new_size;
    noteResize(before);
}

void HeadlessWindow::maximize() {
    resize(screen_size);
    // Queued behind any `resized`, and posted even when the size stays the same.
    post(maximized);
}

void HeadlessWindow::setActive(bool active) {
    post(active ? activated : deactivated);
}

void HeadlessWindow::setShown(bool shown) {
    if (std::exchange(shown_, shown) == shown) return;
    if (shown) post(exposed);
}

void HeadlessWindow::present(std::span<const Rect> changed) {
    ++presented_frames_;
    presented_areas_.assign(changed.begin(), changed.end());
}

void HeadlessWindow::throttle(ThrottleReport report) {
    queue_.post([this, report] { throttled.emit(report); });
}

void HeadlessWindow::requestClose() {
    post(close_requested);
}

Pixels HeadlessWindow::screenshot() const {
    if (!gl_) return {};
    const auto [width, height] = drawableSize();
    Pixels pixels(width, height);
    GLint bound = 0;
    // The renderer may have a framebuffer of its own bound; the picture is read from the surface,
    // number 0, and the binding is put back.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));

    // GL counts rows from the bottom.
    for (int y = 0; y < height / 2; ++y) {
        // With 5 rows, 0 swaps with 4 and 1 with 3; the middle row stays.
        std::swap_ranges(pixels.at(0, y), pixels.at(0, y + 1), pixels.at(0, height - 1 - y));
    }
    return pixels;
}

void HeadlessWindow::noteResize(PixelSize before) {
    if (size() == before) return;
    // The surface changes before the signal is queued, so listeners already find it at the new
    // size.
    if (gl_) gl_->resize(drawableSize());
    post(resized);
}

void HeadlessWindow::post(Signal<>& signal) {
    queue_.post([target = &signal] { target->emit(); });
}

}  // namespace apsis
