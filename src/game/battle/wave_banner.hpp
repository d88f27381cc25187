#pragma once

#include <sigc++/trackable.h>

#include <optional>
#include <span>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"
#include "game/battle/notice_panel.hpp"

namespace engine {
class Element;
}

namespace game {

class BattleWaves;
class Placement;
struct LevelDef;

// The banner each wave start shows: "第 N 波" on the notice look, with the boss's name on the
// last wave. It slides down into a place clear of every cell and of the notices already up,
// holds and slides back up, fading in and out, on battle time, so it stands still while
// paused and runs faster at 1.5×.
// The place is looked for again at each wave start, since cells can be moved in edit mode.
class WaveBanner : public sigc::trackable {
public:
    static constexpr const char* PANEL_NAME = "WaveBanner";
    static constexpr engine::Vec2 SIZE{720.0f, 150.0f};
    static constexpr float TITLE_SIZE = 64.0f;
    static constexpr float BOSS_LINE_SIZE = 34.0f;
    // How far it travels on the way in and on the way out.
    static constexpr float SLIDE = 120.0f;
    // Room kept between the banner's path and any cell.
    static constexpr float CLEARANCE = 12.0f;
    // Clear of the top bar and the row of readouts under it.
    static constexpr float TOP_LIMIT = 240.0f;
    static constexpr float BOTTOM_LIMIT = 1320.0f;
    // Where it would rest on an empty map (its centre).
    static constexpr engine::Vec2 PREFERRED_CENTRE{1280.0f, 400.0f};
    static constexpr double SLIDE_SECONDS = 0.35;
    static constexpr double HOLD_SECONDS = 1.6;

    WaveBanner(BattleWaves& waves, const Placement& placement);

    // Banners go onto `map`, under its WheelLayer so an open picker stays on top.
    void attach(engine::Element& map, const LevelDef& level);

    static NoticePanel::Content content_for(int wave, int total, const LevelDef& level);
    // The resting rectangle nearest PREFERRED_CENTRE whose whole slide keeps CLEARANCE from
    // every rectangle of `avoid`; none when there is no such place.
    static std::optional<engine::Rect> resting_rect(std::span<const engine::Rect> avoid);
    // The rectangle a banner resting at `rest` sweeps while it slides in and out.
    static engine::Rect swept_rect(const engine::Rect& rest);

    // The banner on the map now; null between banners.
    NoticePanel* panel() const { return panel_.get(); }

private:
    void show(int wave, int total);
    std::vector<engine::Rect> rects_to_keep_clear(const engine::Element& map) const;
    engine::Rect place_on(const engine::Element& map) const;

    const Placement& placement_;
    const LevelDef* level_ = nullptr;
    engine::Handle<engine::Element> map_;
    engine::Handle<NoticePanel> panel_;
};

}  // namespace game
