/*
 * Builds the scene for wave tests and counts what it spawns. build_map puts the elements on the
 * stage's screen and starts the tally; hook then hands that screen and the same roster to the
 * battle, so it has to come second. Enemies reach the tally through the roster's signal, not
 * through the spawners.
 */
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/label.hpp"
#include "game/battle/battle_waves.hpp"
#include "game/battle/enemy_roster.hpp"
#include "game/battle/levels.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/enemies/ant_spawner.hpp"
#include "game/enemies/beetle_spawner.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "game/enemies/cockroach_spawner.hpp"
#include "game/enemies/route_holder.hpp"
#include "game/enemies/snail_spawner.hpp"
#include "support/game_stage.hpp"

namespace vk_test {

// Which optional spawners a test map has.
struct MapParts {
    bool caterpillars = true;
    bool snails = false;
    bool beetles = false;
};

// A battle map with the real spawners on a route too long for anyone to arrive, the wave
// manager, the two readouts, the live enemy list and the battle's wave hooks. Every enemy
// the roster takes is tallied by kind.
class WavesMap {
public:
    GameStage game;
    game::EnemyRoster roster;
    game::BattleWaves battle;
    // None of these pointers own anything: the elements belong to the screen inside `game`. They
    // are null until build_map runs, and a spawner left out by MapParts stays null afterwards.
    game::WaveManager* waves = nullptr;
    game::CaterpillarSpawner* caterpillars = nullptr;
    game::CockroachSpawner* cockroaches = nullptr;
    game::AntSpawner* ants = nullptr;
    game::SnailSpawner* snails = nullptr;
    game::BeetleSpawner* beetles = nullptr;
    engine::Label* wave_label = nullptr;
    engine::Label* timer_label = nullptr;
    // std::less<> lets registered_of search with a string_view without building a std::string.
    std::map<std::string, int, std::less<>> registered;

    void build_map(MapParts parts = {}) {
        waves = game.add(std::make_unique<game::WaveManager>());
        if (parts.caterpillars)
            caterpillars = add_spawner<game::CaterpillarSpawner>("Route");
        cockroaches = add_spawner<game::CockroachSpawner>("Route2");
        ants = add_spawner<game::AntSpawner>("Route");
        if (parts.snails)
            snails = add_spawner<game::SnailSpawner>("Route");
        if (parts.beetles)
            beetles = add_spawner<game::BeetleSpawner>("Route");
        wave_label = game.add(std::make_unique<engine::Label>("WaveLabel"));
        timer_label = game.add(std::make_unique<engine::Label>("TimerLabel"));
        // Connected before hook runs, so enemies registered from then on are counted. operator[]
        // starts a new kind at 0, so its first enemy makes 1.
        roster.enemy_registered.connect(
            [this](game::EnemyBase* enemy) { ++registered[std::string(enemy->kind_name())]; });
    }

    // Start-up steps 12 and 13.
    void hook(int level, std::optional<game::WaveResume> resume = std::nullopt) {
        battle.hook_spawners(game.screen(), roster);
        battle.hook_wave_system(game.screen(), roster, game::Levels::of(level), resume);
    }

    // Works through apply_damage instead of editing the list, and skips empty entries.
    void kill_all_listed() {
        for (const auto& enemy : roster.get_enemies())
            if (enemy)
                enemy->apply_damage(1e9);
    }

    // A kind never registered has no entry and counts as 0; find leaves the map unchanged, where
    // operator[] would insert.
    int registered_of(std::string_view kind) const {
        const auto it = registered.find(kind);
        return it == registered.end() ? 0 : it->second;
    }

    // The children go in before game.add, because adding runs the spawner's set-up and they must
    // be there by then. The returned pointer stays usable after the move, as the screen then owns
    // the same object.
    template <class Spawner>
    Spawner* add_spawner(const char* route_name) {
        auto spawner = std::make_unique<Spawner>();
        spawner->auto_spawn = false;  // as the battle map layouts leave it
        auto* route = spawner->template emplace_child<game::RouteHolder>();
        route->set_name(route_name);
        // At 100 units a second, this walk of 100000 units would take 1000 seconds.
        route->set_points_json(nlohmann::json::parse("[[0, 0], [100000, 0]]"));
        spawner->template emplace_child<engine::Element>("BackgroundRef");
        return game.add(std::move(spawner));
    }
};

}  // namespace vk_test
