/*
 * Turns health into a ratio and draws it as a bar.
 */
#include "game/enemies/enemy_health_bar.hpp"

#include <algorithm>

#include "engine/math/rect.hpp"
#include "engine/render/canvas.hpp"

namespace game {

EnemyHealthBar::EnemyHealthBar() : engine::Element("HealthBar") {}

void EnemyHealthBar::set_health(double current, double maximum) {
    // A maximum of 0 or less shows an empty bar instead of dividing by it.
    ratio_ = maximum <= 0.0 ? 0.0 : std::clamp(current / maximum, 0.0, 1.0);
}

engine::Rgba EnemyHealthBar::fill_color() const {
    return ratio_ <= low_threshold_ ? low_color_ : high_color_;
}

void EnemyHealthBar::draw(engine::Canvas& canvas) const {
    const engine::Vec2 size{bar_width_, bar_height_};
    const engine::Vec2 corner = size * -0.5f;
    canvas.fill_rect(
        engine::Rect{corner - engine::Vec2{1.0f, 1.0f}, size + engine::Vec2{2.0f, 2.0f}},
        back_color_);
    // An empty bar still shows its background.
    if (ratio_ <= 0.0)
        return;
    // At the default width of 80, a ratio of 0.25 fills 20.
    const float fill_width = bar_width_ * static_cast<float>(ratio_);
    canvas.fill_rect(engine::Rect{corner, {fill_width, bar_height_}}, fill_color());
}

}  // namespace game
