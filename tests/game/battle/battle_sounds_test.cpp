// What the battle's own events sound like, heard on the recording device of a real battle:
// each event starts its sound once on the effects bus, the events that should stay silent
// do, and a burst of kills never piles up voices.
#include "game/battle/battle_sounds.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "battle_fixture.hpp"
#include "engine/audio/mixer.hpp"
#include "game/battle/wave_manager.hpp"
#include "support/found.hpp"

using engine::Mixer;
using engine::Vec2;
using game::BattleMap;
using vk_test::found_at;

namespace {

// play_counts reads all nine, so a comparison of its maps catches a sound that should have stayed
// silent as well as one that is missing. A file left out of this list would play unnoticed by
// those comparisons.
constexpr std::array<std::string_view, 9> FILES{
    "plant_place.wav", "coin_pickup.wav", "diamond_pickup.wav", "enemy_pop.wav", "castle_hit.wav",
    "wave_start.wav",  "victory.wav",     "defeat.wav",         "event_card.wav"};
const Vec2 KILL_SPOT{900.0f, 800.0f};

class BattleSoundsTest : public vk_test::BattleFixture {
protected:
    engine::RecordingAudioDevice& audio() { return game.audio(); }
    Mixer& mixer() { return *game.stage().mixer(); }

    // Two waves of one second each, so the second wave and the victory come soon.
    BattleMap* short_battle() {
        // The first wave starts within open, the second follows after one second and the victory
        // after two. The times in the cases below are counted from there.
        return open("scenes/battle_map", 1, [](BattleMap& map) {
            auto& manager = found_at<game::WaveManager>(map, "WaveManager");
            manager.set_total_waves(2);
            manager.set_wave_time(1.0);
        });
    }

    std::map<std::string_view, size_t> play_counts() {
        std::map<std::string_view, size_t> counts;
        // A file that never played still gets its entry, with the count zero, so two maps are
        // equal only if the counts of all the files agree.
        for (const std::string_view file : FILES)
            counts[file] = audio().play_count(file);
        return counts;
    }

    // A caterpillar under the map, on the roster, killed at once; its drops as given.
    game::EnemyBase* kill(BattleMap& map, double coin_chance = 0.0, double diamond_chance = 0.0) {
        game::EnemyBase* enemy = enemy_on_roster(map);
        if (!enemy)
            return nullptr;
        // Set after enemy_on_roster, which puts both chances to zero. With 1.0 the drop is
        // certain, with 0.0 it cannot come.
        enemy->coin_drop_chance = coin_chance;
        enemy->coin_drop_amount = 3;
        enemy->diamond_drop_chance = diamond_chance;
        enemy->apply_damage(1e9);
        return enemy;
    }

    game::EnemyBase* enemy_on_roster(BattleMap& map) {
        // The route is 500 units long, so the enemy is not at its end within the first frames. An
        // enemy that arrives hits the castle, and that has a sound of its own.
        game::EnemyBase* enemy =
            add_enemy(map, "scenes/green_caterpillar", {KILL_SPOT, KILL_SPOT + Vec2{500.0f, 0.0f}});
        if (enemy) {
            // Without drops a kill gives the pop alone, so a count of pops is not mixed with coins
            // or diamonds by chance.
            enemy->coin_drop_chance = 0.0;
            enemy->diamond_drop_chance = 0.0;
            map.register_enemy(enemy);
        }
        return enemy;
    }

    // The voice the file last started in.
    engine::VoiceId last_voice_of(std::string_view file) {
        // Read from the newest record back, since a file may have played before: wave_start.wav
        // has already sounded for the opening wave when a later wave starts it again.
        for (auto record = audio().records.rbegin(); record != audio().records.rend(); ++record) {
            if (record->kind == engine::RecordingAudioDevice::Record::Kind::play &&
                audio().file_of(record->sound).filename() == file)
                return record->voice;
        }
        return engine::NO_VOICE;
    }
};

}  // namespace

