/*
 * Builds the shaders that put quads and filter results on a target, and sets their uniforms before
 * each draw. The quad sources are compiled in variants by putting #define lines in front of shared
 * text; a filter's code is instead set between a common prelude and a main that calls its shade().
 * Each constructor looks up its uniform locations once, and use() then makes the program current
 * and writes the values for one target. Sizes reach the shaders as a scale and an offset worked
 * out here, so that vertices can stay in pixels for quads and in 0 to 1 for filters.
 */
#include "scene/render/programs.h"

namespace apsis {
namespace {

// Of an exact copy the colour comes first, so that it has a slot of its own: a software rasteriser that
// draws rectangles eight bits a channel mixes up its channels with the coordinates' where the two share one.
constexpr char kQuadVaryings[] = R"(
    #ifdef EXACT
    varying vec4 v_color;
    varying vec2 v_coordinates;
    #else
    varying vec2 v_coordinates;
    varying vec4 v_color;
    #endif
)";

constexpr char kQuadVertexShader[] = R"(
    attribute vec2 a_position;
    attribute vec2 a_coordinates;
    attribute vec4 a_color;
    uniform vec4 u_projection;
    uniform vec2 u_coordinate_scale;
    void main() {
        v_coordinates = a_coordinates * u_coordinate_scale;
        v_color = a_color;
        gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    })";

// Colours are premultiplied, so a recoloured one is clamped to between 0 and its own alpha: a
// channel above alpha would add light when blended.
constexpr char kQuadFragmentShader[] = R"(
    // That rasteriser draws eight bits a channel only from a sampler of full precision.
    #if defined(EXACT) && defined(GL_FRAGMENT_PRECISION_HIGH)
    precision highp sampler2D;
    #endif
    uniform sampler2D u_picture;
    uniform vec4 u_colors[3];
    void main() {
        vec4 color = v_color;
    #ifdef TEXTURED
        color *= texture2D(u_picture, v_coordinates);
    #endif
    #ifdef RECOLORED
        // The offsets meet alpha in these products, which premultiplies them.
        vec3 changed = vec3(dot(u_colors[0], color), dot(u_colors[1], color), dot(u_colors[2], color));
        color.rgb = clamp(changed, 0.0, color.a);
    #endif
        gl_FragColor = color;
    })";

// Expects corners from 0 to 1 that cover the whole target. v_coordinates runs over the layer's
// picture, while v_place is 0 to 1 across the node's bounds and goes below 0 or above 1 in the
// margin around them.
constexpr char kFilterVertexShader[] = R"(
    attribute vec2 a_position;
    uniform vec4 u_place;
    varying vec2 v_coordinates;
    varying vec2 v_place;
    void main() {
        v_coordinates = a_position;
        v_place = a_position * u_place.xy + u_place.zw;
        gl_Position = vec4(a_position * 2.0 - 1.0, 0.0, 1.0);
    })";

// The filter's code follows this and must define vec4 shade(). source() takes its offset in units
// rather than texels, and mapAt() takes a place in the node's bounds, clamped so that places
// outside the map repeat its edge.
constexpr char kFilterPrelude[] = R"(
    uniform sampler2D u_source;
    uniform sampler2D u_original;
    uniform sampler2D u_map;
    uniform vec2 u_size;
    uniform vec2 u_unit;
    uniform vec4 u_map_area;
    uniform vec4 u_map_limits;
    uniform vec4 u_parameters[4];
    varying vec2 v_coordinates;
    varying vec2 v_place;
    vec4 source(vec2 offset) { return texture2D(u_source, v_coordinates + offset * u_unit); }
    vec4 original() { return texture2D(u_original, v_coordinates); }
    vec4 mapAt(vec2 place) {
        return texture2D(u_map, clamp(u_map_area.xy + place * u_map_area.zw, u_map_limits.xy, u_map_limits.zw));
    }
)";

// Writes to whichever program is in use, so program_.use() has to come first.
void setUniform(GLint location, double x, double y) {
    glUniform2f(location, static_cast<float>(x), static_cast<float>(y));
}

void setUniform(GLint location, double x, double y, double z, double w) {
    glUniform4f(location, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                static_cast<float>(w));
}

