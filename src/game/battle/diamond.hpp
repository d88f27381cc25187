#pragma once

#include <array>

#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "game/battle/drop_picture.hpp"

namespace game {

// A blue diamond drop: a rhombus body, a lighter inner facet and a pale top facet.
class Diamond : public DropPicture {
public:
    static constexpr float DEFAULT_RADIUS = 12.0f;
    static constexpr engine::Rgba BODY_COLOR{0.18f, 0.35f, 0.76f, 1.0f};
    static constexpr engine::Rgba FACET_COLOR{0.31f, 0.56f, 0.97f, 1.0f};
    static constexpr engine::Rgba TOP_FACET_COLOR{0.79f, 0.89f, 1.0f, 1.0f};
    static constexpr engine::Rgba EDGE_COLOR{0.09f, 0.18f, 0.45f, 1.0f};

    Diamond();

    void draw(engine::Canvas& canvas) const override;

protected:
    void build_picture() override;

private:
    std::array<engine::Vec2, 4> body_{};
    std::array<engine::Vec2, 4> facet_{};
    std::array<engine::Vec2, 4> top_facet_{};
};

}  // namespace game
