// Layout settings that would flood or freeze a battle (huge counts, tiny, zero and negative
// intervals) are refused with a warning and leave the kind's default in place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/battle/battle_map.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/enemies/ant_spawner.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/enemies/fly_spawner.hpp"
#include "game/enemies/snail.hpp"
#include "game/plants/area_attack.hpp"
#include "game/plants/blaster_attack.hpp"
#include "game/plants/pepper_attack.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be loaded straight after.
void write_json(const fs::path& file, const nlohmann::ordered_json& json) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << json.dump(2);
}

// A data folder sharing the built game's pictures and sounds, with its own layouts.
fs::path data_folder(const vk_test::TempDir& dir) {
    // Scenes are copied so that a test can rewrite a layout without touching the built game's,
    // while the assets are only linked, as nothing here changes them. The folder must exist before
    // the link can be made in it.
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    fs::create_directory_symlink(fs::path(VK_DATA_DIR) / "assets", data / "assets");
    fs::copy(fs::path(VK_DATA_DIR) / "scenes", data / "scenes", fs::copy_options::recursive);
    return data;
}

// Wraps a getter for one element type so that getters for different types fit in one table. T is
// named at each call, which lets a lambda without captures turn into the plain function pointer.
// The cast is to a reference, so an element of another type throws std::bad_cast instead of being
// misread.
template <class T>
std::function<double(const engine::Element&)> reads(double (*get)(const T&)) {
    return [get](const engine::Element& element) { return get(dynamic_cast<const T&>(element)); };
}

// One bad setting: the layout kind, the property, the value as JSON text and the way to read the
// property back. As text, the value keeps its form, so "-3" is parsed as an integer and "1e9" as a
// floating-point number.
struct Case {
    const char* kind;
    const char* property;
    const char* value;
    std::function<double(const engine::Element&)> read;
};

// The table is built on the first call and kept, so the returned reference stays valid. Counts are
// multiplied by 1.0 because each getter has to return a double.
const std::vector<Case>& cases() {
    using game::WaveManager;
    static const std::vector<Case> all = {
        {"AntDemo", "spawn_count", "1e9",
         reads<game::AntSpawner>([](const game::AntSpawner& s) { return 1.0 * s.spawn_count; })},
        {"FlyDemo", "spawn_count", "-3",
         reads<game::FlySpawner>([](const game::FlySpawner& s) { return 1.0 * s.spawn_count; })},
        {"CaterpillarDemo", "spawn_interval", "1e-300",
         reads<game::CaterpillarSpawner>(
             [](const game::CaterpillarSpawner& s) { return s.spawn_interval; })},
        {"CaterpillarDemo", "spawn_interval", "0",
         reads<game::CaterpillarSpawner>(
             [](const game::CaterpillarSpawner& s) { return s.spawn_interval; })},
        {"WaveManager", "total_waves", "1e9",
         reads<WaveManager>([](const WaveManager& w) { return 1.0 * w.total_waves(); })},
        {"WaveManager", "wave_time", "1e-300",
         reads<WaveManager>([](const WaveManager& w) { return w.wave_time(); })},
        {"WaveManager", "base_enemy_count", "2e9",
         reads<WaveManager>([](const WaveManager& w) { return 1.0 * w.base_enemy_count(); })},
        {"WaveManager", "enemy_count_step", "1e6",
         reads<WaveManager>([](const WaveManager& w) { return 1.0 * w.enemy_count_step(); })},
        {"Ant", "move_speed", "1e300",
         reads<game::EnemyBase>([](const game::EnemyBase& e) { return e.move_speed; })},
        {"Ant", "max_health", "-1",
         reads<game::EnemyBase>([](const game::EnemyBase& e) { return e.max_health; })},
        {"Snail", "heal_interval", "1e-300",
         reads<game::Snail>([](const game::Snail& s) { return s.heal_interval; })},
        {"BlasterAttack", "extra_projectiles", "1e9",
         reads<game::BlasterAttack>(
             [](const game::BlasterAttack& b) { return 1.0 * b.extra_projectiles; })},
        {"BlasterAttack", "attack_interval", "-2",
         reads<game::BlasterAttack>(
             [](const game::BlasterAttack& b) { return b.attack_interval; })},
        {"AreaAttack", "ground_tick_interval", "0",
         reads<game::AreaAttack>([](const game::AreaAttack& a) { return a.ground_tick_interval; })},
        {"PepperAttack", "attack_interval", "1e-300",
         reads<game::PepperAttack>([](const game::PepperAttack& p) { return p.attack_interval; })},
    };
    return all;
}

