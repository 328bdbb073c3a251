// Owning handles of the GL objects that the renderer uses.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/pixels.h"
#include "base/ref.h"

namespace apsis {

// Stands for the GL context. A texture in a static cache can outlive it and must then make no GL call.
class GlContext : public RefCounted {
public:
    // Whether the textures made from now on hold their channels in BGRA order, the only one that a
    // software rasteriser's fast paths read and draw into. Pixels are handed over in RGBA order all the same.
    bool bgra_textures = false;
    // Whether the rasteriser draws upright rectangles along a fast path, and any other shape, with all else
    // in the tiles that it touches, along a slow one.
    bool upright_rectangles_faster = false;

private:
    friend class GlTexture;
    // Rows turned into BGRA order on their way to the driver.
    std::vector<std::uint8_t> reordered_;
};

class GlTexture : public RefCounted {
public:
    // `rgba` may be nullptr, for a texture that is drawn into. Made for the context's order of channels.
    GlTexture(GlContext& context, int width, int height, const void* rgba);
    // Of a picture `width` x `height` whose pixels past the `stored` ones, which begin at its top-left
    // corner, are all clear: the driver holds only the stored ones, and texture coordinates still span the
    // whole picture once multiplied by `coordinateScale()`.
    GlTexture(GlContext& context, int width, int height, const Pixels& stored);
    ~GlTexture() override;

    GLuint name() const { return name_; }
    void bind(int unit, bool smoothing);
    void write(int x, int y, int columns, int rows, const void* rgba);

    // What texture coordinates of the whole picture are multiplied by to fall on the stored pixels.
    Point coordinateScale() const;

    // Over all textures that exist, as stored: the pixels that the driver holds for them.
    static std::int64_t totalBytes();

    const int width;
    const int height;
    const int stored_width;
    const int stored_height;

private:
    GlTexture(GlContext& context, int width, int height, PixelSize stored, const void* rgba);

    Weak<GlContext> context_;
    bool bgra_;
    GLuint name_ = 0;
    GLint filter_ = 0;
};

// A texture that can be drawn into.
class GlTarget : public GlTexture {
public:
    GlTarget(GlContext& context, int width, int height);
    ~GlTarget() override;

    void beginDrawing() const;

private:
    GLuint framebuffer_ = 0;
};

class GlProgram {
public:
    enum Attribute : GLuint { kPosition, kCoordinates, kColor };

    // Throws std::runtime_error with the driver's log.
    GlProgram(const std::string& vertex_source, const std::string& fragment_source);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram() { glDeleteProgram(name_); }

    void use() const { glUseProgram(name_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(name_, name); }

private:
    GLuint name_;
};

class GlBuffer {
public:
    explicit GlBuffer(GLenum kind) : kind_(kind) { glGenBuffers(1, &name_); }
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;
    ~GlBuffer() { glDeleteBuffers(1, &name_); }

    void bind() const { glBindBuffer(kind_, name_); }
    void fill(const void* data, std::size_t bytes, GLenum usage) const;

private:
    GLenum kind_;
    GLuint name_ = 0;
};

}  // namespace apsis
