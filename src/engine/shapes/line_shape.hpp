/*
 * Declares an element that holds a list of points with a colour, a width and a closed flag, and
 * strokes them when drawn. The setters only store values, so changes show at the next draw.
 */
#pragma once

#include <vector>

#include "engine/core/element.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

// An anti-aliased polyline of any width.
class LineShape : public Element {
public:
    LineShape();

    void set_points(std::vector<Vec2> points) { points_ = std::move(points); }
    const std::vector<Vec2>& points() const { return points_; }
    void set_color(Rgba color) { color_ = color; }
    void set_width(float width) { width_ = width; }
    void set_closed(bool closed) { closed_ = closed; }

protected:
    void draw(Canvas& canvas) const override;

private:
    std::vector<Vec2> points_;
    Rgba color_ = Rgba::white();
    float width_ = 4.0f;
    bool closed_ = false;
};

}  // namespace engine
