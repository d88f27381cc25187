/*
 * Guards and reads the level table: the build fails unless the record at index i carries number i
 * + 1, which is what lets a lookup turn a level number straight into an index.
 */
#include "game/battle/levels.hpp"

#include <spdlog/spdlog.h>

#include "game/battle/wave_manager.hpp"

namespace game {

namespace {

constexpr bool numbered_in_order() {
    for (size_t i = 0; i < Levels::TABLE.size(); ++i) {
        if (Levels::TABLE[i].number != static_cast<int>(i) + 1)
            return false;
    }
    return true;
}
static_assert(numbered_in_order(), "level records are numbered 1 up, in order");
static_assert(Levels::LEVELS_BUILT <= Levels::MAX_LEVEL);

}  // namespace

const LevelDef* Levels::find(int level) {
    // Level 7 sits at index 6. The range check comes before the indexing, so 0 or 11 gives null.
    return is_playable(level) ? &TABLE[static_cast<size_t>(level - 1)] : nullptr;
}

const LevelDef& Levels::of(int level, std::string_view writer) {
    if (const LevelDef* def = find(level))
        return *def;
    spdlog::warn("{} level {} is not playable; the rules of level 1 apply.", writer, level);
    return TABLE.front();
}

int Levels::count(Count rule, int wave) {
    switch (rule) {
        case Count::none:
            return 0;
        case Count::ant_formula:
            return WaveManager::_ant_count_for_wave(wave);
        case Count::cockroach_formula:
            return WaveManager::_cockroach_count_for_wave(wave);
    }
    // Reached only when `rule` holds a value outside its enumerators.
    return 0;
}

}  // namespace game
