#include "scene/render/renderer.h"

#include <algorithm>
#include <string_view>

#include "base/color.h"
#include "base/number.h"
#include "base/text.h"
#include "scene/render/fingerprint.h"
#include "scene/scene.h"

namespace apsis {
namespace {

// A scissor for a layer whose rows are in the window's order.
void setScissor(const Layer& screen, const Rect& area) {
    glScissor(toInt(area.x), screen.height - toInt(area.bottom()), toInt(area.width), toInt(area.height));
}

std::string_view glText(GLenum name) {
    const GLubyte* value = glGetString(name);
    return std::string_view(value ? reinterpret_cast<const char*>(value) : "");
}

bool rasterisesInSoftware() {
    return glText(GL_RENDERER).starts_with("llvmpipe");
}

// Mesa's software rasteriser draws a rectangle several times faster, eight bits a channel, when what it
// reads and what it draws into are in BGRA order.
bool fillsFasterInBgra() {
    return rasterisesInSoftware() && listsWord(glText(GL_EXTENSIONS), "GL_EXT_texture_format_BGRA8888");
}

// The context, told of how its rasteriser draws fastest before anything is made in it.
Ref<GlContext> newContext() {
    Ref<GlContext> context = make<GlContext>();
    context->bgra_textures = fillsFasterInBgra();
    context->upright_rectangles_faster = rasterisesInSoftware();
    return context;
}

}  // namespace

Renderer::Renderer(bool window_keeps_picture)
    : context_(newContext()),
      drawer_(*context_),
      layers_(*context_, drawer_),
      window_keeps_picture_(window_keeps_picture) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen_framebuffer_);
    glDisable(GL_DITHER);
    GLint stencil_bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
    marks_areas_ = window_keeps_picture && stencil_bits > 0;
    damage_.drawAreasTogether(marks_areas_);
}

const std::vector<Rect>& Renderer::render(const Frame& frame, Color background, RenderStats& stats,
                                          bool everything) {
    drawer_.startCounting();
    quads_drawn_ = 0;
    layers_.draw(frame, everything, stats);

    const Layer& screen = frame.screen();
    if (!window_keeps_picture_ &&
        (!picture_ || picture_->width != screen.width || picture_->height != screen.height)) {
        picture_ = make<GlTarget>(*context_, screen.width, screen.height);
        damage_.forget();
    }
    if (everything) damage_.forget();
    Fingerprint whole;
    whole.add(screen.width, screen.height, background, screen.needs_clearing);
    layers_.changesWithin(screen, frame, changes_within_);
    const auto look = [&](const Material& material) { return layers_.lookOf(material, frame); };
    const std::vector<Rect>& areas = damage_.update(screen, whole.value(), look, changes_within_);
    if (!areas.empty()) {
        drawScreen(frame, background, areas);
        if (picture_) showPicture(screen);
    }
    for (const Rect& area : areas) stats.pixels_drawn += toInt(area.width * area.height);
    stats.draw_calls = drawer_.drawCalls();
    stats.quads_drawn = quads_drawn_;
    drawer_.releaseHandedOver();
    return areas;
}

void Renderer::drawScreen(const Frame& frame, Color background, const std::vector<Rect>& areas) {
    const Layer& screen = frame.screen();
    picture_ ? picture_->beginDrawing() : bindWindow(screen);
    glEnable(GL_SCISSOR_TEST);
    // One area needs no marks: the scissor is its edge.
    if (marks_areas_ && areas.size() > 1) {
        drawThroughStencil(frame, background, areas);
    } else {
        drawEachArea(frame, background, areas);
    }
    glDisable(GL_SCISSOR_TEST);
}

// The areas are marked in the stencil with one draw, which also clears them, and every batch that reaches
// into one is then drawn once, through them.
void Renderer::drawThroughStencil(const Frame& frame, Color background, const std::vector<Rect>& areas) {
    const Layer& screen = frame.screen();
    Rect around = areas.front();
    for (const Rect& area : areas) around = around.united(area);
    setScissor(screen, around);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);

    marks_.width = screen.width;
    marks_.height = screen.height;
    marks_.quads.clear();
    marks_.batches.clear();
    const std::array<std::uint8_t, 4> color = {static_cast<std::uint8_t>(redOf(background)),
                                               static_cast<std::uint8_t>(greenOf(background)),
                                               static_cast<std::uint8_t>(blueOf(background)), 255};
    for (const Rect& area : areas) {
        const auto left = static_cast<float>(area.left()), right = static_cast<float>(area.right());
        const auto top = static_cast<float>(area.top()), bottom = static_cast<float>(area.bottom());
        marks_.addQuad({.blend = BlendMode::None}) = {{{left, top, 0, 0, color},
                                                       {right, top, 0, 0, color},
                                                       {right, bottom, 0, 0, color},
                                                       {left, bottom, 0, 0, color}}};
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    if (!screen.needs_clearing) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawer_.draw(marks_, frame, true, layers_);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    culled_.width = screen.width;
    culled_.height = screen.height;
    culled_.quads.clear();
    culled_.batches.clear();
    // Past this many areas the box around them decides alone, so that culling costs the same however many
    // there are; the stencil keeps a quad between them off the screen.
    constexpr std::size_t kMostAreasTested = 256;
    const bool tests_each = areas.size() <= kMostAreasTested;
    for (const auto& [material, first_quad, quad_count] : screen.batches) {
        for (int i = first_quad; i < first_quad + quad_count; ++i) {
            const Rect box = pixelsOf(screen.quads[i]);
            if (!box.intersects(around)) continue;
            if (!tests_each || std::any_of(areas.begin(), areas.end(), [&](const Rect& area) {
                    const Rect part = box.intersection(area);
                    return !part.empty() && !screen.hides(i, part);
                }))
                culled_.addQuad(material) = screen.quads[i];
        }
    }
    quads_drawn_ += culled_.quadCount();
    drawer_.draw(culled_, frame, true, layers_);
    glDisable(GL_STENCIL_TEST);
}

void Renderer::drawEachArea(const Frame& frame, Color background, const std::vector<Rect>& areas) {
    const Layer& screen = frame.screen();
    for (const Rect& area : areas) {
        // A picture has its rows in the window's order, so that both rasterise a quad alike.
        setScissor(screen, area);
        if (screen.needs_clearing && !screen.hides(-1, area)) clearTarget(background, 1);
        quads_drawn_ += drawer_.drawWithin(screen, frame, area, true, layers_);
    }
}

void Renderer::bindWindow(const Layer& screen) {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_framebuffer_);
    glViewport(0, 0, screen.width, screen.height);
}

void Renderer::showPicture(const Layer& screen) {
    bindWindow(screen);
    drawer_.copyWhole(*picture_, screen);
}

Pixels Renderer::readScreen(int width, int height) const {
    Pixels pixels(width, height);
    // What the window holds, whatever picture was drawn last.
    glBindFramebuffer(GL_FRAMEBUFFER, screen_framebuffer_);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.at(0, y), pixels.at(width, y), pixels.at(0, height - 1 - y));
    // The window is opaque, whatever blending has left in its alpha.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += Pixels::kChannels) pixels.rgba[i] = 255;
    return pixels;
}

std::string Renderer::driverInfo() const {
    const auto text = [](GLenum name) {
        const std::string_view value = glText(name);
        return std::string(value.empty() ? "?" : value);
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

bool Renderer::drawsUprightRectanglesFaster() const {
    return context_->upright_rectangles_faster;
}

bool Renderer::copiesPicturesFaster() const {
    return context_->bgra_textures;
}

}  // namespace apsis
