#pragma once

#include <sigc++/connection.h>
#include <sigc++/trackable.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class Element;
class RandomSource;
}  // namespace engine

namespace game {

class PlacedPlant;
class Placement;
struct LevelDef;

// What threatens the plants on some levels, each on a repeating timer in battle time. Sleep:
// every SLEEP_INTERVAL one awake plant falls asleep and its attack stops until the player
// taps it. Beetle strikes: every BEETLE_ATTACK_INTERVAL a shell flies from the first beetle
// on the map at a random plant, asleep or not; the third strike destroys it and its cell is
// empty again. Neither the sleep nor the hits are saved: a restored battle starts awake.
class PlantHazards : public sigc::trackable {
public:
    static constexpr double SLEEP_INTERVAL = 20.0;
    static constexpr double BEETLE_ATTACK_INTERVAL = 20.0;
    // Where a shell starts when no beetle walks the map.
    static constexpr engine::Vec2 FALLBACK_SHELL_START{1280.0f, 720.0f};
    static constexpr const char* BEETLE_NAME = "Beetle";

    explicit PlantHazards(Placement& placement);
    PlantHazards(const PlantHazards&) = delete;
    PlantHazards& operator=(const PlantHazards&) = delete;

    // Start-up step 7, after the cells are collected: the timers the level asks for, and
    // the marks over sleeping and cracked plants. Without a random source the first
    // candidate is the victim.
    void set_up(engine::Element& map, const LevelDef& level, engine::RandomSource* random);

    // One awake plant falls asleep; nothing without one.
    void sleep_tick();
    // A shell flies at one plant; nothing without one.
    void beetle_tick();

    // The standing plants in cell order; dead entries of the record are dropped on the way.
    const std::vector<PlacedPlant*>& standing_plants() const;
    // Names of the cells whose plant sleeps, in cell order.
    std::vector<std::string> sleeping_cells() const;
    // Each cell whose plant has been struck, to its hits.
    std::map<std::string, int> beetle_hits() const;

private:
    struct Sleeper {
        engine::Handle<PlacedPlant> plant;
        sigc::connection woken;
    };

    void start_timer(engine::Element& map, const char* name, double interval,
                     void (PlantHazards::*tick)());
    PlacedPlant* pick(const std::vector<PlacedPlant*>& candidates);
    void on_sleep_clicked(PlacedPlant* plant);
    // The sleep flag of the plant's attack components.
    void set_attack_sleeping(const PlacedPlant& plant, bool sleeping);
    engine::Vec2 shell_start(const engine::Element& map) const;

    Placement& placement_;
    engine::RandomSource* random_ = nullptr;
    engine::Handle<engine::Element> map_;
    std::vector<Sleeper> sleepers_;
    // Scratch list, refilled by each walk of the record.
    mutable std::vector<PlacedPlant*> standing_;
};

}  // namespace game
