#include "game/heroes/skill_button.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/anim/tween.hpp"
#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/render/canvas.hpp"

namespace game {
namespace {

constexpr engine::Rgba WEDGE_COLOR{0.05f, 0.05f, 0.05f, 0.72f};
constexpr float TURN = 2.0f * std::numbers::pi_v<float>;

// Where a ray from the centre of a box of half size `half`, at `angle` clockwise from
// 12 o'clock, leaves the box.
engine::Vec2 ray_to_edge(engine::Vec2 center, engine::Vec2 half, float angle) {
    const engine::Vec2 ray{std::sin(angle), -std::cos(angle)};
    const float to_x = std::abs(ray.x) > 1e-6f ? half.x / std::abs(ray.x) : INFINITY;
    const float to_y = std::abs(ray.y) > 1e-6f ? half.y / std::abs(ray.y) : INFINITY;
    return center + ray * std::min(to_x, to_y);
}

// The corner angles clockwise from 12 o'clock: upper right, lower right, lower left, upper left.
float corner_angle(engine::Vec2 half, int corner) {
    const float to_upper_right = std::atan2(half.x, half.y);
    const std::array<float, 4> angles{to_upper_right, TURN / 2.0f - to_upper_right,
                                      TURN / 2.0f + to_upper_right, TURN - to_upper_right};
    return angles[static_cast<size_t>(corner)];
}

}  // namespace

SkillButton::SkillButton() : engine::UiElement("SkillButton", engine::PointerRule::catch_input) {
    set_size(BUTTON_SIZE);
    set_pointer_shape(engine::PointerShape::hand);
}

bool SkillButton::add_charge(int amount) {
    if (is_ready())
        return false;
    charge_ = std::clamp(charge_ + amount, 0, CHARGE_MAX);
    stop_animation();
    const float target = 1.0f - static_cast<float>(charge_) / static_cast<float>(CHARGE_MAX);
    animation_ = engine::Tween::on(*this);
    animation_->property([this](float f) { display_fraction_ = f; }, display_fraction_, target,
                         FRACTION_ANIMATION_TIME);
    return is_ready();
}

void SkillButton::consume() {
    stop_animation();
    charge_ = 0;
    display_fraction_ = 1.0f;
    skill_consumed.emit();
}

void SkillButton::stop_animation() {
    if (engine::Tween* running = animation_.get())
        running->kill();
    animation_.reset();
}

void SkillButton::handle_pointer(engine::InputEvent& event) {
    if (!event.is_pointer_press() || !is_ready())
        return;
    event.handled = true;
    if (engine::Stage* on_stage = stage())
        on_stage->control_pressed.emit(this);
    skill_clicked.emit();
}

void SkillButton::draw(engine::Canvas& canvas) const {
    icon_.draw(canvas, resources(), rect(), engine::Rgba::white());
    if (display_fraction_ > WEDGE_SHOWN_ABOVE)
        draw_wedge(canvas);
}

// A fan of WEDGE_SEGMENTS slices of a circle through the corners, cut to the square: each
// slice edge ends where its ray leaves the square, and the corners the sweep passes join in.
void SkillButton::draw_wedge(engine::Canvas& canvas) const {
    if (display_fraction_ >= 1.0f) {
        canvas.fill_rect(rect(), WEDGE_COLOR);
        return;
    }
    const engine::Vec2 half = size() * 0.5f;
    const engine::Vec2 center = half;
    const float sweep = TURN * display_fraction_;
    size_t count = 0;
    wedge_[count++] = center;
    int next_corner = 0;
    for (int k = 0; k <= WEDGE_SEGMENTS; ++k) {
        const float angle = sweep * static_cast<float>(k) / static_cast<float>(WEDGE_SEGMENTS);
        while (next_corner < 4 && corner_angle(half, next_corner) < angle) {
            wedge_[count++] = ray_to_edge(center, half, corner_angle(half, next_corner));
            ++next_corner;
        }
        wedge_[count++] = ray_to_edge(center, half, angle);
    }
    canvas.fill_polygon(std::span<const engine::Vec2>(wedge_.data(), count), WEDGE_COLOR);
}

}  // namespace game
