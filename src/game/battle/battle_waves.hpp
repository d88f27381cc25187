#pragma once

#include <sigc++/signal.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/tracked.hpp"
#include "engine/math/rgba.hpp"
#include "game/battle/level_def.hpp"
#include "game/battle/wave_manager.hpp"

namespace engine {
class Element;
class Label;
}  // namespace engine

namespace game {

class CaterpillarSpawner;
class EnemyRoster;
class SnailSpawner;

// One kind of enemy a wave brings, by its kind name ("GreenCaterpillar"), and how many.
struct WaveKindCount {
    std::string_view kind;
    int count = 0;

    bool operator==(const WaveKindCount&) const = default;
};

// Where a restored battle picks its wave up.
struct WaveResume {
    int wave = 1;
    double time_left = 60.0;
};

// The battle's share of the waves: hooks the map's spawners to the live enemy list and the
// wave manager, hands the wave manager the spawn operations and the level's count rules,
// speeds spawning up from wave 5 on and keeps WaveLabel and TimerLabel up to date. The
// spawners it hooks, with their pace and the level's count rule for each, are one table.
//
// Everything is found by name among the map root's direct children: WaveManager,
// CaterpillarDemo, CockroachDemo, AntDemo, SnailDemo, BeetleDemo, WaveLabel, TimerLabel.
class BattleWaves : public engine::Tracked {
public:
    static constexpr int PACED_FROM_WAVE = 5;
    static constexpr double PACED_CATERPILLAR_INTERVAL = 1.5;
    static constexpr double PACED_COCKROACH_INTERVAL = 3.0;
    static constexpr double PACED_ANT_INTERVAL = 1.5;
    static constexpr engine::Rgba TIMER_URGENT_COLOR{1.0f, 0.3f, 0.3f, 1.0f};
    static constexpr engine::Rgba TIMER_COLOR{1.0f, 0.85f, 0.3f, 1.0f};
    static constexpr int TIMER_URGENT_SECONDS = 10;
    // Kinds one wave can bring: caterpillars, flies, cockroaches, ants, beetles, the beetle
    // boss, snails and the boss.
    static constexpr size_t MAX_WAVE_KINDS = 8;

    // Start-up step 12: every enemy a hooked spawner makes goes onto the roster, and the
    // layout's enemies under it are registered now; the snails get the roster as their
    // enemy provider. A missing spawner is skipped.
    void hook_spawners(engine::Element& map, EnemyRoster& roster);
    // Start-up step 13: auto-spawn off, batch ends counted, the spawn operations and count
    // rules of `level` handed over, then the first wave started at once (or `resume`'s wave
    // resumed). Connect to this object's signals before calling it.
    void hook_wave_system(engine::Element& map, EnemyRoster& roster, const LevelDef& level,
                          std::optional<WaveResume> resume = std::nullopt);

    // Null before hook_wave_system or when the map has no WaveManager.
    WaveManager* wave_manager() const { return wave_manager_.get(); }

    // The enemies wave `wave` brings by kind, in spawning order, from the counts its spawn
    // operations are handed; kinds it brings none of are left out. Empty for a wave outside
    // the battle and before hook_wave_system.
    std::vector<WaveKindCount> kinds_of_wave(int wave) const;
    // The wave after the current one; empty during the last wave and after it.
    std::vector<WaveKindCount> next_wave_kinds() const;
    // Whether the beetle batch of `wave` brings the level's beetle boss along.
    static bool brings_beetle_boss(const LevelDef& level, int wave);

    // After WaveLabel shows the new wave (the battle adds the wave's shield, the poison fog
    // strikes).
    sigc::signal<void(int wave, int total)> wave_started;
    // After both readouts show the end (the victory follows).
    sigc::signal<void()> all_waves_completed;

private:
    void set_up_wave_manager(engine::Element& map, EnemyRoster& roster, const LevelDef& level);
    void on_wave_started(int wave, int total);
    void on_wave_time_changed(int seconds);
    void on_all_waves_completed();

    engine::Handle<WaveManager> wave_manager_;
    engine::Handle<engine::Label> wave_label_;
    engine::Handle<engine::Label> timer_label_;
    engine::Handle<CaterpillarSpawner> caterpillars_;
    engine::Handle<SnailSpawner> snails_;
    LevelDef level_;
};

}  // namespace game