TEST_F(BattleSoundsTest, EachEventStartsItsSoundOnceOnTheEffectsBus) {
    struct Case {
        std::string_view name;
        std::function<void(BattleMap&)> act;
        std::vector<std::string_view> heard;
    };
    // The files in heard are what the act adds to the counts taken just before it, not totals. An
    // empty list means that none of the nine may play.
    const Case cases[] = {
        {"a paid planting",
         [](BattleMap& map) { map.place_plant(map.get_cells()[0], "pepper"); },
         {"plant_place.wav"}},
        {"a planting the coins do not reach",
         [](BattleMap& map) {
             // Adding the negative of the balance leaves zero coins, whatever the map started
             // with.
             map.wallet().add_coins(-map.get_coins());
             map.place_plant(map.get_cells()[0], "pepper");
         },
         {}},
        {"a kill without drops", [this](BattleMap& map) { kill(map); }, {"enemy_pop.wav"}},
        // Three coins are one drop: one sound.
        {"a kill dropping coins and a diamond",
         [this](BattleMap& map) { kill(map, 1.0, 1.0); },
         {"enemy_pop.wav", "coin_pickup.wav", "diamond_pickup.wav"}},
        {"an empty drop", [](BattleMap& map) { map._spawn_coins({}, 0); }, {}},
        {"a hit that costs hit points",
         [](BattleMap& map) { map.apply_castle_damage(2); },
         {"castle_hit.wav"}},
        {"a hit the shield takes whole",
         [](BattleMap& map) {
             // A shield of 3 against a damage of 2: no hit point is lost, so no hit is heard.
             map.castle().add_shield(3);
             map.apply_castle_damage(2);
         },
         {}},
        {"hit points set, not struck", [](BattleMap& map) { map.castle().set_hit_points(3); }, {}},
        {"the next wave", [this](BattleMap&) { game.advance(1.05); }, {"wave_start.wav"}},
        {"the last wave ends",
         [this](BattleMap&) { game.advance(2.05); },
         {"wave_start.wav", "victory.wav"}},
        {"a random event's card opens",
         [](BattleMap& map) { map.events()._show_random_event(); },
         {"event_card.wav"}},
        {"the pause menu opens",
         [](BattleMap& map) { map.overlays().open(game::OverlayKind::pause_menu); },
         {}},
        {"the castle falls",
         [](BattleMap& map) { map.apply_castle_damage(100); },
         {"castle_hit.wav", "defeat.wav"}},
    };
    // Each case opens a battle of its own, but in the same game, whose recorder goes on counting
    // from case to case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleMap* map = short_battle();
        ASSERT_NE(map, nullptr);
        mixer().set_bus_volume_db(Mixer::SFX, 0.0f);
        // Taken after the opening, so the opening wave's sound and those of earlier cases are in
        // the baseline and only the act can raise a count.
        std::map<std::string_view, size_t> expected = play_counts();
        for (const std::string_view file : c.heard)
            ++expected[file];

        c.act(*map);
        // Compares the whole map: a second start of an expected file fails it just as an
        // unexpected file does.
        EXPECT_EQ(play_counts(), expected);

        // The effects volume turns each voice down, and to silence.
        for (const std::string_view file : c.heard) {
            SCOPED_TRACE(file);
            const engine::VoiceId voice = last_voice_of(file);
            const float full = audio().gain_of(voice);
            // A voice that was silent from the start would pass both volume checks below without
            // showing anything.
            ASSERT_GT(full, 0.0f);
            mixer().set_bus_volume_db(Mixer::SFX, -12.0f);
            // The voice is already playing here, so the bus volume has to reach running voices and
            // not only new ones. Twelve decibels down is about a quarter of the amplitude.
            EXPECT_NEAR(audio().gain_of(voice), full * Mixer::gain_of_db(-12.0f), 1e-4f);
            mixer().set_bus_volume_db(Mixer::SFX, Mixer::SILENCE_DB);
            EXPECT_EQ(audio().gain_of(voice), 0.0f);
            // Back to 0 dB, or the next file of the same case would have its full gain measured on
            // a silenced bus. The kill with drops checks three files in a row.
            mixer().set_bus_volume_db(Mixer::SFX, 0.0f);
        }
    }
}

// The cases above take their baseline after the opening, so they cannot see this sound; it is
// checked by itself here.
TEST_F(BattleSoundsTest, TheFirstWaveSoundsAsTheBattleOpens) {
    ASSERT_NE(short_battle(), nullptr);
    EXPECT_EQ(audio().play_count("wave_start.wav"), 1u);
    EXPECT_EQ(audio().sounding_count("wave_start.wav"), 1u);
}

TEST_F(BattleSoundsTest, ABurstOfKillsSoundsAsOneVoice) {
    BattleMap* map = short_battle();
    ASSERT_NE(map, nullptr);
    constexpr int CROWD = 40;
    std::vector<game::EnemyBase*> crowd;
    for (int i = 0; i < CROWD; ++i)
        crowd.push_back(enemy_on_roster(*map));
    game.advance(1.0 / 60.0);

    // All in one step: heard once.
    for (game::EnemyBase* enemy : crowd)
        enemy->apply_damage(1e9);
    // Forty deaths with no frame between them give one play, not forty.
    EXPECT_EQ(audio().play_count("enemy_pop.wav"), 1u);
    EXPECT_EQ(audio().sounding_count("enemy_pop.wav"), 1u);

    // One a frame: every kill heard, each cutting the last.
    game.advance(1.0 / 60.0);
    // Counted before the loop, which with the two frames around the burst takes 42/60 = 0.7 s.
    // That is less than the wave time of one second, so no second wave adds its voice.
    const size_t voices_before = mixer().voice_count();
    for (int i = 0; i < CROWD; ++i) {
        kill(*map);
        game.advance(1.0 / 60.0);
        ASSERT_LE(audio().sounding_count("enemy_pop.wav"), 1u) << "kill " << i;
    }
    // One play for the whole burst and one for each of the 40 single kills, 41 in all.
    EXPECT_EQ(audio().play_count("enemy_pop.wav"), 1u + CROWD);
    // The pop may take one voice more than before, if the burst's own had ended by then; forty
    // kills may not take more than that.
    EXPECT_LE(mixer().voice_count(), voices_before + 1);
}
