#pragma once

#include <sigc++/trackable.h>

#include <string>
#include <string_view>

#include "engine/core/handle.hpp"

namespace engine {
class Element;
class RandomSource;
struct InputEvent;
}  // namespace engine

namespace game {

class BattleDrops;
class BattleOverlays;
class BattleWaves;
class Castle;
class EnemyBase;
class ItemEffects;
class Placement;
class PlantBuffs;
class RandomEventOverlay;
class Wallet;

// The random event cards: a kill (never a green caterpillar's) or F8 while the battle runs
// draws one of the eleven cards over the paused battle, one card at a time; choosing it
// applies its effect and the battle goes on, unless another overlay still holds it. The
// effects change the talent terms of the plants' buffs (refreshed at once), the castle, the coins
// and the plants; the poison fog strikes the castle at every later wave start.
class RandomEvents : public sigc::trackable {
public:
    static constexpr double RANDOM_EVENT_CHANCE = 0.01;
    static constexpr std::string_view DRAW_KEY = "F8";
    static constexpr std::string_view NO_DRAW_KIND = "GreenCaterpillar";
    static constexpr int WISHING_WELL_COST = 5;
    static constexpr int POISON_FOG_DAMAGE = 1;
    static constexpr int HIDDEN_TRAP_DAMAGE = 4;
    static constexpr double CURSE_DAMAGE = 0.25;
    static constexpr double CURSE_ATTACK_SPEED = 0.8;
    static constexpr double CURSE_COIN_DROPS = 0.1;
    static constexpr double DARK_TRADE_DAMAGE = 0.5;
    static constexpr double ALTAR_DAMAGE = 0.25;
    static constexpr double ALTAR_ATTACK_SPEED = 1.25;

    struct Concerns {
        Wallet& wallet;
        Castle& castle;
        Placement& placement;
        PlantBuffs& buffs;
        BattleDrops& drops;
        BattleWaves& waves;
        BattleOverlays& overlays;
        ItemEffects& items;
    };

    explicit RandomEvents(Concerns concerns);

    // Start-up, once the overlays are attached: the map's caterpillar spawner, the game's
    // randomness and the draw key.
    void attach(engine::Element& map, engine::RandomSource* random);

    // The kill handler's chance of a card, before the drops are rolled.
    void on_kill(const EnemyBase& enemy);
    // Draws one of the eleven cards and pauses the battle; null when no card could be opened
    // (logged) or one is open already.
    RandomEventOverlay* _show_random_event();
    // The effect of the event, without the card.
    void apply_effect(std::string_view event_id);

    // The id of the card on screen, or empty.
    std::string_view open_event() const;
    bool poison_fog_active() const { return poison_fog_active_; }

private:
    void on_event_selected(const std::string& event_id);
    void on_key(const engine::InputEvent& event);
    void on_wave_started(int wave, int total);
    void resume_unless_held();
    int draw_index(size_t count);
    // Added to the talent's bonus on every plant hit; the plants take it at once.
    void add_damage(double bonus);

    void poison_fog();
    void dark_curse();
    void dark_trade();
    void black_altar();
    void stolen_gold();
    void dragon_treasure();
    void life_spring();
    void hidden_trap();
    void ruin_chest();
    void curse_bond();

    Concerns concerns_;
    engine::Handle<engine::Element> map_;
    engine::RandomSource* random_ = nullptr;
    bool poison_fog_active_ = false;
};

}  // namespace game
