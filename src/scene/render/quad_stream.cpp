/*
 * Feeds quads to GL as indexed triangles, from a vertex buffer refilled at each load and an index
 * buffer filled once. Indexes of 16 bits reach only 16384 quads, so draw() splits longer runs and
 * moves the attribute pointers along the vertex buffer. start_ holds the quad that index 0 now
 * stands for, and load() must come before draw().
 */
#include "scene/render/quad_stream.h"

#include <cstddef>

namespace apsis {
namespace {

// As many as 16-bit indexes reach.
constexpr int kQuadsPerCall = 0x10000 / 4;
constexpr std::uint16_t kTwoTriangles[] = {0, 1, 2, 0, 2, 3};
constexpr int kIndexesPerQuad = std::size(kTwoTriangles);

// While a buffer is bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// Quad 1 gets the indexes 4, 5, 6, 4, 6, 7, and the last quad, 16383, ends at 65535, the largest
// that fits.
QuadStream::QuadStream() {
    std::vector<std::uint16_t> indexes;
    indexes.reserve(kQuadsPerCall * kIndexesPerQuad);
    for (int quad = 0; quad < kQuadsPerCall; ++quad) {
        for (const std::uint16_t corner : kTwoTriangles)
            indexes.push_back(static_cast<std::uint16_t>(quad * 4 + corner));
    }
    indices_.fill(indexes.data(), std::span(indexes).size_bytes(), GL_STATIC_DRAW);
    for (const GLuint attribute : {GlProgram::kPosition, GlProgram::kCoordinates, GlProgram::kColor}) {
        glEnableVertexAttribArray(attribute);
    }
}

// The index buffer is bound anew in case another was bound since. startAt() follows the fill
// because attribute pointers refer to the vertex buffer bound when they are set.
void QuadStream::load(std::span<const QuadVertices> quads) {
    indices_.bind();
    vertices_.fill(quads.data(), quads.size_bytes(), GL_STREAM_DRAW);
    startAt(0);
}

int QuadStream::draw(int first_quad, int count) {
    int calls = 0;
    for (; count > 0; first_quad += kQuadsPerCall, count -= kQuadsPerCall, ++calls) {
        const int run = std::min(count, kQuadsPerCall);
        // Moves the pointers only when the run leaves the reachable window. 20000 quads from 0
        // take two calls: 16384, then 3616 after startAt(16384).
        if (first_quad < start_ || first_quad + run > start_ + kQuadsPerCall) startAt(first_quad);
        // The offset is in bytes of indexes: a run that begins 5 quads past start_ skips 5 * 12 =
        // 60.
        glDrawElements(GL_TRIANGLES, run * kIndexesPerQuad, GL_UNSIGNED_SHORT,
                       bufferOffset((first_quad - start_) * sizeof kTwoTriangles));
    }
    return calls;
}

void QuadStream::startAt(int quad) {
    start_ = quad;
    const auto field = [quad](std::size_t offset) {
        return bufferOffset(quad * sizeof(QuadVertices) + offset);
    };
    glVertexAttribPointer(GlProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          field(offsetof(Vertex, x)));
    glVertexAttribPointer(GlProgram::kCoordinates, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          field(offsetof(Vertex, u)));
    // Normalised, so that a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          field(offsetof(Vertex, color)));
}

}  // namespace apsis
