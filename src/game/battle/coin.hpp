#pragma once

#include <array>
#include <vector>

#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "game/battle/drop_picture.hpp"

namespace game {

// A gold coin drop: a disc with a darker inner ring and a raised five-pointed star.
class Coin : public DropPicture {
public:
    static constexpr float DEFAULT_RADIUS = 13.0f;
    static constexpr int DISC_CORNERS = 28;
    static constexpr int RING_CORNERS = 24;
    static constexpr engine::Rgba DISC_COLOR{1.0f, 0.76f, 0.15f, 1.0f};
    static constexpr engine::Rgba RING_COLOR{0.85f, 0.55f, 0.08f, 1.0f};
    static constexpr engine::Rgba STAR_COLOR{1.0f, 0.92f, 0.45f, 1.0f};
    static constexpr engine::Rgba RIM_COLOR{0.62f, 0.38f, 0.04f, 1.0f};

    Coin();

    void draw(engine::Canvas& canvas) const override;

protected:
    void build_picture() override;

private:
    // Kept for its fill and its rim.
    std::vector<engine::Vec2> disc_;
    std::array<engine::Vec2, 10> star_{};
};

}  // namespace game
