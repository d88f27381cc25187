/*
 * Records drawing calls as commands over shared vertex and index buffers. A shape is traced in
 * local coordinates, transformed to design coordinates, then turned into triangles by the fill or
 * stroke builder between begin_command() and end_command(), which fix the command's range in the
 * buffers. Text is kept as a run with its transform instead of geometry. The current transform,
 * modulate colour, layer and additive flag apply to what is recorded next, so they must be set
 * before drawing.
 */
#include "engine/render/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "engine/render/shape_outline.hpp"

namespace engine {

namespace {

constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
constexpr float kQuarterTurn = kFullTurn / 4.0f;

// A strict order without ties between recorded commands, since no two in a frame share a sequence
// number.
bool draws_before(const DrawCommand& x, const DrawCommand& y) {
    return x.layer != y.layer ? x.layer < y.layer : x.sequence < y.sequence;
}

}  // namespace

// Text runs are not cleared, only their count, so their strings can be reused. Pixel scale and
// edge settings also survive.
void Canvas::clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    text_run_count_ = 0;
    sorted_.clear();
    sorted_valid_ = false;
    next_sequence_ = 0;
    begin_element(nullptr, Transform::identity(), Rgba::white(), 0);
}

// Drops any transforms the previous element pushed and left, and switches additive drawing off.
void Canvas::begin_element(const Element* source, const Transform& transform, Rgba modulate,
                           int layer) {
    source_ = source;
    element_transform_ = transform;
    transform_ = transform;
    transform_stack_.clear();
    modulate_ = modulate;
    layer_ = layer;
    additive_ = false;
}

void Canvas::push_transform(const Transform& local) {
    transform_stack_.push_back(transform_);
    transform_ = transform_ * local;
}

// A pop without a matching push falls back to the element's own transform.
void Canvas::pop_transform() {
    if (transform_stack_.empty()) {
        transform_ = element_transform_;
        return;
    }
    transform_ = transform_stack_.back();
    transform_stack_.pop_back();
}

void Canvas::fill_polygon(std::span<const Vec2> points, Rgba color) {
    add_fringed_fill(DrawCommand::Shape::polygon, points, color);
}

void Canvas::fill_rect(const Rect& rect, Rgba color) {
    const Vec2 corners[4] = {
        rect.position, {rect.right(), rect.top()}, rect.end(), {rect.left(), rect.bottom()}};
    // No rotation or skew; scaling and mirroring still count as upright. Only then do the edges
    // stay parallel to the pixel grid.
    const bool upright = transform_.b == 0.0f && transform_.c == 0.0f;
    if (!whole_pixel_vertices_ || !upright || !(rect.size.x > 0.0f) || !(rect.size.y > 0.0f)) {
        fill_polygon(corners, color);
        return;
    }
    const Vec2 design[4] = {transform_.apply(corners[0]), transform_.apply(corners[1]),
                            transform_.apply(corners[2]), transform_.apply(corners[3])};
    // Opposite corners hold every coordinate of an upright rectangle, so one sum finds an infinity
    // or NaN in any of them. Returning before begin_command() leaves nothing recorded.
    if (!std::isfinite(design[0].x + design[0].y + design[2].x + design[2].y))
        return;
    // The reference points into commands_, so no other command may begin while it is in use;
    // add_quad() grows only the vertices and indices.
    const DrawCommand& command =
        begin_command(DrawCommand::Shape::polygon, color * modulate_, NO_TEXTURE);
    add_quad(design, command.color, {});
    end_command();
}

void Canvas::fill_rounded_rect(const Rect& rect, float radius, Rgba color) {
    // Written as a negation so that a NaN radius also takes the plain rectangle path.
    if (!(radius > 0.0f)) {
        fill_rect(rect, color);
        return;
    }
    outline_.clear();
    // The segment count is for one corner's quarter turn, from the radius in output pixels: radius
    // 10 at scale 2 with 0.5 design units per pixel counts as 40.
    ShapeOutline::rounded_rect(rect, radius,
                               ShapeOutline::segments_for(radius * pixels_per_unit(), kQuarterTurn),
                               outline_);
    // Passing the scratch outline on is fine because to_design() writes to a different buffer.
    // Clearing outline_ further down the call would empty the span being read.
    fill_polygon(outline_, color);
}

void Canvas::polyline(std::span<const Vec2> points, Rgba color, float width, bool closed) {
    add_stroke(DrawCommand::Shape::polyline, points, color, width, closed);
}

void Canvas::rect_outline(const Rect& rect, Rgba color, float width) {
    const Vec2 corners[4] = {
        rect.position, {rect.right(), rect.top()}, rect.end(), {rect.left(), rect.bottom()}};
    polyline(corners, color, width, true);
}

