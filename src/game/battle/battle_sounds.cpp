/*
 * Turns signals from six parts of the battle into sound starts. Attaching builds one player per
 * entry of the sound table under a holder element, then connects the handlers. Each handler picks
 * a cue and hands it to play(), which finds the cue's player and refuses a second start in the
 * same frame. The players and the frame marks are two arrays indexed by the cue's number, so a cue
 * without a table entry would index past their end.
 */
#include "game/battle/battle_sounds.hpp"

#include <sigc++/functors/mem_fun.h>

#include <memory>
#include <string>

#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/core/element.hpp"
#include "engine/core/stage.hpp"
#include "game/battle/battle_drops.hpp"
#include "game/battle/battle_overlays.hpp"
#include "game/battle/battle_waves.hpp"
#include "game/battle/castle.hpp"
#include "game/battle/enemy_roster.hpp"
#include "game/battle/placement.hpp"

namespace game {
namespace {

// Cues have no explicit values, so they count from 0: plant_place is 0 and event_card is 8, the
// last slot of nine.
constexpr size_t index_of(BattleSounds::Cue cue) {
    return static_cast<size_t>(cue);
}

}  // namespace

BattleSounds::BattleSounds(Concerns concerns) : concerns_(concerns) {}

void BattleSounds::attach(engine::Element& map) {
    // A second call returns here; otherwise the signals would be connected twice and a second set
    // of players made.
    if (holder_)
        return;
    make_players(map);
    listen();
}

void BattleSounds::make_players(engine::Element& map) {
    engine::Element* holder = map.emplace_child<engine::Element>(std::string(HOLDER_NAME));
    holder_ = holder;
    for (const Sound& sound : SOUNDS) {
        auto* player = holder->emplace_child<engine::SoundPlayer>(std::string(sound.player_name));
        player->set_bus(std::string(engine::Mixer::SFX));
        player->set_volume_db(sound.volume_db);
        player->set_stream(std::string(sound.stream));
        // Stored under the entry's own cue, not its place in the table, so lookup by cue finds the
        // right player.
        players_[index_of(sound.cue)] = player;
    }
}

void BattleSounds::listen() {
    concerns_.placement.plant_placed.connect(sigc::mem_fun(*this, &BattleSounds::on_planted));
    concerns_.drops.coins_dropped.connect(sigc::mem_fun(*this, &BattleSounds::on_coins_dropped));
    concerns_.drops.diamonds_dropped.connect(
        sigc::mem_fun(*this, &BattleSounds::on_diamonds_dropped));
    concerns_.roster.enemy_died.connect(sigc::mem_fun(*this, &BattleSounds::on_enemy_died));
    concerns_.castle.hit_points_lost.connect(
        sigc::mem_fun(*this, &BattleSounds::on_hit_points_lost));
    concerns_.waves.wave_started.connect(sigc::mem_fun(*this, &BattleSounds::on_wave_started));
    concerns_.overlays.opened.connect(sigc::mem_fun(*this, &BattleSounds::on_overlay_opened));
}

engine::SoundPlayer* BattleSounds::player(Cue cue) const {
    return players_[index_of(cue)].get();
}

// A second start in the same frame would only cut the first before it is heard.
void BattleSounds::play(Cue cue) {
    engine::SoundPlayer* sound = player(cue);
    // Null before attach() and once the player element is gone; the cue is then silent.
    if (!sound)
        return;
    const engine::Stage* stage = sound->stage();
    // The added one keeps frame 0 apart from the mark for never started: a cue in frame 0 is
    // stored as 1.
    const uint64_t frame = (stage ? stage->frame_count() : 0) + 1;
    uint64_t& started = started_in_frame_[index_of(cue)];
    if (started == frame)
        return;
    started = frame;
    sound->play();
}

void BattleSounds::on_planted(PlantCell& /*cell*/, int /*price*/) {
    play(Cue::plant_place);
}

void BattleSounds::on_coins_dropped(int count) {
    // A drop that yields nothing makes no sound.
    if (count > 0)
        play(Cue::coin_pickup);
}

void BattleSounds::on_diamonds_dropped(int count) {
    if (count > 0)
        play(Cue::diamond_pickup);
}

void BattleSounds::on_enemy_died(EnemyBase* /*enemy*/) {
    play(Cue::enemy_pop);
}

void BattleSounds::on_hit_points_lost(int /*lost*/) {
    play(Cue::castle_hit);
}

void BattleSounds::on_wave_started(int /*wave*/, int /*total*/) {
    play(Cue::wave_start);
}

// Overlay kinds not named here open silently.
void BattleSounds::on_overlay_opened(OverlayKind kind) {
    if (kind == OverlayKind::victory)
        play(Cue::victory);
    else if (kind == OverlayKind::defeat)
        play(Cue::defeat);
    else if (kind == OverlayKind::random_event)
        play(Cue::event_card);
}

}  // namespace game
