#pragma once

#include <sigc++/trackable.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/handle.hpp"

namespace engine {
class Element;
class SoundPlayer;
}  // namespace engine

namespace game {

class BattleDrops;
class BattleOverlays;
class BattleWaves;
class Castle;
class EnemyBase;
class EnemyRoster;
class Placement;
class PlantCell;
enum class OverlayKind;

// What the battle's own events sound like: a planting, a drop of coins or diamonds, a kill,
// a hit that costs the castle hit points, a wave start, a random event's card and the two
// endings, each on the SFX bus through a player of its own made at set-up. A sound starts at
// most once a frame and a new start cuts its last one, so a burst of kills sounds as one
// voice, not dozens.
class BattleSounds : public sigc::trackable {
public:
    enum class Cue {
        plant_place,
        coin_pickup,
        diamond_pickup,
        enemy_pop,
        castle_hit,
        wave_start,
        victory,
        defeat,
        event_card
    };

    struct Sound {
        Cue cue;
        std::string_view player_name;
        std::string_view stream;
        float volume_db;
    };
    // In Cue's order.
    static constexpr std::array<Sound, 9> SOUNDS{{
        {Cue::plant_place, "PlantPlaceSfx", "assets/sounds/plant_place.wav", -6.0f},
        {Cue::coin_pickup, "CoinPickupSfx", "assets/sounds/coin_pickup.wav", -7.0f},
        {Cue::diamond_pickup, "DiamondPickupSfx", "assets/sounds/diamond_pickup.wav", -6.0f},
        // The commonest sound of a battle, kept below the attacks it follows.
        {Cue::enemy_pop, "EnemyPopSfx", "assets/sounds/enemy_pop.wav", -9.0f},
        {Cue::castle_hit, "CastleHitSfx", "assets/sounds/castle_hit.wav", -3.0f},
        {Cue::wave_start, "WaveStartSfx", "assets/sounds/wave_start.wav", -5.0f},
        {Cue::victory, "VictorySfx", "assets/sounds/victory.wav", -3.0f},
        {Cue::defeat, "DefeatSfx", "assets/sounds/defeat.wav", -3.0f},
        {Cue::event_card, "EventCardSfx", "assets/sounds/event_card.wav", -6.0f},
    }};
    static constexpr std::string_view HOLDER_NAME = "BattleSounds";

    struct Concerns {
        Placement& placement;
        BattleDrops& drops;
        EnemyRoster& roster;
        Castle& castle;
        BattleWaves& waves;
        BattleOverlays& overlays;
    };

    explicit BattleSounds(Concerns concerns);

    // Start-up, before the first wave starts: the players in a holder under the map, and
    // the events heard.
    void attach(engine::Element& map);

private:
    void play(Cue cue);
    engine::SoundPlayer* player(Cue cue) const;
    void make_players(engine::Element& map);
    void listen();
    void on_planted(PlantCell& cell, int price);
    void on_coins_dropped(int count);
    void on_diamonds_dropped(int count);
    void on_enemy_died(EnemyBase* enemy);
    void on_hit_points_lost(int lost);
    void on_wave_started(int wave, int total);
    void on_overlay_opened(OverlayKind kind);

    Concerns concerns_;
    engine::Handle<engine::Element> holder_;
    std::array<engine::Handle<engine::SoundPlayer>, SOUNDS.size()> players_{};
    // The frame each cue last started in, plus one; 0 for never.
    std::array<uint64_t, SOUNDS.size()> started_in_frame_{};
};

}  // namespace game
