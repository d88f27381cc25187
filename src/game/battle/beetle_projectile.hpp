#pragma once

#include <array>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace game {

class PlacedPlant;

// The glowing shell a beetle throws at a plant. It flies straight at the plant picture's
// top-left corner in the fixed step, turning to face its way, and strikes once it is close;
// it leaves without a strike when its target is gone. A step is never longer than the hit
// distance, so it cannot fly past.
class BeetleProjectile : public engine::Element {
public:
    static constexpr float HIT_DISTANCE = 28.0f;
    static constexpr float FLIGHT_SPEED = 520.0f;
    static constexpr int LAYER = 18;
    // Both point along +x, the way it flies.
    static constexpr std::array<engine::Vec2, 5> SHELL{
        engine::Vec2{-16.0f, -7.0f}, engine::Vec2{5.0f, -7.0f}, engine::Vec2{16.0f, 0.0f},
        engine::Vec2{5.0f, 7.0f}, engine::Vec2{-16.0f, 7.0f}};
    static constexpr engine::Rgba SHELL_COLOR{0.82f, 0.32f, 0.08f, 1.0f};
    static constexpr std::array<engine::Vec2, 3> GLOW{
        engine::Vec2{-5.0f, -3.0f}, engine::Vec2{7.0f, 0.0f}, engine::Vec2{-5.0f, 3.0f}};
    static constexpr engine::Rgba GLOW_COLOR{1.0f, 0.78f, 0.2f, 0.9f};

    BeetleProjectile();

    // Right after the shell was added to the map: the plant it flies at.
    void setup(PlacedPlant* target);
    PlacedPlant* target() const { return target_.get(); }

    void step(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void strike(PlacedPlant& plant);

    engine::Handle<PlacedPlant> target_;
};

}  // namespace game
