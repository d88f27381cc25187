/*
 * Draws the stored points as one canvas polyline, passing on colour, width and closedness.
 */
#include "engine/shapes/line_shape.hpp"

#include "engine/render/canvas.hpp"

namespace engine {

LineShape::LineShape() : Element("LineShape") {}

void LineShape::draw(Canvas& canvas) const {
    canvas.polyline(points_, color_, width_, closed_);
}

}  // namespace engine
