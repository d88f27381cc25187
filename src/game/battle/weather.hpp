#pragma once

#include <sigc++/trackable.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "game/battle/weather_icon.hpp"
#include "game/battle/weather_look.hpp"

namespace engine {
class Element;
class RandomSource;
}  // namespace engine

namespace game {

class EnemyBase;
class EnemyRoster;
class HandOverStore;
class Placement;
class PlantBuffs;
class Services;

// The battle's weather, rolled once at start-up and held to the end: fog shortens every
// plant's reach, rain hurries every enemy, sunshine adds to every plant hit, and a storm
// stuns one random enemy or plant every STORM_INTERVAL of battle time. It shows as an icon
// below the hit points, a notice at the start and a look over the map. Fog and sunshine
// reach the plants through the plant buffs.
class Weather : public sigc::trackable {
public:
    // In the order the roll picks from.
    static constexpr std::array<std::string_view, 4> WEATHER_IDS{"fog", "rain", "storm", "sunny"};
    static constexpr std::string_view NONE = "none";
    static constexpr double WEATHER_APPEAR_CHANCE = 0.4;
    static constexpr double STORM_INTERVAL = 20.0;
    static constexpr double STORM_STUN_DURATION = 5.0;
    static constexpr double RAIN_SPEED_MULTIPLIER = 1.1;
    static constexpr double SUNNY_DAMAGE_BONUS = 0.25;
    static constexpr double FOG_RANGE_MULTIPLIER = 0.9;
    static constexpr double WEATHER_NOTICE_DURATION = 2.8;
    static constexpr engine::Vec2 ICON_OFFSET{28.0f, 78.0f};
    static constexpr engine::Vec2 ICON_SIZE{160.0f, 160.0f};
    static constexpr engine::Vec2 NOTICE_POSITION{930.0f, 470.0f};
    static constexpr engine::Vec2 NOTICE_SIZE{700.0f, 190.0f};
    static constexpr int NOTICE_LAYER = 100;
    // Where a strike's bolt comes down from, above the target.
    static constexpr float BOLT_HEIGHT = 520.0f;
    // The weather a battle must have instead of a roll, left in the hand-over store.
    static constexpr std::string_view FORCED = "forced_weather";

    Weather(EnemyRoster& roster, Placement& placement, PlantBuffs& buffs);

    // A weather id or NONE: WEATHER_APPEAR_CHANCE of one of the four, each as likely.
    // Without a random source no weather comes up.
    static std::string_view roll(engine::RandomSource* random);
    // The four ids and NONE.
    static bool is_known(std::string_view id);
    // "fog, rain, storm, sunny, none"
    static std::string ids_text();
    // The next battle holds `id` (one is_known takes) instead of rolling.
    static void force(HandOverStore& store, std::string_view id);

    // Start-up step 8: takes a forced weather or rolls, then puts the icon beside HpLabel
    // (hidden without weather), shows the notice and the look, starts the storm's timer and
    // from then on gives every registered enemy its rain speed.
    void set_up(engine::Element& map, Services* services);

    const std::string& id() const { return id_; }
    // What the plant buffs take from the weather.
    double range_multiplier() const { return id_ == "fog" ? FOG_RANGE_MULTIPLIER : 1.0; }
    double damage_bonus() const { return id_ == "sunny" ? SUNNY_DAMAGE_BONUS : 0.0; }
    double enemy_speed_multiplier() const { return id_ == "rain" ? RAIN_SPEED_MULTIPLIER : 1.0; }

    // Every registered enemy takes the weather's speed, the plant buffs its reach factor and
    // its bonus on every hit.
    void refresh_effects();
    // One storm strike: a random active enemy or plant attack component is stunned and lit
    // by a bolt. Nothing without candidates.
    void strike();

    WeatherIcon* icon() const { return icon_.get(); }
    WeatherLook* look() const { return look_.get(); }

private:
    static std::string_view taken_or_rolled(Services* services);
    void add_icon(engine::Element& map);
    void show_notice(engine::Element& map);
    void add_look(engine::Element& map);
    void start_storm(engine::Element& map);
    void on_enemy_registered(EnemyBase* enemy);
    void light_up(engine::Vec2 target_global);

    EnemyRoster& roster_;
    Placement& placement_;
    PlantBuffs& buffs_;
    std::string id_{NONE};
    engine::RandomSource* random_ = nullptr;
    engine::Handle<engine::Element> map_;
    engine::Handle<WeatherIcon> icon_;
    engine::Handle<WeatherLook> look_;
};

}  // namespace game
