#pragma once

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class Label;
class UiElement;
}  // namespace engine

namespace game {

// How the castle's readout answers beside its text: the maximum after the hit points
// ("/10" in HpMaxLabel), a glow over the heart and a red flash of heart and number when the
// castle is hit, and a red pulse while fewer than WARNING_BELOW hit points are left. A child
// of HpLabel, so it shakes with it; runs in battle time.
class CastleReadout : public engine::Element {
public:
    static constexpr int WARNING_BELOW = 3;
    static constexpr double FLASH_TIME = 0.3;
    static constexpr double PULSE_PERIOD = 0.9;
    // Multiplied into the heart and the number at the height of a flash or a pulse.
    static constexpr engine::Rgba ALARM_TINT{1.0f, 0.3f, 0.24f, 1.0f};
    static constexpr float MAX_TEXT_SHARE = 0.7f;
    static constexpr float MAX_TEXT_GAP = 2.0f;

    // `heart` is the picture beside the number; null shows the rest without it.
    explicit CastleReadout(engine::UiElement* heart);

    // Redraws the maximum beside the number and switches the warning.
    void show(int hit_points, int maximum);
    void flash();

    bool is_warning() const { return warning_; }
    // 1 at a hit, falling to 0 over FLASH_TIME.
    float flash_strength() const;
    // How red heart and number are now, 0 to 1.
    float alarm() const;

    void entered() override;
    void update(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    engine::Label* hp_label() const;
    void place_max_label();
    void apply_alarm_tint();

    engine::Handle<engine::UiElement> heart_;
    engine::Handle<engine::Label> max_label_;
    engine::Vec2 heart_centre_;
    double flash_left_ = 0.0;
    double pulse_time_ = 0.0;
    bool warning_ = false;
};

}  // namespace game
