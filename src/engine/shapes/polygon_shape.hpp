#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/element.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

// A filled polygon, concave or not, with an optional outline: pictures drawn from points.
class PolygonShape : public Element {
public:
    // The most points a layout may give a shape.
    static constexpr size_t MAX_POINTS = 1024;

    PolygonShape();

    void set_points(std::vector<Vec2> points) { points_ = std::move(points); }
    const std::vector<Vec2>& points() const { return points_; }
    void set_color(Rgba color) { color_ = color; }
    Rgba color() const { return color_; }
    void set_outline_color(Rgba color) { outline_color_ = color; }
    void set_outline_width(float width) { outline_width_ = width; }

protected:
    void draw(Canvas& canvas) const override;

private:
    std::vector<Vec2> points_;
    Rgba color_ = Rgba::white();
    Rgba outline_color_ = Rgba::hex(0x3b2a1a);
    float outline_width_ = 0.0f;
};

}  // namespace engine
