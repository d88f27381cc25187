/*
 * Checks the preview of the coming wave in two ways: as data in the map's report, set against what
 * the spawners then emit, and as the icons and counts shown on the panel. The parameterised test
 * plays a level to its end and compares the preview taken in wave w with the tally of wave w + 1.
 * Signal handlers fill both tallies while the clock advances, so they are connected before the
 * first step. The panel test opens level 7 at chosen start waves and reads the visible tiles.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/picture.hpp"
#include "game/battle/levels.hpp"
#include "game/battle/wave_manager.hpp"
#include "game/enemies/enemy_spawner.hpp"
#include "support/found.hpp"

namespace vk_test {
namespace {

using Tally = std::map<std::string, int>;

// Expects an object that maps kind names to whole counts. An empty object gives an empty tally,
// which compares equal to that of a wave without spawns.
Tally tally_of(const nlohmann::json& kinds) {
    Tally tally;
    for (const auto& [kind, count] : kinds.items())
        tally[kind] = count.get<int>();
    return tally;
}

// Every level's battle on its own layout, played wave by wave on a clock long enough for
// every batch to end. Each enemy is taken off the map as it comes, so a wave ends as soon as
// its last batch has, and what it spawned can be set against the preview shown before it.
class NextWaveTest : public BattleFixture, public ::testing::WithParamInterface<int> {
protected:
    static constexpr double LONG_WAVE_TIME = 600.0;

    struct Played {
        // Previewed while wave w ran, and spawned during wave w.
        std::map<int, Tally> previewed;
        std::map<int, Tally> spawned;
        nlohmann::json after_the_end;
    };

    Played play_every_wave(int level) {
        Played played;
        game::BattleMap* map = open(game::Levels::of(level).layout, level);
        if (!map)
            return played;
        auto* waves = map->find_as<game::WaveManager>("WaveManager");
        if (!waves)
            return played;
        waves->set_wave_time(LONG_WAVE_TIME);
        // Wave 1 is already running when the map comes back, so its start signal has passed and
        // its preview is read by hand.
        played.previewed[1] = tally_of(map->report()["next_wave"]);
        // The handlers write into the local result by reference, so the clock must not be advanced
        // once this method has returned.
        waves->wave_started.connect([&played, map](int wave, int) {
            played.previewed[wave] = tally_of(map->report()["next_wave"]);
        });
        for (const auto& child : map->children()) {
            auto* spawner = dynamic_cast<game::EnemySpawner*>(child.get());
            if (!spawner)
                continue;
            spawner->spawned.connect([&played, map, waves](game::EnemyBase* enemy) {
                // Filed under the wave that runs at the moment of the spawn. The first enemy of a
                // kind creates its entry at zero and raises it to 1.
                ++played.spawned[waves->get_current_wave()][std::string(enemy->kind_name())];
                // Unregistering takes the enemy out of the battle's count now, while the element
                // itself goes later, after its spawner has finished emitting.
                map->unregister_enemy(enemy);
                enemy->remove_later();
            });
        }
        // Wave 1's first caterpillar came before the tally began; it leaves all the same.
        for (const auto& enemy : map->get_enemies()) {
            if (enemy) {
                map->unregister_enemy(enemy.get());
                enemy->remove_later();
            }
        }
        const int total = waves->total_waves();
        // Allows 200 steps of 1.0 per wave, 3000 for 15 waves. That is less than LONG_WAVE_TIME
        // for each wave, so a battle whose waves waited for the clock would reach this bound and
        // fail below instead of looping on.
        for (int step = 0; step < total * 200 && waves->is_running(); ++step)
            game.advance(1.0);
        EXPECT_FALSE(waves->is_running())
            << "level " << level << " stuck in wave " << waves->get_current_wave();
        played.after_the_end = map->report()["next_wave"];
        return played;
    }
};

TEST_P(NextWaveTest, ThePreviewOfEachWaveIsWhatThatWaveThenSpawns) {
    const int level = GetParam();
    const Played played = play_every_wave(level);
    const int total = 15;
    // One preview per wave, the last included. A map that failed to open returns empty tallies and
    // is caught here as size 0, before at() could throw.
    ASSERT_EQ(played.previewed.size(), static_cast<size_t>(total)) << "level " << level;
    for (int wave = 1; wave < total; ++wave) {
        const auto spawned = played.spawned.find(wave + 1);
        // A wave in which nothing spawned has no entry, and its preview must then have been empty
        // too.
        EXPECT_EQ(played.previewed.at(wave),
                  spawned == played.spawned.end() ? Tally{} : spawned->second)
            << "level " << level << ": preview in wave " << wave;
    }
    EXPECT_TRUE(played.previewed.at(total).empty()) << "level " << level << ": the last wave";
    // Once the battle is over the report holds an empty object, not null.
    EXPECT_EQ(played.after_the_end, nlohmann::json::object()) << "level " << level;
}

// The parameters come from the table, so a new level record gets its own run without a change
// here.
std::vector<int> playable_levels() {
    std::vector<int> levels;
    for (const game::LevelDef& def : game::Levels::TABLE)
        levels.push_back(def.number);
    return levels;
}

// Test names may hold letters, digits and underscores but no spaces, hence a form such as Level7.
std::string level_name(const ::testing::TestParamInfo<int>& level) {
    return "Level" + std::to_string(level.param);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, NextWaveTest, ::testing::ValuesIn(playable_levels()),
                         level_name);

class NextWavePanelTest : public BattleFixture {
protected:
    struct Shown {
        bool visible = false;
        // Icon picture and count text of each visible tile, in order.
        std::vector<std::pair<std::string, std::string>> slots;
    };

    // Walks the children in order and pairs each visible label with the last visible picture
    // before it. Hidden children are skipped, and a label ahead of the first picture is dropped.
    Shown shown(const game::BattleMap& map) {
        Shown result;
        const auto& panel = found_at<engine::Panel>(map, "NextWavePanel");
        result.visible = panel.visible();
        const engine::Picture* icon = nullptr;
        for (const auto& child : panel.children()) {
            if (!child->visible())
                continue;
            if (auto* picture = dynamic_cast<const engine::Picture*>(child.get()))
                icon = picture;
            else if (auto* label = dynamic_cast<const engine::Label*>(child.get()); label && icon)
                result.slots.emplace_back(icon->picture(), label->text());
        }
        return result;
    }
};

// The icons come from each kind's record, in spawning order; the bosses of level 7 show
// as theirs.
TEST_F(NextWavePanelTest, ShowsAnIconAndACountPerKindOfTheComingWave) {
    using Slots = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        // The wave that runs; the tiles show the one after it. Starting at 14 shows the last wave
        // with its dinosaur, and starting at 15 leaves nothing to show.
        int start_wave;
        bool visible;
        Slots slots;
    };
    const std::vector<Case> cases{
        {10,
         true,
         {{"assets/enemies/icons/green_caterpillar.png", "27"},
          {"assets/enemies/icons/fly.png", "4"},
          {"assets/enemies/icons/cockroach.png", "4"},
          {"assets/enemies/icons/beetle.png", "4"},
          {"assets/enemies/icons/beetle_boss.png", "1"}}},
        {14,
         true,
         {{"assets/enemies/icons/green_caterpillar.png", "37"},
          {"assets/enemies/icons/fly.png", "6"},
          {"assets/enemies/icons/cockroach.png", "6"},
          {"assets/enemies/icons/beetle.png", "6"},
          {"assets/enemies/icons/dinosaur.png", "1"}}},
        {15, false, {}},
    };
    for (const Case& c : cases) {
        // Must be in place before the map opens, because the battle takes its first wave from it.
        game.services().user_args = {"--start-wave=" + std::to_string(c.start_wave)};
        const game::BattleMap& map = found(open("scenes/battle_map_7", 7), "level 7");
        const Shown now = shown(map);
        EXPECT_EQ(now.visible, c.visible) << "wave " << c.start_wave;
        EXPECT_EQ(now.slots, c.slots) << "wave " << c.start_wave;
    }
}

}  // namespace
}  // namespace vk_test
