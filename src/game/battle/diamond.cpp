/*
 * Draws a diamond from three four-cornered shapes. build_picture() derives them from the radius,
 * and draw() lays the facets over the outlined body.
 */
#include "game/battle/diamond.hpp"

#include "engine/render/canvas.hpp"

namespace game {

namespace {

constexpr float BODY_WIDTH = 0.72f;
constexpr float FACET_SCALE = 0.68f;
constexpr float EDGE_WIDTH = 1.5f;

// The four corners top, right, bottom, left of a rhombus of half height `r`.
std::array<engine::Vec2, 4> rhombus(float r) {
    // Negative y is up; at radius 12 the side corners lie at 8.64 on either side.
    return {{{0.0f, -r}, {BODY_WIDTH * r, 0.0f}, {0.0f, r}, {-BODY_WIDTH * r, 0.0f}}};
}

}  // namespace

Diamond::Diamond() : DropPicture(DEFAULT_RADIUS) {
    set_name("Diamond");
    build_picture();
}

void Diamond::build_picture() {
    const float r = radius();
    body_ = rhombus(r);
    facet_ = rhombus(FACET_SCALE * r);
    // Shares the body's top corner; at radius 12 it reaches down to y -1.8.
    top_facet_ = {
        {{0.0f, -r}, {0.42f * r, -0.45f * r}, {0.0f, -0.15f * r}, {-0.42f * r, -0.45f * r}}};
}

void Diamond::draw(engine::Canvas& canvas) const {
    canvas.fill_polygon(body_, BODY_COLOR);
    canvas.polyline(body_, EDGE_COLOR, EDGE_WIDTH, true);
    canvas.fill_polygon(facet_, FACET_COLOR);
    canvas.fill_polygon(top_facet_, TOP_FACET_COLOR);
}

}  // namespace game
