/*
 * Connects the map's spawners, the enemy roster, the wave manager and two labels. Hooking the
 * spawners feeds enemies into the roster; hooking the wave system gives the manager functions that
 * spawn batches and count enemies, then starts or resumes it. From then on the manager drives: it
 * calls those functions and emits signals, which update the labels and are passed on to the
 * battle. The forecast of a wave's enemies asks the same manager for its counts, so it follows the
 * same rules as the spawning. Elements are held through handles and checked before use, since they
 * may be gone by then.
 */
#include "game/battle/battle_waves.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/element.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/enemy_roster.hpp"
#include "game/battle/levels.hpp"
#include "game/enemies/ant_spawner.hpp"
#include "game/enemies/beetle_spawner.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "game/enemies/cockroach_spawner.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/enemies/snail_spawner.hpp"

namespace game {

namespace {

// Which enemies the layout already placed under a spawner join the roster at start-up.
enum class LayoutEnemies { every_one, ants_only, none };

// A spawner the battle hooks, by its name on the map: the layout's enemies under it that
// join the roster, its pace from wave 5 on (0: never paced) and, for the kinds a level
// counts, the level's rule and the wave manager's count it feeds.
struct HookedSpawner {
    std::string_view name;
    LayoutEnemies layout_enemies = LayoutEnemies::every_one;
    double paced_interval = 0.0;
    // Set together with count or left null together: the setup tests this pointer alone and then
    // writes through the other one.
    LevelDef::Count LevelDef::*level_count = nullptr;
    WaveManager::CountProvider WaveManager::Setup::*count = nullptr;
};
// In hooking order.
constexpr std::array<HookedSpawner, 5> HOOKED_SPAWNERS{{
    {"CaterpillarDemo", LayoutEnemies::every_one, BattleWaves::PACED_CATERPILLAR_INTERVAL},
    {"CockroachDemo", LayoutEnemies::every_one, BattleWaves::PACED_COCKROACH_INTERVAL},
    {"AntDemo", LayoutEnemies::ants_only, BattleWaves::PACED_ANT_INTERVAL, &LevelDef::ants,
     &WaveManager::Setup::ant_count},
    {"SnailDemo", LayoutEnemies::every_one, 0.0, &LevelDef::snails,
     &WaveManager::Setup::snail_count},
    {"BeetleDemo", LayoutEnemies::none, 0.0, &LevelDef::beetles, &WaveManager::Setup::beetle_count},
}};

bool joins_roster(const EnemyBase& enemy, LayoutEnemies rule) {
    switch (rule) {
        case LayoutEnemies::every_one:
            return true;
        case LayoutEnemies::ants_only:
            // Enemies of another kind that the layout put under the ant spawner stay off the
            // roster.
            return enemy.kind_name() == "Ant";
        case LayoutEnemies::none:
            return false;
    }
    // Reached only by a value outside the enumerators; such a rule lets nobody in.
    return false;
}

void register_layout_enemies(const EnemySpawner& spawner, LayoutEnemies rule, EnemyRoster& roster) {
    for (const auto& child : spawner.children()) {
        // Children that are not enemies give null here and are passed over.
        auto* enemy = dynamic_cast<EnemyBase*>(child.get());
        if (enemy && joins_roster(*enemy, rule))
            roster.register_enemy(enemy);
    }
}

// The spawners whose operations a wave calls, as the map holds them.
struct MapSpawners {
    explicit MapSpawners(const engine::Element& map)
        : caterpillars(map.find_as<CaterpillarSpawner>("CaterpillarDemo")),
          cockroaches(map.find_as<CockroachSpawner>("CockroachDemo")),
          ants(map.find_as<AntSpawner>("AntDemo")),
          snails(map.find_as<SnailSpawner>("SnailDemo")),
          beetles(map.find_as<BeetleSpawner>("BeetleDemo")) {}

