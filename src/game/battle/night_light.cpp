/*
 * Tints the cells' panels once at set-up and each enemy as the roster registers it; on a day level
 * it does neither.
 */
#include "game/battle/night_light.hpp"

#include "engine/ui/panel.hpp"
#include "game/battle/enemy_roster.hpp"
#include "game/battle/level_def.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

void NightLight::set_up(const LevelDef& level, const std::vector<PlantCell*>& cells,
                        EnemyRoster& roster) {
    night_ = level.night;
    if (!night_)
        return;
    for (PlantCell* cell : cells) {
        if (auto* look = cell->find_as<engine::Panel>("Panel"))
            look->set_tint(TINT);
    }
    // An enemy registered before this connection gets no tint, so set-up has to precede the first
    // one.
    roster.enemy_registered.connect(sigc::mem_fun(*this, &NightLight::light_enemy));
}

void NightLight::light_enemy(EnemyBase* enemy) {
    if (enemy)
        enemy->set_light_tint(TINT);
}

}  // namespace game
