#include "game/battle/battle_waves.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "engine/core/element.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/enemy_roster.hpp"
#include "game/battle/levels.hpp"
#include "game/enemies/ant.hpp"
#include "game/enemies/ant_demo.hpp"
#include "game/enemies/beetle_demo.hpp"
#include "game/enemies/caterpillar_demo.hpp"
#include "game/enemies/cockroach_demo.hpp"
#include "game/enemies/snail_demo.hpp"

namespace game {

namespace {

template <class Kind>
void register_children_of_kind(const engine::Element& spawner, EnemyRoster& roster) {
    for (const auto& child : spawner.children())
        if (auto* enemy = dynamic_cast<Kind*>(child.get()))
            roster.register_enemy(enemy);
}

void register_on(sigc::signal<void(EnemyBase*)>& spawned, EnemyRoster& roster) {
    spawned.connect(sigc::mem_fun(roster, &EnemyRoster::register_enemy));
}

// The spawners a wave can ask for, as the map holds them.
struct MapSpawners {
    explicit MapSpawners(const engine::Element& map)
        : caterpillars(map.find_as<CaterpillarDemo>("CaterpillarDemo")),
          cockroaches(map.find_as<CockroachDemo>("CockroachDemo")),
          ants(map.find_as<AntDemo>("AntDemo")),
          snails(map.find_as<SnailDemo>("SnailDemo")),
          beetles(map.find_as<BeetleDemo>("BeetleDemo")) {}

