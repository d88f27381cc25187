#pragma once

#include <sigc++/trackable.h>

#include <vector>

#include "engine/math/rgba.hpp"

namespace game {

class EnemyBase;
class EnemyRoster;
class PlantCell;
struct LevelDef;

// The night's light on a map its level plays at night: the cells' looks and every enemy the
// battle registers, a restored one too, are tinted toward the night blue (#1d2b4f). The
// background is a night picture of its own, the plants and the interface keep their colours.
class NightLight : public sigc::trackable {
public:
    static constexpr engine::Rgba NIGHT_BLUE{29.0f / 255.0f, 43.0f / 255.0f, 79.0f / 255.0f, 1.0f};
    // How far toward the night blue the lit colours go.
    static constexpr float DEPTH = 0.38f;
    static constexpr engine::Rgba TINT =
        engine::Rgba::lerp(engine::Rgba::white(), NIGHT_BLUE, DEPTH);

    // Nothing on a day level.
    void set_up(const LevelDef& level, const std::vector<PlantCell*>& cells, EnemyRoster& roster);
    bool is_night() const { return night_; }

private:
    void light_enemy(EnemyBase* enemy);

    bool night_ = false;
};

}  // namespace game
