#pragma once

#include <sigc++/trackable.h>

namespace engine {
class Clock;
class Element;
}  // namespace engine

namespace game {

class Placement;
class PlantAttackBase;

// What every plant attack gets on top of its own values: one attack speed factor, one bonus
// on every hit and one reach factor, the same for all plants. They are worked out afresh
// from the talent values, the two leaves and the weather every half second of battle time
// and whenever one of those changes, and written over the plants' fields, never added.
// Leaves run on wall-clock time, so they wear off while the battle stands paused.
class PlantBuffs : public sigc::trackable {
public:
    static constexpr double REFRESH_INTERVAL = 0.5;
    static constexpr double SPEED_LEAF_MULTIPLIER = 1.2;
    static constexpr double SPEED_LEAF_DURATION = 10.0;
    static constexpr double POWER_LEAF_DAMAGE_BONUS = 0.5;
    static constexpr double POWER_LEAF_DURATION = 10.0;

    struct Buffs {
        double attack_speed = 1.0;
        double bonus_damage = 0.0;
        double range = 1.0;
    };
    // Set by the talent and changed, adding up, by random events.
    struct TalentTerms {
        double attack_speed = 1.0;
        double bonus_damage = 0.0;
    };
    // Set by the weather: fog shortens the reach, sunshine adds to every hit.
    struct WeatherTerms {
        double range = 1.0;
        double bonus_damage = 0.0;
    };

    explicit PlantBuffs(Placement& placement);

    // Start-up: the repeating refresh on a timer under `map`, wall-clock time from its stage,
    // and a refresh for every attack component attached from now on.
    void start(engine::Element& map);

    const TalentTerms& talent() const { return talent_; }
    void set_talent(TalentTerms terms);
    const WeatherTerms& weather() const { return weather_; }
    void set_weather(WeatherTerms terms);

    // A leaf lasts its duration from now; a second one restarts it, its factor stays.
    void start_speed_leaf();
    void start_power_leaf();
    bool speed_leaf_running() const;
    bool power_leaf_running() const;
    // Whether the last refresh gave the plants that leaf.
    bool speed_leaf_given() const { return speed_leaf_given_; }
    bool power_leaf_given() const { return power_leaf_given_; }

    // What plants get at this moment.
    Buffs current() const;
    // Every standing plant attack takes current().
    void refresh();

private:
    double now() const;
    void on_attack_attached(PlantAttackBase& attack);

    Placement& placement_;
    const engine::Clock* clock_ = nullptr;
    TalentTerms talent_;
    WeatherTerms weather_;
    double speed_leaf_end_ = 0.0;
    double power_leaf_end_ = 0.0;
    bool speed_leaf_given_ = false;
    bool power_leaf_given_ = false;
};

}  // namespace game
