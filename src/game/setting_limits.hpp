#pragma once

#include <numbers>

namespace game {

// The ranges layout settings must fall in: far wider than any real layout, narrow enough that
// one wrong number cannot flood a battle with enemies or bullets or step it without end.
struct SettingLimits {
    // Intervals and pauses, in seconds: at most a hundred events a second.
    static constexpr double MIN_INTERVAL = 0.01;
    static constexpr double MAX_SECONDS = 3600.0;
    static constexpr double MIN_WAVE_TIME = 1.0;
    // Pixels and pixels per second.
    static constexpr double MAX_DISTANCE = 10000.0;
    static constexpr double MAX_SPEED = 10000.0;
    // Health, damage and healing.
    static constexpr double MAX_AMOUNT = 1e7;
    static constexpr double MAX_COINS = 1000.0;
    // Enemies released in one batch, and the growth of a wave's count from one wave to the next.
    static constexpr double MAX_SPAWN_COUNT = 200.0;
    static constexpr double MAX_COUNT_STEP = 50.0;
    static constexpr double MAX_WAVES = 100.0;
    static constexpr double MAX_PLANT_LEVEL = 3.0;
    static constexpr double MAX_PIERCING = 100.0;
    static constexpr double MAX_EXTRA_PROJECTILES = 20.0;
    static constexpr double MAX_SPREAD = 2.0 * std::numbers::pi;
    static constexpr double MAX_SLOW_MULTIPLIER = 10.0;
};

}  // namespace game
