/*
 * Writes the command line's choices into the run state and the hand-over store, where the battle's
 * start-up reads them. A missing hero or loadout falls back to the defaults here, a missing
 * difficulty to the value the run state already holds.
 */
#include "game/app/quick_battle.hpp"

#include "game/app/launch_options.hpp"
#include "game/battle/starting_funds.hpp"
#include "game/battle/weather.hpp"
#include "game/heroes/hero_roster.hpp"
#include "game/services/services.hpp"

namespace game {

void QuickBattle::choose(Services& services, const LaunchOptions& options, int level) {
    RunState& run = services.run_state;
    const std::string hero =
        options.hero.empty() ? std::string(HeroRoster::DEFAULT_HERO) : options.hero;
    run.selected_level = level;
    run.selected_difficulty = options.difficulty.value_or(run.selected_difficulty);
    run.selected_character = hero;
    run.selected_loadout = loadout(options.loadout);
    // Written even when empty, so a talent already in the run state does not survive.
    run.selected_talent = options.talent;
    services.hand_over.put(HandOverStore::SELECTED_CHARACTER, engine::Value(hero));
    StartingFunds::leave(services.hand_over, options.coins, options.diamonds);
    if (!options.weather.empty())
        Weather::force(services.hand_over, options.weather);
}

std::vector<std::string> QuickBattle::loadout(const std::vector<std::string>& asked) {
    if (asked.empty())
        return {DEFAULT_LOADOUT.begin(), DEFAULT_LOADOUT.end()};
    std::vector<std::string> slots = asked;
    // Pads with empty names or cuts to four: {"corn"} becomes {"corn", "", "", ""}, and a fifth
    // plant is dropped.
    slots.resize(DEFAULT_LOADOUT.size());
    return slots;
}

}  // namespace game
