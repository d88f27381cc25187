/*
 * Fills the polygon, then strokes a closed outline over the fill if the outline width is above
 * zero.
 */
#include "engine/shapes/polygon_shape.hpp"

#include "engine/render/canvas.hpp"

namespace engine {

PolygonShape::PolygonShape() : Element("PolygonShape") {}

void PolygonShape::draw(Canvas& canvas) const {
    canvas.fill_polygon(points_, color_);
    if (outline_width_ > 0.0f)
        canvas.polyline(points_, outline_color_, outline_width_, true);
}

}  // namespace engine