void Canvas::rounded_rect_outline(const Rect& rect, float radius, Rgba color, float width) {
    if (!(radius > 0.0f)) {
        rect_outline(rect, color, width);
        return;
    }
    outline_.clear();
    ShapeOutline::rounded_rect(rect, radius,
                               ShapeOutline::segments_for(radius * pixels_per_unit(), kQuarterTurn),
                               outline_);
    polyline(outline_, color, width, true);
}

void Canvas::fill_circle(Vec2 center, float radius, Rgba color) {
    if (trace_circle(center, radius, circle_segments(radius)))
        add_fringed_fill(DrawCommand::Shape::circle, outline_, color);
}

void Canvas::fill_regular_polygon(Vec2 center, float radius, int corners, Rgba color) {
    // The corner count stands in for the circle's segment count, so the size on screen does not
    // change it.
    if (trace_circle(center, radius, corners))
        fill_polygon(outline_, color);
}

void Canvas::circle_outline(Vec2 center, float radius, Rgba color, float width) {
    if (trace_circle(center, radius, circle_segments(radius)))
        add_stroke(DrawCommand::Shape::circle, outline_, color, width, true);
}

void Canvas::arc(Vec2 center, float radius, float start_angle, float end_angle, Rgba color,
                 float width) {
    if (!(radius > 0.0f))
        return;
    outline_.clear();
    const int segments =
        ShapeOutline::segments_for(radius * pixels_per_unit(), end_angle - start_angle);
    ShapeOutline::arc(center, radius, start_angle, end_angle, segments, outline_);
    // Left open, so the stroke does not join the arc's two ends.
    add_stroke(DrawCommand::Shape::arc, outline_, color, width, false);
}

void Canvas::pie(Vec2 center, float radius, float start_angle, float end_angle, Rgba color) {
    if (!(radius > 0.0f))
        return;
    const float sweep = end_angle - start_angle;
    outline_.clear();
    // A whole turn has no cut to the centre: it is a circle.
    if (std::fabs(sweep) >= kFullTurn) {
        ShapeOutline::circle(center, radius, circle_segments(radius), outline_);
    } else {
        ShapeOutline::pie(center, radius, start_angle, end_angle,
                          ShapeOutline::segments_for(radius * pixels_per_unit(), sweep), outline_);
    }
    add_fringed_fill(DrawCommand::Shape::pie, outline_, color);
}

void Canvas::picture(TextureId texture, Vec2 texture_size, const Rect& dest, Rgba tint,
                     const Rect& source, bool mirror_x) {
    if (texture == NO_TEXTURE)
        return;
    Vec2 uv_min{0.0f, 0.0f};
    Vec2 uv_max{1.0f, 1.0f};
    // Without a usable source or texture size the whole picture is shown. Otherwise texels become
    // fractions: x from 50 to 150 in a texture 200 wide gives 0.25 to 0.75.
    const bool has_source = source.size.x > 0.0f && source.size.y > 0.0f && texture_size.x > 0.0f &&
                            texture_size.y > 0.0f;
    if (has_source) {
        uv_min = {source.left() / texture_size.x, source.top() / texture_size.y};
        uv_max = {source.right() / texture_size.x, source.bottom() / texture_size.y};
    }
    // Only the texture coordinates swap sides; the corners stay, so the picture flips within the
    // same rectangle.
    if (mirror_x)
        std::swap(uv_min.x, uv_max.x);

    const DrawCommand& command =
        begin_command(DrawCommand::Shape::picture, tint * modulate_, texture);
    const Vec2 corners[4] = {
        transform_.apply(dest.position), transform_.apply({dest.right(), dest.top()}),
        transform_.apply(dest.end()), transform_.apply({dest.left(), dest.bottom()})};
    add_quad(corners, command.color, {uv_min, {uv_max.x, uv_min.y}, uv_max, {uv_min.x, uv_max.y}});
    end_command();
}

void Canvas::text(std::string_view text, const Rect& box, const TextStyle& style, TextAlign align_x,
                  TextAlign align_y, bool wrap) {
    if (text.empty() || !(style.size > 0.0f))
        return;
    // Slots past the count are left from earlier frames and are reused before the vector grows.
    // Every field must therefore be written below, or an old value would show through.
    if (text_run_count_ == text_runs_.size())
        text_runs_.emplace_back();
    TextRun& run = text_runs_[text_run_count_];
    run.text.assign(text);
    run.style = style;
    run.box = box;
    run.transform = transform_;
    run.align_x = align_x;
    run.align_y = align_y;
    run.wrap = wrap;
    // end_command() is deliberately not called: text has no indices, so it would remove the
    // command as empty.
    DrawCommand& command = begin_command(DrawCommand::Shape::text, modulate_, NO_TEXTURE);
    command.text_run = static_cast<uint32_t>(text_run_count_++);
}

