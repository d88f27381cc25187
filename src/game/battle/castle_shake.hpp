#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/picture_look.hpp"

namespace game {

class Castle;

// A hit that costs the castle hit points shakes the field and flashes at the castle's gate,
// where the routes end. The castle is painted into the map's picture, so the ground it stands
// on shakes with it: every element of the map drawn below the heads-up display is shown
// displaced, never moved, so no rule sees the shake. The flash is one picture of a fixed size
// adding its light, so the software renderer blends only its square. Both fade out over battle
// time; a new hit starts them over.
class CastleShake : public engine::Element {
public:
    static constexpr const char* NAME = "CastleShake";
    static constexpr double SHAKE_TIME = 0.32;
    // Design pixels at the hit, fading to nothing; a few window pixels.
    static constexpr float SHAKE_AMPLITUDE = 9.0f;
    static constexpr double SHAKE_STEP_TIME = 0.04;
    // Directions in turn, each a step long, so the field jolts rather than drifts.
    static constexpr std::array<engine::Vec2, 8> SHAKE_PATTERN{{{1.0f, 0.4f},
                                                                {-0.9f, -0.5f},
                                                                {0.7f, -0.6f},
                                                                {-0.6f, 0.7f},
                                                                {0.8f, 0.2f},
                                                                {-0.7f, -0.3f},
                                                                {0.3f, 0.6f},
                                                                {-0.4f, -0.5f}}};
    static constexpr double FLASH_TIME = 0.45;
    static constexpr float FLASH_PEAK = 0.85f;
    static constexpr float FLASH_SIDE = 520.0f;
    static constexpr const char* FLASH_PICTURE = "assets/battle/castle_gate_flash.png";
    // The first element of the heads-up display; what the map draws before it is the field.
    static constexpr const char* HUD_START = "TopBar";

    // Put over the field and under the heads-up display.
    static CastleShake* add_to(engine::Element& map, Castle& castle);

    explicit CastleShake(Castle& castle);

    // The field's displacement now; zero at rest.
    engine::Vec2 offset() const { return offset_; }
    // The flash's strength now, FLASH_PEAK at the hit.
    float flash() const;
    // Where the first route ends, in the map's coordinates; none on a map without routes.
    const std::optional<engine::Vec2>& gate() const { return gate_; }

protected:
    void update(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void take_field(engine::Element& map);
    void find_gate(const engine::Element& map);
    void on_hit_points_lost(int lost);
    void show_offset(engine::Vec2 offset);

    std::vector<engine::Handle<engine::Element>> field_;
    engine::PictureLook flash_picture_{FLASH_PICTURE};
    double shake_left_ = 0.0;
    double flash_left_ = 0.0;
    engine::Vec2 offset_{};
    std::optional<engine::Vec2> gate_;
};

}  // namespace game
