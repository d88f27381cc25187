/*
 * Draws an icy shell and three crystals over each listed enemy that is still slowed. One test
 * decides both which entries are dropped when an enemy is added and which are skipped while
 * drawing. Drawing leaves the list alone, so expired entries stay until the next add.
 */
#include "game/battle/frost_marks.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/canvas.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {
namespace {

constexpr engine::Rgba SHELL{0.72f, 0.9f, 1.0f, 0.38f};
constexpr engine::Rgba RIM{0.92f, 0.98f, 1.0f, 0.75f};
constexpr engine::Rgba CRYSTAL{1.0f, 1.0f, 1.0f, 0.9f};
constexpr float SHELL_SCALE = 1.5f;
constexpr float CRYSTAL_SHARE = 0.28f;

// A six-armed snowflake.
void crystal(engine::Canvas& canvas, engine::Vec2 at, float radius) {
    // Three lines through the centre, at 0, 60 and 120 degrees, make the six arms.
    for (int arm = 0; arm < 3; ++arm) {
        const float angle = static_cast<float>(arm) * std::numbers::pi_v<float> / 3.0f;
        const engine::Vec2 reach{radius * std::cos(angle), radius * std::sin(angle)};
        const std::array<engine::Vec2, 2> line{at - reach, at + reach};
        canvas.polyline(line, CRYSTAL, radius * 0.3f);
    }
}

}  // namespace

FrostMarks::FrostMarks() : engine::Element("FrostMarks") {
    set_layer(LAYER);
}

void FrostMarks::add(EnemyBase& enemy) {
    // Only older entries are tested here; the new one shows once its slow timer is above zero.
    std::erase_if(enemies_,
                  [](const engine::Handle<EnemyBase>& listed) { return !frozen(listed.get()); });
    enemies_.emplace_back(&enemy);
}

bool FrostMarks::frozen(const EnemyBase* enemy) {
    return enemy && !enemy->is_dying() && enemy->get_slow_timer() > 0.0;
}

void FrostMarks::draw(engine::Canvas& canvas) const {
    const engine::Vec2 origin = global_position();
    for (const auto& listed : enemies_) {
        const EnemyBase* enemy = listed.get();
        if (!frozen(enemy))
            continue;
        const engine::Rect hit = enemy->get_hit_rect();
        // The hit rectangle is in global coordinates, while the canvas draws relative to this
        // element.
        const engine::Vec2 middle = hit.center() - origin;
        // Only the width counts: a rectangle 80 wide gives a radius of 60 and crystals of 16.8,
        // 13.44 and 11.76.
        const float radius = hit.size.x * 0.5f * SHELL_SCALE;
        canvas.fill_circle(middle, radius, SHELL);
        canvas.circle_outline(middle, radius, RIM, 4.0f);
        const float size = radius * CRYSTAL_SHARE;
        // This centre lies about 0.71 of the radius out and the arms add 0.28, so their ends stay
        // just within the rim.
        crystal(canvas, middle + engine::Vec2{-radius * 0.45f, -radius * 0.55f}, size);
        crystal(canvas, middle + engine::Vec2{radius * 0.5f, -radius * 0.3f}, size * 0.8f);
        crystal(canvas, middle + engine::Vec2{-radius * 0.1f, radius * 0.5f}, size * 0.7f);
    }
}

}  // namespace game
