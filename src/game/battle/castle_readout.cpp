/*
 * Tints the castle's number and heart red and lights a glow over the heart, from two clocks: one
 * that runs down after a hit and one that loops while hit points are low. The owner calls show()
 * and flash() to set them, update() advances them, and the stronger of the two sets the tint. The
 * number's label is reached as the parent, so the styling waits until the element has entered the
 * tree.
 */
#include "game/battle/castle_readout.hpp"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/canvas.hpp"
#include "engine/render/text_style.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_element.hpp"

namespace game {
namespace {

constexpr float TURN = 6.2831853f;
// The glow a hit lights over the heart: a warm halo and a white core, added to the bar.
constexpr engine::Rgba HALO = engine::Rgba{1.0f, 0.42f, 0.3f, 0.7f};
constexpr engine::Rgba CORE = engine::Rgba{1.0f, 0.95f, 0.85f, 0.55f};
constexpr float HALO_RADIUS = 58.0f;
constexpr float CORE_RADIUS = 30.0f;
constexpr engine::Rgba MAX_TEXT_COLOR = engine::Rgba::hex(0xf0f5ff);

// Linear in each channel and not clamped, so t has to stay within 0 to 1, as alarm() does.
engine::Rgba mix(engine::Rgba from, engine::Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

CastleReadout::CastleReadout(engine::UiElement* heart)
    : engine::Element("CastleReadout"), heart_(heart) {
    max_label_ = add_child(std::make_unique<engine::Label>("HpMaxLabel"));
}

engine::Label* CastleReadout::hp_label() const {
    // Null while there is no parent or the parent is not a label; the callers check for that.
    return dynamic_cast<engine::Label*>(parent());
}

void CastleReadout::entered() {
    const engine::Label* label = hp_label();
    engine::Label* max_label = max_label_.get();
    if (label && max_label) {
        const engine::TextStyle& style = label->style();
        max_label->set_font_size(style.size * MAX_TEXT_SHARE);
        max_label->set_color(MAX_TEXT_COLOR);
        max_label->set_outline(style.outline_width, style.outline_color);
        // The same height as the number's label, with centred text, keeps both on one line.
        max_label->set_size({0.0f, label->size().y});
        max_label->set_align(engine::TextAlign::begin, engine::TextAlign::center);
    }
    // Stored relative to the label because draw() works in local coordinates; the glow therefore
    // moves along when the label shakes.
    if (const engine::UiElement* heart = heart_.get(); heart && label)
        heart_centre_ = heart->global_rect().center() - label->global_position();
}

void CastleReadout::show(int hit_points, int maximum) {
    if (engine::Label* max_label = max_label_.get())
        max_label->set_text(fmt::format("/{}", maximum));
    place_max_label();
    const bool warning = hit_points < WARNING_BELOW;
    // The pulse restarts just when the warning begins. Dropping from 2 to 1 hit points leaves it
    // running, without a jump in colour.
    if (warning && !warning_)
        pulse_time_ = 0.0;
    warning_ = warning;
    apply_alarm_tint();
}

void CastleReadout::flash() {
    flash_left_ = FLASH_TIME;
    apply_alarm_tint();
}

float CastleReadout::flash_strength() const {
    return static_cast<float>(flash_left_ / FLASH_TIME);
}

float CastleReadout::alarm() const {
    // The pulse starts red, so a warning shows at once.
    const float pulse =
        warning_ ? 0.5f + 0.5f * std::cos(TURN * static_cast<float>(pulse_time_ / PULSE_PERIOD))
                 : 0.0f;
    // The larger value, not the sum, so the result stays within 1. Midway through a pulse, at 0.45
    // s, the cosine part is 0 and a fresh flash still shows in full.
    return std::max(pulse, flash_strength());
}

void CastleReadout::update(double dt) {
    if (flash_left_ > 0.0)
        flash_left_ = std::max(0.0, flash_left_ - dt);
    if (warning_)
        pulse_time_ = std::fmod(pulse_time_ + dt, PULSE_PERIOD);
    const engine::Label* label = hp_label();
    // The last condition covers the step in which the flash reaches 0 with no warning on: the tint
    // is still reddish then, and one more call sets it back to white. After that the tint is left
    // alone.
    if (warning_ || flash_left_ > 0.0 || (label && label->tint() != engine::Rgba::white()))
        apply_alarm_tint();
}

void CastleReadout::draw(engine::Canvas& canvas) const {
    const float strength = flash_strength();
    if (!(strength > 0.0f))
        return;
    canvas.set_additive(true);
    // The halo shrinks as it fades, from a radius of 58 toward 46.4.
    canvas.fill_circle(heart_centre_, HALO_RADIUS * (0.8f + 0.2f * strength), HALO.faded(strength));
    canvas.fill_circle(heart_centre_, CORE_RADIUS, CORE.faded(strength));
    // Additive blending is a canvas state, so it is switched off again for whatever is drawn next.
    canvas.set_additive(false);
}

// Right after the number's text, wherever its alignment puts it.
void CastleReadout::place_max_label() {
    engine::Label* label = hp_label();
    engine::Label* max_label = max_label_.get();
    if (!label || !max_label)
        return;
    const engine::Rect box = label->text_box();
    const float width = label->minimum_size().x;
    // The spare width of the box goes into the alignment: if 40 wide text in a box of 100 is
    // centred, 30 lie before it and the maximum starts at 72 from the box's left edge.
    const float left = box.left() + engine::align_offset(label->align_x(), box.size.x - width);
    max_label->set_position({left + width + MAX_TEXT_GAP, box.top()});
}

void CastleReadout::apply_alarm_tint() {
    // With no alarm the mix is plain white, which leaves the colours unchanged when multiplied in.
    const engine::Rgba tint = mix(engine::Rgba::white(), ALARM_TINT, alarm());
    if (engine::Label* label = hp_label())
        label->set_tint(tint);
    if (engine::UiElement* heart = heart_.get())
        heart->set_tint(tint);
}

}  // namespace game
