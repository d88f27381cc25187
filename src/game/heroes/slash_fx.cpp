/*
 * Draws two arcs as polylines about the local origin, while one tween, started on entering, grows
 * and fades the whole element and then queues its removal. Whoever adds it does not have to keep
 * track of it.
 */
#include "game/heroes/slash_fx.hpp"

#include <array>
#include <cmath>

#include "engine/anim/tween.hpp"
#include "engine/render/canvas.hpp"

namespace game {
namespace {

// The half span is in radians to each side of the facing, so 0.6 makes an arc of 1.2 radians.
struct SlashArc {
    float radius;
    float half_span;
    engine::Rgba color;
    float width;
};

constexpr SlashArc INNER{46.0f, 0.6f, {1.0f, 1.0f, 1.0f, 0.95f}, 6.0f};
constexpr SlashArc OUTER{54.0f, 0.38f, {1.0f, 0.88f, 0.55f, 0.9f}, 4.0f};

// An arc about the centre, through `N` points evenly spread across its span.
template <size_t N>
void draw_arc(engine::Canvas& canvas, float facing, const SlashArc& arc) {
    std::array<engine::Vec2, N> points;
    const float first = facing - arc.half_span;
    // N points leave N - 1 gaps, so N must be at least 2. INNER with 12 points has a stride of 1.2
    // / 11, about 0.109.
    const float stride = 2.0f * arc.half_span / static_cast<float>(N - 1);
    for (size_t i = 0; i < N; ++i)
        points[i] = engine::Vec2::from_angle(first + stride * static_cast<float>(i)) * arc.radius;
    canvas.polyline(points, arc.color, arc.width);
}

}  // namespace

SlashFX::SlashFX(engine::Vec2 direction) : engine::Element("SlashFX"), direction_(direction) {
    set_layer(LAYER);
}

void SlashFX::entered() {
    // The parallel call makes the fade run beside the growth; without it the two would follow each
    // other and take twice LIFETIME.
    engine::Tween::on(*this)
        ->property(
            [this](float s) {
                set_scale({s, s});
            },
            1.0f, END_SCALE, LIFETIME)
        .parallel()
        .property([this](float o) { set_opacity(o); }, 1.0f, 0.0f, LIFETIME)
        .call([this] { remove_later(); });
}

void SlashFX::draw(engine::Canvas& canvas) const {
    const float facing = direction_.angle();
    draw_arc<12>(canvas, facing, INNER);
    draw_arc<10>(canvas, facing, OUTER);
}

}  // namespace game
