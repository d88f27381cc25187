#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/transform.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/fill_builder.hpp"
#include "engine/render/stroke_builder.hpp"
#include "engine/render/text_style.hpp"
#include "engine/render/texture_id.hpp"
#include "engine/render/vertex.hpp"

namespace engine {

class Element;

// One recorded drawing operation. Its geometry lives in the canvas's shared buffers, already
// in design coordinates, so the renderer only maps design space to the window.
struct DrawCommand {
    enum class Shape { polygon, polyline, circle, arc, pie, picture, text };

    Shape shape = Shape::polygon;
    int layer = 0;
    uint32_t sequence = 0;  // recording order: tree order within a layer
    TextureId texture = NO_TEXTURE;
    uint32_t first_vertex = 0;
    uint32_t vertex_count = 0;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
    uint32_t text_run = UINT32_MAX;   // index into text_runs() for text
    Rgba color;                       // fill colour, or the tint of a picture
    bool additive = false;            // its light is added to what lies below (a flash)
    const Element* source = nullptr;  // who drew it, for tests and debugging
};

// A run of text to lay out and draw inside a box.
struct TextRun {
    std::string text;
    TextStyle style;
    Rect box;             // in the drawing element's local coordinates
    Transform transform;  // local -> design
    TextAlign align_x = TextAlign::begin;
    TextAlign align_y = TextAlign::begin;
    bool wrap = false;  // break lines to fit the box width
};

// Records the frame's drawing: primitives in the current element's coordinates, turned into
// triangles in design coordinates. Buffers are kept between frames, so a steady frame does
// not allocate.
class Canvas {
public:
    void clear();

    // State the stage sets for each element before it draws.
    void begin_element(const Element* source, const Transform& transform, Rgba modulate, int layer);
    const Transform& transform() const { return transform_; }
    Rgba modulate() const { return modulate_; }
    int layer() const { return layer_; }
    // Design units per output pixel, so anti-aliased edges stay one pixel soft.
    void set_units_per_pixel(float units) { units_per_pixel_ = units; }
    float units_per_pixel() const { return units_per_pixel_; }
    // How many output pixels the soft edges span: 1 for a renderer that places vertices
    // between pixels, more for one that rounds them to whole pixels.
    void set_edge_pixels(float pixels) { edge_pixels_ = pixels > 0.0f ? pixels : 1.0f; }
    float edge_pixels() const { return edge_pixels_; }
    // The renderer puts vertices on whole pixels: upright rectangles then get hard edges, as a
    // soft fringe there only blurs them (and costs the software renderer more than the fill).
    void set_whole_pixel_vertices(bool whole) { whole_pixel_vertices_ = whole; }
    bool whole_pixel_vertices() const { return whole_pixel_vertices_; }

    // Shapes and pictures drawn next add their light to what lies below instead of covering
    // it, until switched off or the next element begins: a flash, a glow. Text ignores it.
    void set_additive(bool additive) { additive_ = additive; }
    bool additive() const { return additive_; }

    // Temporarily draw in a sub-frame of the element (a rotated needle, a mirrored leaf).
    void push_transform(const Transform& local);
    void pop_transform();

    // --- primitives, in local coordinates ---
    // Any simple polygon, concave too; edges get a one-pixel soft fringe.
    void fill_polygon(std::span<const Vec2> points, Rgba color);
    void fill_rect(const Rect& rect, Rgba color);
    void fill_rounded_rect(const Rect& rect, float radius, Rgba color);
    void polyline(std::span<const Vec2> points, Rgba color, float width, bool closed = false);
    void rect_outline(const Rect& rect, Rgba color, float width);
    void rounded_rect_outline(const Rect& rect, float radius, Rgba color, float width);
    void fill_circle(Vec2 center, float radius, Rgba color);
    // Corner k at angle 2πk/n from +x, for pictures that name their corner count.
    void fill_regular_polygon(Vec2 center, float radius, int corners, Rgba color);
    void circle_outline(Vec2 center, float radius, Rgba color, float width);
    // Angles in radians; with y down, growing angles turn clockwise on screen.
    void arc(Vec2 center, float radius, float start_angle, float end_angle, Rgba color,
             float width);
    void pie(Vec2 center, float radius, float start_angle, float end_angle, Rgba color);
    // A picture stretched over `dest`; `source` in texels, empty for the whole picture.
    void picture(TextureId texture, Vec2 texture_size, const Rect& dest, Rgba tint = Rgba::white(),
                 const Rect& source = {}, bool mirror_x = false);
    void text(std::string_view text, const Rect& box, const TextStyle& style,
              TextAlign align_x = TextAlign::begin, TextAlign align_y = TextAlign::begin,
              bool wrap = false);

    // --- what was recorded ---
    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    // The runs recorded this frame (their strings keep their storage between frames).
    std::span<const TextRun> text_runs() const { return {text_runs_.data(), text_run_count_}; }
    // Commands in drawing order: by layer, then recording order.
    const std::vector<uint32_t>& sorted_order();

private:
    DrawCommand& begin_command(DrawCommand::Shape shape, Rgba color, TextureId texture);
    void end_command();
    void add_fringed_fill(DrawCommand::Shape shape, std::span<const Vec2> local_points, Rgba color);
    // Four corners in design coordinates, clockwise from the top left, as two triangles.
    void add_quad(const Vec2 (&corners)[4], Rgba color, const Vec2 (&uvs)[4]);
    void add_stroke(DrawCommand::Shape shape, std::span<const Vec2> local_points, Rgba color,
                    float width, bool closed);
    // The outline of a circle into the scratch outline; false for no radius.
    bool trace_circle(Vec2 center, float radius, int segments);
    // Segments for a circle smooth at its size on screen.
    int circle_segments(float radius) const;
    void to_design(std::span<const Vec2> local_points);
    float feather_units() const;
    float design_units_per_pixel() const;
    // Output pixels per local unit along the element's larger axis: how fine curves must be.
    float pixels_per_unit() const;
    // Design units per local unit of line width.
    float width_scale() const;

    std::vector<DrawCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<TextRun> text_runs_;
    size_t text_run_count_ = 0;
    std::vector<uint32_t> sorted_;
    bool sorted_valid_ = false;

    const Element* source_ = nullptr;
    Transform element_transform_;
    Transform transform_;
    std::vector<Transform> transform_stack_;
    Rgba modulate_ = Rgba::white();
    int layer_ = 0;
    float units_per_pixel_ = 1.0f;
    float edge_pixels_ = 1.0f;
    bool whole_pixel_vertices_ = false;
    bool additive_ = false;
    uint32_t next_sequence_ = 0;

    // Scratch space reused by every primitive.
    std::vector<Vec2> outline_;
    std::vector<Vec2> design_points_;
    FillBuilder filler_;
    StrokeBuilder stroker_;
};

}  // namespace engine
