// A save killed at any moment leaves a save that loads whole: the old one or the new one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include "engine/data/key_value_file.hpp"
#include "game/services/save_game.hpp"
#include "support/temp_dir.hpp"

using engine::Value;
using engine::Vec2;
using game::SaveGame;

namespace {

constexpr int ROUNDS = 40;
// The kill comes up to 4 ms after the fork, so the rounds hit different moments of a save.
constexpr int MAX_DELAY_US = 4000;
// Makes the delays repeat from run to run; where in a save the kill lands still depends on the
// scheduler.
constexpr uint32_t SEED = 20261230;

// Saves of varying sizes, each naming how many enemies it holds, so a torn file shows.
Value::Map snapshot_for(int generation) {
    // Between 5 and 44 enemies: generation 39 has 44 and generation 40 is back to 5, so a save may
    // replace a longer one as well as a shorter one.
    const int enemy_count = 5 + generation % 40;
    Value::List enemies;
    for (int i = 0; i < enemy_count; ++i) {
        const float x = static_cast<float>(i * 37 + generation);
        enemies.emplace_back(Value::Map{{"scene", "scenes/green_caterpillar"},
                                        {"position", Vec2{x, 500.5f}},
                                        {"waypoints", Value::List{Vec2{0, 0}, Vec2{x, 720}}},
                                        {"health", 6.25 + i}});
    }
    return {{"selected_level", 1 + generation % 7},
            {"selected_character", "carrot"},
            {"selected_loadout", Value::List{"pepper", "", "corn", ""}},
            {"generation", generation},
            {"enemy_count", enemy_count},
            {"enemies", std::move(enemies)}};
}

// Runs in the child and must not return, or the child would go on with the parent's test.
[[noreturn]] void save_forever(const SaveGame& saves) {
    for (int generation = 0;; ++generation)
        saves.save(snapshot_for(generation));
}

}  // namespace

TEST(SaveGameCrashTest, AKilledSaveNeverLeavesABrokenFile) {
    vk_test::TempDir dir;
    const SaveGame saves(dir.path(), [] { return int64_t{1767000000}; });
    // A whole save has to exist before the first kill, since a child may die before it finishes
    // one.
    ASSERT_TRUE(saves.save(snapshot_for(0)));
    std::mt19937 random(SEED);
    std::uniform_int_distribution<int> delay_us(0, MAX_DELAY_US);

    for (int round = 0; round < ROUNDS; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            save_forever(saves);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing writes to the file while it is read below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        engine::KeyValueFile file;
        // Loaded directly first, so a damaged file shows its own error.
        ASSERT_EQ(file.load(saves.save_path()), engine::KeyValueFile::Error::none)
            << "round " << round << ": " << file.error_message();
        const Value::Map loaded = saves.load_snapshot();
        ASSERT_TRUE(SaveGame::is_valid(loaded)) << "round " << round;
        // A list cut short would no longer match the count saved beside it.
        EXPECT_EQ(Value(loaded.at("enemies").as_list().size()), loaded.at("enemy_count"))
            << "round " << round;
    }
}
