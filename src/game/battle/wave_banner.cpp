/*
 * At each wave start, puts a new notice panel on the map and hands it to a tween that slides it
 * in, holds it, slides it out and removes it. Its place comes from a grid search, in which each
 * candidate's whole path is tested against the plant cells and the other notices. Nothing is shown
 * until attach() has supplied the map and the level. The level is held by plain pointer and must
 * outlive the wave starts; the map and the panel are handles, tested before use.
 */
#include "game/battle/wave_banner.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <limits>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/core/element.hpp"
#include "engine/render/renderer.hpp"
#include "game/battle/battle_waves.hpp"
#include "game/battle/level_def.hpp"
#include "game/battle/placement.hpp"
#include "game/battle/plant_cell.hpp"

namespace game {
namespace {

// The grid the resting place is looked for on.
constexpr float SEARCH_STEP_X = 20.0f;
constexpr float SEARCH_STEP_Y = 10.0f;

// The square is enough for comparing distances and saves the root.
float distance_squared(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// An empty list counts as clear, so the search then simply returns the candidate nearest the
// preferred centre.
bool clear_of(const engine::Rect& swept, std::span<const engine::Rect> avoid) {
    for (const engine::Rect& rect : avoid) {
        if (swept.intersects(rect.grown(WaveBanner::CLEARANCE)))
            return false;
    }
    return true;
}

}  // namespace

WaveBanner::WaveBanner(BattleWaves& waves, const Placement& placement) : placement_(placement) {
    waves.wave_started.connect(sigc::mem_fun(*this, &WaveBanner::show));
}

void WaveBanner::attach(engine::Element& map, const LevelDef& level) {
    map_ = &map;
    level_ = &level;
}

NoticePanel::Content WaveBanner::content_for(int wave, int total, const LevelDef& level) {
    NoticePanel::Content content;
    content.title = fmt::format("第 {} 波", wave);
    content.title_size = TITLE_SIZE;
    // Decided by the last wave alone; on the other waves the text keeps its default.
    if (wave == total)
        content.text = fmt::format("首领来袭：{}", level.boss_name);
    content.text_size = BOSS_LINE_SIZE;
    return content;
}

// Only the top edge moves: a rest at y 360 with height 150 sweeps from 240 to 510.
engine::Rect WaveBanner::swept_rect(const engine::Rect& rest) {
    return {rest.left(), rest.top() - SLIDE, rest.size.x, rest.size.y + SLIDE};
}

std::optional<engine::Rect> WaveBanner::resting_rect(std::span<const engine::Rect> avoid) {
    const float right_limit = engine::Renderer::DESIGN_SIZE.x - SIZE.x;
    std::optional<engine::Rect> best;
    float best_distance = std::numeric_limits<float>::max();
    // Starts at 240 + 120 = 360, so that the banner's upper end position still respects TOP_LIMIT.
    // The last row is 1170, where the bottom edge meets 1320.
    for (float y = TOP_LIMIT + SLIDE; y + SIZE.y <= BOTTOM_LIMIT; y += SEARCH_STEP_Y) {
        for (float x = 0.0f; x <= right_limit; x += SEARCH_STEP_X) {
            const engine::Rect rest{{x, y}, SIZE};
            const float distance = distance_squared(rest.position + SIZE * 0.5f, PREFERRED_CENTRE);
            // The cheap distance test comes first and spares most obstacle checks once a near
            // place is known. The strict comparison keeps the first of equally near places, the
            // upper row before the lower and left before right.
            if (distance < best_distance && clear_of(swept_rect(rest), avoid)) {
                best = rest;
                best_distance = distance;
            }
        }
    }
    return best;
}

// The cells, and the notices already up (the weather's at the start), in map coordinates.
std::vector<engine::Rect> WaveBanner::rects_to_keep_clear(const engine::Element& map) const {
    std::vector<engine::Rect> rects;
    auto add = [&](const engine::UiElement& element) {
        const engine::Rect global = element.global_rect();
        // Both corners are converted, rather than the position alone, so that a scale on the map
        // is reflected in the size as well.
        const engine::Vec2 top_left = map.to_local(global.position);
        const engine::Vec2 bottom_right = map.to_local(global.position + global.size);
        rects.push_back({top_left, bottom_right - top_left});
    };
    for (const PlantCell* cell : placement_.cells())
        add(*cell);
    for (const auto& child : map.children()) {
        const auto* notice = dynamic_cast<const NoticePanel*>(child.get());
        // The previous banner is still a child of the map at this point, as its removal is
        // deferred. Counting it would push the new banner away from a place that is about to be
        // free.
        if (notice && notice != panel_.get() && !notice->is_removal_pending())
            add(*notice);
    }
    return rects;
}

engine::Rect WaveBanner::place_on(const engine::Element& map) const {
    if (auto rest = resting_rect(rects_to_keep_clear(map)))
        return *rest;
    spdlog::warn("[WaveBanner] no place clear of the cells; the banner rests at the top");
    // The same column as the preferred centre, x = 1280 - 360 = 920, in the first row of the
    // search, y = 360. It may cover cells.
    return {{PREFERRED_CENTRE.x - SIZE.x * 0.5f, TOP_LIMIT + SLIDE}, SIZE};
}

void WaveBanner::show(int wave, int total) {
    engine::Element* map = map_.get();
    if (!map || !level_)
        return;
    if (NoticePanel* old = panel_.get())
        old->remove_later();
    const engine::Rect rest = place_on(*map);
    auto* panel =
        map->emplace_child<NoticePanel>(PANEL_NAME, rest, content_for(wave, total, *level_));
    // Taking the wheel layer's index puts the banner just before that layer. Without such a layer
    // it stays where it was added.
    if (const engine::Element* wheel_layer = map->find("WheelLayer"))
        map->move_child(panel, wheel_layer->index_in_parent());
    panel_ = panel;

    const engine::Vec2 out = rest.position - engine::Vec2{0.0f, SLIDE};
    // Moved to the start of the slide at once instead of waiting for the tween's first step, since
    // the panel was created at its resting place.
    panel->set_position(out);
    // Both functions hold the plain pointer, so the tween must not run on after the panel is gone;
    // that is why it is started on the panel itself.
    auto move = [panel](engine::Vec2 at) { panel->set_position(at); };
    auto fade = [panel](float opacity) { panel->set_opacity(opacity); };
    // Each fade runs alongside the move before it, so the whole takes 0.35 + 1.6 + 0.35 = 2.3
    // seconds of battle time. The removal comes last, once the banner is fully faded.
    engine::Tween::on(*panel, engine::TimeBase::battle)
        ->property(move, out, rest.position, SLIDE_SECONDS, engine::Easing::quad_out)
        .parallel()
        .property(fade, 0.0f, 1.0f, SLIDE_SECONDS)
        .wait(HOLD_SECONDS)
        .property(move, rest.position, out, SLIDE_SECONDS, engine::Easing::quad_in)
        .parallel()
        .property(fade, 1.0f, 0.0f, SLIDE_SECONDS)
        .call([panel] { panel->remove_later(); });
}

}  // namespace game
