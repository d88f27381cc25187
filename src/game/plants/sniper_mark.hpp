#pragma once

#include <string>

#include "engine/core/element.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/texture_id.hpp"

namespace game {

// The crosshair a sniper puts on its target: a child of the enemy, so it walks with it,
// centred on its origin and pulsing in opacity and width for as long as it exists.
class SniperMark : public engine::Element {
public:
    static constexpr int LAYER = 20;
    static constexpr float ICON_SCALE = 0.07f;
    static constexpr float PULSE_WIDTH_SCALE = 0.066f;
    static constexpr float PULSE_OPACITY = 0.8f;
    static constexpr double PULSE_HALF_PERIOD = 0.35;

    explicit SniperMark(std::string icon_path);

    const std::string& icon_path() const { return icon_path_; }
    float icon_opacity() const { return icon_opacity_; }
    engine::Vec2 icon_scale() const { return icon_scale_; }

    void entered() override;
    void draw(engine::Canvas& canvas) const override;

private:
    std::string icon_path_;
    engine::TextureId texture_ = engine::NO_TEXTURE;
    engine::Vec2 texture_size_;
    float icon_opacity_ = 1.0f;
    engine::Vec2 icon_scale_{ICON_SCALE, ICON_SCALE};
};

}  // namespace game