// Loads the same element twice, once plain and once with the bad value, and expects both to read
// the same. The default is thus taken from the plain element and not written down here, so
// changing a default doesn't break the test.
TEST(HostileSettingsTest, AnOutOfRangeNumberWarnsAndKeepsTheDefault) {
    for (const Case& c : cases()) {
        vk_test::TempDir dir;
        const fs::path data = dir.path() / "data";
        // Both layouts are written before the stage is made on this folder, and each case has a
        // folder and a stage of its own, so no layout carries over to the next case.
        write_json(data / "scenes/plain.json", {{"type", c.kind}, {"name", "Probe"}});
        write_json(data / "scenes/hostile.json",
                   {{"type", c.kind},
                    {"name", "Probe"},
                    {"props", {{c.property, nlohmann::ordered_json::parse(c.value)}}}});
        vk_test::GameStage game(data);
        const auto plain = game.layouts().instantiate("scenes/plain");
        ASSERT_TRUE(plain.element) << plain.message;
        // Starts after the plain layout is loaded, so a warning found in it comes from the hostile
        // one.
        vk_test::LogCapture log;
        const auto hostile = game.layouts().instantiate("scenes/hostile");
        ASSERT_TRUE(hostile.element) << c.kind << "." << c.property << ": " << hostile.message;

        EXPECT_EQ(c.read(*hostile.element), c.read(*plain.element))
            << c.kind << "." << c.property << " = " << c.value;
        // The value is parsed and dumped again to get the spelling the JSON library prints, so
        // "1e9" is looked for as 1000000000.0. The expected text stops before the range, which
        // leaves the limits free to change.
        EXPECT_TRUE(log.contains(
            spdlog::level::warn,
            fmt::format("LayoutLoader: scenes/hostile.json: /Probe: value {} for property '{}' of "
                        "{} is outside ",
                        nlohmann::json::parse(c.value).dump(), c.property, c.kind)))
            << c.kind << "." << c.property << " = " << c.value;
    }
}

// Every spawner and the wave clock of the first level's map told to release without pause
// and without end: the battle stays a battle.
TEST(HostileSettingsTest, ABattleWithFloodingSettingsStaysBounded) {
    vk_test::TempDir dir;
    // Works on a copied map, since the layout is rewritten below.
    const fs::path data = data_folder(dir);
    const fs::path map_file = data / "scenes/battle_map.json";
    nlohmann::ordered_json map = nlohmann::ordered_json::parse(std::ifstream(map_file));
    int changed = 0;
    for (auto& child : map["children"]) {
        // A child without a type gives an empty string and is passed over.
        const std::string type = child.value("type", "");
        if (type.ends_with("Demo")) {
            if (type == "CaterpillarDemo" || type == "AntDemo" || type == "SnailDemo")
                child["props"]["spawn_count"] = 1e9;
            // Accepted as it stands, this interval would make a release due countless times within
            // a single frame.
            child["props"]["spawn_interval"] = 1e-300;
            ++changed;
        } else if (type == "WaveManager") {
            child["props"]["total_waves"] = 1e9;
            child["props"]["wave_time"] = 1e-300;
            child["props"]["base_enemy_count"] = 1e9;
            child["props"]["enemy_count_step"] = 1e9;
            ++changed;
        }
    }
    // Without enough changed children the battle would run on ordinary settings and pass while
    // proving nothing, for instance after the kinds are renamed.
    ASSERT_GE(changed, 4);
    write_json(map_file, map);

    vk_test::GameStage game(data);
    // The services are attached and the level chosen before the layout is built, so they are in
    // place when the battle starts.
    game.services().attach(game.stage());
    game.services().run_state.selected_level = 1;
    vk_test::LogCapture log;
    auto built = game.layouts().instantiate("scenes/battle_map");
    ASSERT_TRUE(built.element) << built.message;
    // The plain pointer is taken before the element moves to the stage, which owns the battle from
    // then on and keeps it alive for the checks below.
    auto* battle = dynamic_cast<game::BattleMap*>(built.element.get());
    ASSERT_NE(battle, nullptr);
    game.stage().set_screen(std::move(built.element), "scenes/battle_map");
    game.advance(5.0);

    // Five seconds of unchecked spawning would go far past 50 enemies, and a wave time near zero
    // would run far past the second wave, so both limits are loose but telling.
    EXPECT_LT(battle->get_enemies().size(), 50u);
    const auto* waves = battle->find_as<game::WaveManager>("WaveManager");
    ASSERT_NE(waves, nullptr);
    EXPECT_LE(waves->get_current_wave(), 2);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "property 'spawn_interval' of AntDemo"));
}

}  // namespace
