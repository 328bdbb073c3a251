/*
 * Wraps textures, render targets, shader programs and buffers, creating the GL object in the
 * constructor. A texture fixes its channel order when made, and `write` reorders RGBA input to
 * match it. Each texture also adds its stored size to one running total and takes it off again
 * when destroyed. Most calls leave their object bound, so the order of uploads, binds and drawing
 * matters to callers.
 */
#include "scene/render/gl_objects.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <stdexcept>

namespace apsis {
namespace {

std::int64_t texture_bytes = 0;

// GLSL ES gives fragment shaders no default precision for floats, and high precision is optional
// there, so this goes before every fragment source.
constexpr char kFragmentPrecision[] = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    #else
    precision mediump float;
    #endif
)";

// Of a band of rows turned into BGRA order: small enough to stay in the cache.
constexpr int kReorderedPixels = 64 * 1024;

// Compilation isn't checked here: a shader that failed makes the link fail, and its messages are
// by then in `log`. Deleting an attached shader only marks it, so it lives until the program lets
// go of it.
void attachShader(GLuint program, GLenum kind, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    char messages[1024] = "";
    glGetShaderInfoLog(shader, sizeof messages, nullptr, messages);
    log += messages;
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

}  // namespace

GlTexture::GlTexture(GlContext& context, int columns, int rows, const void* rgba)
    : GlTexture(context, columns, rows, {columns, rows}, rgba) {}

GlTexture::GlTexture(GlContext& context, int columns, int rows, const Pixels& stored)
    : GlTexture(context, columns, rows, {stored.width, stored.height}, stored.rgba.data()) {}

// Clamped at the edges, the stored pixels' last row and column stand for the clear ones past them.
GlTexture::GlTexture(GlContext& context, int columns, int rows, PixelSize stored, const void* rgba)
    : width(columns),
      height(rows),
      stored_width(stored.width),
      stored_height(stored.height),
      context_(&context),
      bgra_(context.bgra_textures) {
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = bgra_ ? GL_BGRA_EXT : GL_RGBA;
    // In BGRA order this only allocates storage, since the caller's pixels are RGBA; `write` then
    // fills it in the right order.
    glTexImage2D(GL_TEXTURE_2D, 0, format, stored_width, stored_height, 0, format, GL_UNSIGNED_BYTE,
                 bgra_ ? nullptr : rgba);
    if (bgra_ && rgba) write(0, 0, stored_width, stored_height, rgba);
    texture_bytes += std::int64_t{4} * stored_width * stored_height;
}

GlTexture::~GlTexture() {
    // The total drops even when the context is gone, as the texture no longer counts either way.
    texture_bytes -= std::int64_t{4} * stored_width * stored_height;
    if (!context_.expired()) glDeleteTextures(1, &name_);
}

Point GlTexture::coordinateScale() const {
    // A picture 100 wide with 50 columns stored gives 2, so coordinate 0.5 becomes 1, the right
    // edge of what is stored. The lower bound of 1 avoids dividing by zero for an empty store.
    return {static_cast<double>(width) / std::max(stored_width, 1),
            static_cast<double>(height) / std::max(stored_height, 1)};
}

std::int64_t GlTexture::totalBytes() {
    return texture_bytes;
}

void GlTexture::write(int x, int y, int columns, int rows, const void* rgba) {
    // This binds to whichever unit is active and replaces the texture bound there, so uploads
    // belong before the binds for a draw.
    glBindTexture(GL_TEXTURE_2D, name_);
    const Ref<GlContext> context = context_.lock();
    if (!bgra_ || !context) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, columns, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    // A band of rows at a time, so that a large picture needs no second copy of itself.
    std::vector<std::uint8_t>& band = context->reordered_;
    const auto* source = static_cast<const std::uint8_t*>(rgba);
    // With 1024 columns a band has 64 rows, so 100 rows go up as 64 and then 36. A row wider than
    // the limit still goes up whole, and the upper bound stays at least 1 because `std::clamp`
    // needs ordered limits.
    const int band_rows = std::clamp(kReorderedPixels / std::max(columns, 1), 1, std::max(rows, 1));
    for (int top = 0; top < rows; top += band_rows) {
        const int count = std::min(band_rows, rows - top);
        // The buffer belongs to the context and keeps its capacity, so later writes seldom
        // allocate.
        band.resize(std::size_t{4} * columns * count);
        for (std::size_t i = 0; i < band.size(); i += 4, source += 4) {
            band[i] = source[2];
            band[i + 1] = source[1];
            band[i + 2] = source[0];
            band[i + 3] = source[3];
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + top, columns, count, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                        band.data());
    }
}

void GlTexture::bind(int unit, bool smoothing) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, name_);
    const GLint filter = smoothing ? GL_LINEAR : GL_NEAREST;
    // Filters are stored with the texture, so they are set only on a change. `filter_` starts at
    // 0, which matches neither mode, so the first bind always sets them; GL's default minifying
    // filter would need mipmaps.
    if (std::exchange(filter_, filter) == filter) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// The new framebuffer stays bound, but the viewport is untouched until `beginDrawing`.
GlTarget::GlTarget(GlContext& context, int columns, int rows) : GlTexture(context, columns, rows, nullptr) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name(), 0);
}

GlTarget::~GlTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
}

void GlTarget::beginDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
}

GlProgram::GlProgram(const std::string& vertex_source, const std::string& fragment_source)
    : name_(glCreateProgram()) {
    std::string log;
    attachShader(name_, GL_VERTEX_SHADER, vertex_source, log);
    attachShader(name_, GL_FRAGMENT_SHADER, kFragmentPrecision + fragment_source, log);
    // Bound locations take effect only at linking, so these must precede it. They let every
    // program share one vertex layout.
    glBindAttribLocation(name_, kPosition, "a_position");
    glBindAttribLocation(name_, kCoordinates, "a_coordinates");
    glBindAttribLocation(name_, kColor, "a_color");
    glLinkProgram(name_);
    GLint linked = GL_FALSE;
    glGetProgramiv(name_, GL_LINK_STATUS, &linked);
    if (linked) return;
    // The destructor doesn't run for an object whose constructor throws, so the program is deleted
    // here.
    glDeleteProgram(name_);
    throw std::runtime_error("the graphics driver refused a program: " + log);
}

// Replaces the buffer's whole contents and size, and leaves it bound.
void GlBuffer::fill(const void* data, std::size_t bytes, GLenum usage) const {
    bind();
    glBufferData(kind_, static_cast<GLsizeiptr>(bytes), data, usage);
}

}  // namespace apsis
