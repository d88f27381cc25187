#pragma once

#include <sigc++/signal.h>

#include <array>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/picture_look.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {
class Tween;
}

namespace game {

// The hero's skill button: the skill icon, darkened by a wedge for the charge still missing.
// The wedge starts at 12 o'clock and sweeps clockwise over the part not yet charged; it
// shrinks back toward 12 o'clock as the hero's attacks add charges. A press (mouse or touch)
// on a full button asks for the skill; the battle releases it and empties the button.
class SkillButton : public engine::UiElement {
public:
    static constexpr int CHARGE_MAX = 10;
    static constexpr engine::Vec2 BUTTON_SIZE{180.0f, 180.0f};
    static constexpr const char* ICON = "assets/ui/skill_icon.png";
    static constexpr double FRACTION_ANIMATION_TIME = 0.18;
    static constexpr int WEDGE_SEGMENTS = 48;
    static constexpr float WEDGE_SHOWN_ABOVE = 0.01f;

    SkillButton();

    void set_icon(std::string path) { icon_.set_path(std::move(path)); }
    const std::string& icon() const { return icon_.path(); }

    // Adds charges up to CHARGE_MAX; true only when this call filled the button. A full
    // button takes nothing.
    bool add_charge(int amount = 1);
    // Empties the button at once and emits skill_consumed.
    void consume();
    bool is_ready() const { return charge_ >= CHARGE_MAX; }
    int get_charge() const { return charge_; }
    // The share of the button the wedge covers: 1 when empty, 0 when full.
    float display_fraction() const { return display_fraction_; }

    void draw(engine::Canvas& canvas) const override;

    // Pressed while full.
    sigc::signal<void()> skill_clicked;
    // Emptied.
    sigc::signal<void()> skill_consumed;

protected:
    void handle_pointer(engine::InputEvent& event) override;

private:
    void draw_wedge(engine::Canvas& canvas) const;
    void stop_animation();

    engine::PictureLook icon_{ICON};
    int charge_ = 0;
    float display_fraction_ = 1.0f;
    engine::Handle<engine::Tween> animation_;
    // The wedge's outline: the centre, one point per segment edge and the square's corners.
    mutable std::array<engine::Vec2, WEDGE_SEGMENTS + 6> wedge_;
};

}  // namespace game
