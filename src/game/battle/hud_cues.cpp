/*
 * Connects the wave banner and the readout cues to the map, which holds the readouts as a child
 * while a handle tracks them here.
 */
#include "game/battle/hud_cues.hpp"

#include "engine/core/element.hpp"

namespace game {

HudCues::HudCues(const Wallet& wallet, Placement& placement, BattleWaves& waves)
    : wallet_(wallet), placement_(placement), banner_(waves, placement) {}

void HudCues::attach(engine::Element& map, const LevelDef& level) {
    banner_.attach(map, level);
    auto* readouts = map.emplace_child<ReadoutCues>(wallet_, placement_);
    readouts->attach(map);
    readouts_ = readouts;
}

}  // namespace game