// Sorts indices and leaves the commands in place: layers 1, 0, 1 give the order 1, 0, 2. The
// result is kept until a command begins or the canvas is cleared.
const std::vector<uint32_t>& Canvas::sorted_order() {
    if (sorted_valid_)
        return sorted_;
    sorted_.resize(commands_.size());
    std::iota(sorted_.begin(), sorted_.end(), 0u);
    const auto by_drawing_order = [this](uint32_t x, uint32_t y) {
        return draws_before(commands_[x], commands_[y]);
    };
    // Sequences are unique, so a plain sort is already stable; most frames need none at all.
    if (!std::is_sorted(sorted_.begin(), sorted_.end(), by_drawing_order)) {
        std::sort(sorted_.begin(), sorted_.end(), by_drawing_order);
    }
    sorted_valid_ = true;
    return sorted_;
}

DrawCommand& Canvas::begin_command(DrawCommand::Shape shape, Rgba color, TextureId texture) {
    sorted_valid_ = false;
    DrawCommand& command = commands_.emplace_back();
    command.shape = shape;
    command.layer = layer_;
    command.sequence = next_sequence_++;
    command.texture = texture;
    // The buffer sizes now are where this command's geometry starts; end_command() subtracts them
    // to get the counts.
    command.first_vertex = static_cast<uint32_t>(vertices_.size());
    command.first_index = static_cast<uint32_t>(indices_.size());
    command.color = color;
    command.additive = additive_;
    command.source = source_;
    return command;
}

// A primitive that came out empty (no area, too few points) leaves no command behind.
void Canvas::end_command() {
    DrawCommand& command = commands_.back();
    command.vertex_count = static_cast<uint32_t>(vertices_.size()) - command.first_vertex;
    command.index_count = static_cast<uint32_t>(indices_.size()) - command.first_index;
    if (command.index_count == 0) {
        // Takes back vertices added without triangles. The sequence number is not reused, which is
        // harmless as numbers are only compared.
        vertices_.resize(command.first_vertex);
        commands_.pop_back();
    }
}

void Canvas::add_fringed_fill(DrawCommand::Shape shape, std::span<const Vec2> local_points,
                              Rgba color) {
    to_design(local_points);
    const DrawCommand& command = begin_command(shape, color * modulate_, NO_TEXTURE);
    // The builder gets the command's colour, which already includes the element's modulate.
    filler_.build(design_points_, command.color, vertices_, indices_, feather_units());
    end_command();
}

void Canvas::add_quad(const Vec2 (&corners)[4], Rgba color, const Vec2 (&uvs)[4]) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (size_t i = 0; i < 4; ++i)
        vertices_.push_back({corners[i], color, uvs[i]});
    // Indices count from the start of the shared buffer: with 10 vertices already there, the
    // triangles are 10, 11, 12 and 10, 12, 13.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Canvas::add_stroke(DrawCommand::Shape shape, std::span<const Vec2> local_points, Rgba color,
                        float width, bool closed) {
    to_design(local_points);
    const DrawCommand& command = begin_command(shape, color * modulate_, NO_TEXTURE);
    // Points are already in design coordinates, so the width must be scaled to match.
    stroker_.build(design_points_, width * width_scale(), command.color, closed, vertices_,
                   indices_, feather_units());
    end_command();
}

bool Canvas::trace_circle(Vec2 center, float radius, int segments) {
    if (!(radius > 0.0f))
        return false;
    outline_.clear();
    ShapeOutline::circle(center, radius, segments, outline_);
    return true;
}

int Canvas::circle_segments(float radius) const {
    return ShapeOutline::segments_for(radius * pixels_per_unit(), kFullTurn);
}

void Canvas::to_design(std::span<const Vec2> local_points) {
    design_points_.clear();
    for (const Vec2& p : local_points)
        design_points_.push_back(transform_.apply(p));
}

float Canvas::design_units_per_pixel() const {
    // Zero, negative or NaN counts as one unit per pixel, which keeps pixels_per_unit() from
    // dividing by zero.
    return units_per_pixel_ > 0.0f ? units_per_pixel_ : 1.0f;
}

float Canvas::feather_units() const {
    // The soft edge in design units: 0.5 units per pixel over 2 edge pixels gives 1.
    return design_units_per_pixel() * edge_pixels_;
}

float Canvas::pixels_per_unit() const {
    const Vec2 scale = transform_.scale();
    // The larger axis decides, so a stretched curve is fine enough along its longer side: scales 2
    // and 3 at 0.5 units per pixel give 6.
    return std::max(scale.x, scale.y) / design_units_per_pixel();
}

float Canvas::width_scale() const {
    // The square root of the area scale gives one width for uneven scaling: 4 by 1 doubles a line.
    // Rotation and mirroring leave it unchanged.
    return std::sqrt(std::fabs(transform_.a * transform_.d - transform_.b * transform_.c));
}

}  // namespace engine