    CaterpillarDemo* caterpillars;
    CockroachDemo* cockroaches;
    AntDemo* ants;
    SnailDemo* snails;
    BeetleDemo* beetles;
};

template <class Spawner>
void count_batch_ends(Spawner* spawner, WaveManager& manager) {
    if (!spawner)
        return;
    spawner->auto_spawn = false;
    spawner->wave_spawn_finished.connect(
        sigc::mem_fun(manager, &WaveManager::notify_spawn_finished));
}

}  // namespace

void BattleWaves::hook_spawners(engine::Element& map, EnemyRoster& roster) {
    const MapSpawners spawners(map);
    if (auto* caterpillars = spawners.caterpillars) {
        register_on(caterpillars->enemy_spawned, roster);
        register_on(caterpillars->fly_spawned, roster);
        register_children_of_kind<EnemyBase>(*caterpillars, roster);
    }
    if (auto* cockroaches = spawners.cockroaches) {
        register_on(cockroaches->cockroach_spawned, roster);
        register_children_of_kind<EnemyBase>(*cockroaches, roster);
    }
    if (auto* ants = spawners.ants) {
        register_on(ants->ant_spawned, roster);
        register_children_of_kind<Ant>(*ants, roster);
    }
    if (auto* snails = spawners.snails) {
        snails->set_enemy_provider(roster.provider());
        register_on(snails->snail_spawned, roster);
        register_children_of_kind<EnemyBase>(*snails, roster);
    }
    if (auto* beetles = spawners.beetles)
        register_on(beetles->beetle_spawned, roster);
    if (auto* caterpillars = spawners.caterpillars)
        register_on(caterpillars->boss_spawned, roster);
}

void BattleWaves::hook_wave_system(engine::Element& map, EnemyRoster& roster, const LevelDef& level,
                                   std::optional<WaveResume> resume) {
    auto* manager = map.find_as<WaveManager>("WaveManager");
    if (!manager) {
        spdlog::error("BattleMap: WaveManager not found; the battle runs without waves.");
        return;
    }
    wave_manager_ = manager;
    wave_label_ = map.find_as<engine::Label>("WaveLabel");
    timer_label_ = map.find_as<engine::Label>("TimerLabel");
    manager->wave_started.connect(sigc::mem_fun(*this, &BattleWaves::on_wave_started));
    manager->wave_time_changed.connect(sigc::mem_fun(*this, &BattleWaves::on_wave_time_changed));
    manager->all_waves_completed.connect(
        sigc::mem_fun(*this, &BattleWaves::on_all_waves_completed));

    if (map.find_as<CaterpillarDemo>("CaterpillarDemo"))
        set_up_wave_manager(map, roster, level);
    if (resume) {
        manager->resume(resume->wave, resume->time_left);
    } else {
        manager->start();
    }
}

void BattleWaves::apply_pacing(int wave, CaterpillarDemo* caterpillars, CockroachDemo* cockroaches,
                               AntDemo* ants) {
    if (wave < PACED_FROM_WAVE)
        return;
    if (caterpillars)
        caterpillars->spawn_interval = PACED_CATERPILLAR_INTERVAL;
    if (cockroaches)
        cockroaches->spawn_interval = PACED_COCKROACH_INTERVAL;
    if (ants)
        ants->spawn_interval = PACED_ANT_INTERVAL;
}

void BattleWaves::set_up_wave_manager(engine::Element& map, EnemyRoster& roster,
                                      const LevelDef& level) {
    WaveManager& manager = *wave_manager_;
    const MapSpawners spawners(map);
    count_batch_ends(spawners.caterpillars, manager);
    count_batch_ends(spawners.cockroaches, manager);
    count_batch_ends(spawners.ants, manager);
    count_batch_ends(spawners.beetles, manager);
    count_batch_ends(spawners.snails, manager);

    const engine::Handle<WaveManager> waves(&manager);
    const engine::Handle<CaterpillarDemo> caterpillars(spawners.caterpillars);
    const engine::Handle<CockroachDemo> cockroaches(spawners.cockroaches);
    const engine::Handle<AntDemo> ants(spawners.ants);
    const engine::Handle<BeetleDemo> beetles(spawners.beetles);
    const engine::Handle<SnailDemo> snails(spawners.snails);
    const auto pace = [waves, caterpillars, cockroaches, ants] {
        if (waves)
            apply_pacing(waves->get_current_wave(), caterpillars.get(), cockroaches.get(),
                         ants.get());
    };

    // A spawner the map lacks gets no operation, so no batch waits for an end that never
    // comes.
    WaveManager::CountSpawner spawn_cockroaches;
    if (cockroaches)
        spawn_cockroaches = [pace, cockroaches](int count) {
            pace();
            if (cockroaches)
                cockroaches->spawn_wave(count);
        };
    WaveManager::CountSpawner spawn_ants;
    if (ants)
        spawn_ants = [pace, ants](int count) {
            pace();
            if (ants)
                ants->spawn_wave(count);
        };
    WaveManager::CountSpawner spawn_beetles;
    if (beetles)
        spawn_beetles = [waves, beetles, boss_wave = level.beetle_boss_wave](int count) {
            if (!beetles)
                return;
            beetles->spawn_wave(count);
            if (boss_wave > 0 && waves && waves->get_current_wave() == boss_wave)
                beetles->spawn_beetle_boss(1);
        };
    WaveManager::CountSpawner spawn_snails;
    if (snails)
        spawn_snails = [snails](int count) {
            if (snails)
                snails->spawn_wave(count);
        };

    manager.setup(
        [pace, caterpillars](int caterpillar_count, int fly_count) {
            pace();
            if (caterpillars)
                caterpillars->spawn_wave(caterpillar_count, fly_count);
        },
        roster.provider(), std::move(spawn_cockroaches),
        [caterpillars](int count) {
            if (caterpillars)
                caterpillars->spawn_boss(count);
        },
        std::move(spawn_ants), [rule = level.ants](int wave) { return Levels::count(rule, wave); },
        std::move(spawn_beetles), std::move(spawn_snails),
        [rule = level.snails](int wave) { return Levels::count(rule, wave); },
        [rule = level.beetles](int wave) { return Levels::count(rule, wave); });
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
    label->set_color(seconds <= TIMER_URGENT_SECONDS ? TIMER_URGENT_COLOR : TIMER_COLOR);
}

void BattleWaves::on_all_waves_completed() {
    if (auto* label = timer_label_.get())
        label->set_text("完成");
    if (auto* label = wave_label_.get()) {
        const int total = wave_manager_ ? wave_manager_->total_waves() : 0;
        label->set_text(fmt::format("{}/{}", total, total));
    }
    all_waves_completed.emit();
}

}  // namespace game