// The map's whole size as fractions of its page. Its stored pixels may cover only a part of that, as where an
// atlas trimmed its borders or a fractional density left them overhanging a little.
Rect mapArea(const Texture& map) {
    const Rect& stored = map.coordinates();
    const Rect& content = map.content();
    // Nothing stored gives no scale to work from, and the divisions below would be by zero.
    if (content.empty()) return stored;
    const double across = stored.width / content.width;
    const double down = stored.height / content.height;
    // A map 100 wide whose content starts at 10 and is 80 wide, stored at 0.5 with a width of 0.2,
    // has 0.0025 of the page to a pixel: the whole map then starts at 0.475 and is 0.25 wide.
    return {stored.x - content.x * across, stored.y - content.y * down, map.width() * across,
            map.height() * down};
}

}  // namespace

// EXACT goes to both shaders, since both must declare the varyings in the same order; the other
// two defines matter to the fragment shader alone. program_ is declared before the locations in
// the class, so it exists when they are looked up.
QuadProgram::QuadProgram(bool textured, bool recolored, bool exact)
    : program_(std::string(exact ? "#define EXACT\n" : "") + kQuadVaryings + kQuadVertexShader,
               std::string(textured ? "#define TEXTURED\n" : "") + (recolored ? "#define RECOLORED\n" : "") +
                   (exact ? "#define EXACT\n" : "") + kQuadVaryings + kQuadFragmentShader),
      projection_(program_.uniform("u_projection")),
      coordinate_scale_(program_.uniform("u_coordinate_scale")),
      colors_(program_.uniform("u_colors")) {}

void QuadProgram::use(const Layer& target, bool is_screen, const ColorMatrix* colors,
                      Point coordinate_scale) const {
    program_.use();
    const double downward = is_screen ? -1 : 1;
    // Pixels become clip coordinates from -1 to 1. With a width of 200, x = 50 gives 50 * 0.01 - 1
    // = -0.5. The top, y = 0, lands at 1 on the screen but at -1 in a layer, where the first row
    // is stored.
    setUniform(projection_, 2.0 / target.width, 2.0 * downward / target.height, -1, -downward);
    setUniform(coordinate_scale_, coordinate_scale.x, coordinate_scale.y);
    // Reads twelve floats from the first row on, so the three rows must lie one after another in
    // memory. Without a matrix the uniform keeps its old value, which only the RECOLORED variants
    // read.
    if (colors) glUniform4fv(colors_, 3, colors->rows[0].data());
}

FilterProgram::FilterProgram(const char* code)
    : program_(kFilterVertexShader,
               std::string(kFilterPrelude) + code + "\nvoid main() { gl_FragColor = shade(); }"),
      place_(program_.uniform("u_place")),
      size_(program_.uniform("u_size")),
      unit_(program_.uniform("u_unit")),
      map_area_(program_.uniform("u_map_area")),
      map_limits_(program_.uniform("u_map_limits")),
      parameters_(program_.uniform("u_parameters")) {
    // Sampler uniforms belong to the program and keep their values, so the units are set once
    // here, while the program is in use.
    program_.use();
    glUniform1i(program_.uniform("u_source"), kSourceUnit);
    glUniform1i(program_.uniform("u_original"), kOriginalUnit);
    glUniform1i(program_.uniform("u_map"), kMapUnit);
}

void FilterProgram::use(const Layer& layer, const FilterPass& pass, Point map_scale) const {
    program_.use();
    const Rect& bounds = layer.node_bounds;
    // In a layer 120 wide with bounds 100 wide from x = 10, the scale is 1.2 and the offset -0.1,
    // so pixel 10 of the layer is place 0 and pixel 110 is place 1.
    setUniform(place_, layer.width / bounds.width, layer.height / bounds.height, -bounds.x / bounds.width,
               -bounds.y / bounds.height);
    setUniform(size_, bounds.width / layer.pixels_per_unit, bounds.height / layer.pixels_per_unit);
    // One unit as a fraction of the layer: at 2 pixels a unit in a layer 200 wide it is 0.01.
    setUniform(unit_, layer.pixels_per_unit / layer.width, layer.pixels_per_unit / layer.height);
    glUniform4fv(parameters_, 4, pass.parameters[0].data());
    if (!pass.map) return;

    // Half a pixel in from the edges of the stored pixels, or a map in an atlas would take in its neighbours.
    const Rect& stored = pass.map->coordinates();
    const Rect limits = stored.inflated(-0.5 / pass.map->page().width, -0.5 / pass.map->page().height);
    const Rect area = mapArea(*pass.map);
    const double across = map_scale.x;
    const double down = map_scale.y;
    // The area and its limits take the same scale, so that the clamp in mapAt() compares like with
    // like.
    setUniform(map_area_, area.x * across, area.y * down, area.width * across, area.height * down);
    setUniform(map_limits_, limits.left() * across, limits.top() * down, limits.right() * across,
               limits.bottom() * down);
}

}  // namespace apsis