    engine::Handle<CaterpillarSpawner> caterpillars;
    engine::Handle<CockroachSpawner> cockroaches;
    engine::Handle<AntSpawner> ants;
    engine::Handle<SnailSpawner> snails;
    engine::Handle<BeetleSpawner> beetles;
};

// A spawner the map lacks gets no operation, so no batch waits for an end that never comes.
template <class Spawner>
WaveManager::CountSpawner batches_of(engine::Handle<Spawner> spawner,
                                     std::function<void()> before = {}) {
    // The empty function tells the manager that this kind has no spawn operation.
    if (!spawner)
        return {};
    return [spawner, before = std::move(before)](int count) {
        if (before)
            before();
        // Checked again at call time, because the spawner can be destroyed between the setup and a
        // later wave.
        if (spawner)
            spawner->spawn_wave(count);
    };
}

}  // namespace

// Meant to run once per map: each call adds another connection to every spawner it finds.
void BattleWaves::hook_spawners(engine::Element& map, EnemyRoster& roster) {
    for (const HookedSpawner& hooked : HOOKED_SPAWNERS) {
        auto* spawner = map.find_as<EnemySpawner>(hooked.name);
        if (!spawner)
            continue;
        if (auto* snails = dynamic_cast<SnailSpawner*>(spawner))
            snails->set_enemy_provider(roster.provider());
        spawner->spawned.connect(sigc::mem_fun(roster, &EnemyRoster::register_enemy));
        // The signal covers enemies spawned from now on; those already under the spawner have to
        // be added by hand.
        register_layout_enemies(*spawner, hooked.layout_enemies, roster);
    }
}

// The order matters: handles and signals first, then the spawn operations, and the start last, so
// that the first wave already finds its labels, listeners and spawners in place.
void BattleWaves::hook_wave_system(engine::Element& map, EnemyRoster& roster, const LevelDef& level,
                                   std::optional<WaveResume> resume) {
    auto* manager = map.find_as<WaveManager>("WaveManager");
    if (!manager) {
        spdlog::error("BattleMap: WaveManager not found; the battle runs without waves.");
        return;
    }
    wave_manager_ = manager;
    // A copy, because kinds_of_wave reads the level long after this call.
    level_ = level;
    caterpillars_ = map.find_as<CaterpillarSpawner>("CaterpillarDemo");
    snails_ = map.find_as<SnailSpawner>("SnailDemo");
    wave_label_ = map.find_as<engine::Label>("WaveLabel");
    timer_label_ = map.find_as<engine::Label>("TimerLabel");
    manager->wave_started.connect(sigc::mem_fun(*this, &BattleWaves::on_wave_started));
    manager->wave_time_changed.connect(sigc::mem_fun(*this, &BattleWaves::on_wave_time_changed));
    manager->all_waves_completed.connect(
        sigc::mem_fun(*this, &BattleWaves::on_all_waves_completed));

    // On a map without this spawner the manager receives no spawn operations or count rules and
    // the other spawners keep their auto-spawn setting, yet the waves still start below.
    if (map.find_as<CaterpillarSpawner>("CaterpillarDemo"))
        set_up_wave_manager(map, roster, level);
    if (resume) {
        manager->resume(resume->wave, resume->time_left);
    } else {
        manager->start();
    }
}

void BattleWaves::set_up_wave_manager(engine::Element& map, EnemyRoster& roster,
                                      const LevelDef& level) {
    WaveManager& manager = *wave_manager_;
    WaveManager::Setup setup;
    // The faster pace from PACED_FROM_WAVE on; never set back.
    std::vector<std::pair<engine::Handle<EnemySpawner>, double>> paced;
    for (const HookedSpawner& hooked : HOOKED_SPAWNERS) {
        // The rule is copied into the function, which therefore does not depend on the level
        // reference. This happens before the spawner is looked up, so the manager gets the rule
        // even when the layout lacks the spawner.
        if (hooked.level_count)
            setup.*hooked.count = [rule = level.*hooked.level_count](int wave) {
                return Levels::count(rule, wave);
            };
        auto* spawner = map.find_as<EnemySpawner>(hooked.name);
        if (!spawner) {
            if (hooked.level_count && level.*hooked.level_count != LevelDef::Count::none)
                spdlog::warn(
                    "[BattleMap] level {} counts enemies for the {} spawner, but the "
                    "layout has none: they never come.",
                    level.number, hooked.name);
            continue;
        }
        // Enemies should come in the batches the manager orders, not on the spawner's own account
        // as well.
        spawner->auto_spawn = false;
        spawner->wave_spawn_finished.connect(
            sigc::mem_fun(manager, &WaveManager::notify_spawn_finished));
        // Snails and beetles have an interval of 0 in the table, so they keep the one their
        // spawner already has.
        if (hooked.paced_interval > 0.0)
            paced.emplace_back(spawner, hooked.paced_interval);
    }
    const engine::Handle<WaveManager> waves(&manager);
    // Runs ahead of the caterpillar, cockroach and ant batches, and any one of them sets the
    // interval of all three spawners. In wave 4 it returns at once; in wave 5 it writes 1.5 for
    // caterpillars and ants and 3.0 for cockroaches. Repeating it in later waves writes the same
    // values, and a battle resumed past wave 5 gets them with its first such batch.
    const auto pace = [waves, paced] {
        if (!waves || waves->get_current_wave() < PACED_FROM_WAVE)
            return;
        for (const auto& [spawner, interval] : paced) {
            if (spawner)
                spawner->spawn_interval = interval;
        }
    };

    const MapSpawners spawners(map);
    // Written out instead of using batches_of because this batch takes two counts, caterpillars
    // and flies.
    setup.caterpillars = [pace, caterpillars = spawners.caterpillars](int count, int flies) {
        pace();
        if (caterpillars)
            caterpillars->spawn_wave(count, flies);
    };
    setup.enemy_registry = roster.provider();
    setup.cockroaches = batches_of(spawners.cockroaches, pace);
    setup.boss = [caterpillars = spawners.caterpillars](int count) {
        if (caterpillars)
            caterpillars->spawn_boss(count);
    };
    setup.ants = batches_of(spawners.ants, pace);
    setup.snails = batches_of(spawners.snails);
    // Left unset without the spawner, as batches_of does for the others; written out here because
    // the boss may have to follow the batch.
    if (spawners.beetles)
        setup.beetles = [waves, beetles = spawners.beetles, level](int count) {
            if (!beetles)
                return;
            beetles->spawn_wave(count);
            // The manager's current wave decides, so the boss comes with the batch of that one
            // wave and is a single enemy on top of count.
            if (waves && brings_beetle_boss(level, waves->get_current_wave()))
                beetles->spawn_beetle_boss(1);
        };
    manager.setup(std::move(setup));
}

std::vector<WaveKindCount> BattleWaves::kinds_of_wave(int wave) const {
    const WaveManager* manager = wave_manager_.get();
    // Waves count from 1 to total_waves inclusive: with 10 waves, 0 and 11 both give an empty
    // list.
    if (!manager || wave < 1 || wave > manager->total_waves())
        return {};
    const WaveManager::WaveCounts counts = manager->counts_for_wave(wave);
    // The spawner can use a scene other than the default, so it is asked first; the constant
    // stands in when the map has no such spawner.
    const std::string_view boss_scene =
        caterpillars_ ? caterpillars_->boss_scene() : CaterpillarSpawner::BOSS_SCENE;
    const std::string_view snail_scene =
        snails_ ? std::string_view(snails_->snail_scene) : SnailSpawner::SNAIL_SCENE;
    // The boss arrives through the beetle operation, so a wave without beetles does not announce
    // one.
    const bool beetle_boss = counts.beetles > 0 && brings_beetle_boss(level_, wave);
    // The row order is the order of the result. The array is sized by MAX_WAVE_KINDS, which has to
    // grow with any row added here.
    const std::array<std::pair<std::string_view, int>, MAX_WAVE_KINDS> by_scene{{
        {CaterpillarSpawner::CATERPILLAR_SCENE, counts.caterpillars},
        {CaterpillarSpawner::FLY_SCENE, counts.flies},
        {CockroachSpawner::COCKROACH_SCENE, counts.cockroaches},
        {AntSpawner::ANT_SCENE, counts.ants},
        {BeetleSpawner::BEETLE_SCENE, counts.beetles},
        {BeetleSpawner::BEETLE_BOSS_SCENE, beetle_boss ? 1 : 0},
        {snail_scene, counts.snails},
        {boss_scene, counts.bosses},
    }};
    std::vector<WaveKindCount> kinds;
    for (const auto& [scene, count] : by_scene) {
        const EnemyKindDef* def = EnemyKinds::of_scene(scene);
        // A scene unknown to the kind table is left out, as is a count of 0. With 6 caterpillars,
        // 2 flies and nothing else, the list has two entries.
        if (def && count > 0)
            kinds.push_back({def->kind, count});
    }
    return kinds;
}

std::vector<WaveKindCount> BattleWaves::next_wave_kinds() const {
    const WaveManager* manager = wave_manager_.get();
    // During the last wave this asks for total_waves + 1, which kinds_of_wave answers with an
    // empty list.
    return manager ? kinds_of_wave(manager->get_current_wave() + 1) : std::vector<WaveKindCount>{};
}

bool BattleWaves::brings_beetle_boss(const LevelDef& level, int wave) {
    // A boss wave of 0 means the level has no beetle boss, and the first test keeps it from
    // matching a wave number of 0.
    return level.beetle_boss_wave > 0 && wave == level.beetle_boss_wave;
}

void BattleWaves::on_wave_started(int wave, int total) {
    if (auto* label = wave_label_.get())
        label->set_text(fmt::format("{}/{}", wave, total));
    wave_started.emit(wave, total);
}

void BattleWaves::on_wave_time_changed(int seconds) {
    auto* label = timer_label_.get();
    if (!label)
        return;
    label->set_text(fmt::format("{}", seconds));
    // The limit itself is urgent: 10 seconds shows the urgent colour, 11 the normal one.
    label->set_color(seconds <= TIMER_URGENT_SECONDS ? TIMER_URGENT_COLOR : TIMER_COLOR);
}

void BattleWaves::on_all_waves_completed() {
    if (auto* label = timer_label_.get())
        label->set_text("完成");
    // Each label is handled on its own, so a map lacking one still updates the other, and the
    // signal below is emitted either way.
    if (auto* label = wave_label_.get(); label && wave_manager_) {
        label->set_text(
            fmt::format("{}/{}", wave_manager_->get_current_wave(), wave_manager_->total_waves()));
    }
    all_waves_completed.emit();
}

}  // namespace game
