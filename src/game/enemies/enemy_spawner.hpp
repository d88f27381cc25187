#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/element.hpp"
#include "engine/data/route_curve.hpp"
#include "engine/math/vec2.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

// What the spawners share: they create enemies from their data files, give each the route
// as waypoints in the spawner's own coordinates, add it as their own child, report it with
// `spawned` and release a batch one enemy at a time with a pause of spawn_interval between
// two enemies. Each kind says which of its batches report their end.
//
// Pauses are timers under the spawner, so they stop with the battle's pause, follow the time
// scale and go with the spawner.
class EnemySpawner : public engine::Element {
public:
    // --- settings (the layout may set them; the battle writes them at run time) ---
    // Seconds between two enemies of a batch; read when each pause begins.
    double spawn_interval = 2.0;
    // Read once, when the spawner is set up.
    bool auto_spawn = true;
    // Point positions already in the spawner's coordinates; null or empty means the
    // embedded route element. Handles are ignored: enemies walk straight lines.
    std::shared_ptr<engine::RouteCurve> route_curve;

    // The waypoints the next enemy gets, built anew for every enemy.
    std::vector<engine::Vec2> build_waypoints() const;

    void entered() override;

    // Every new enemy, once it is on the map.
    sigc::signal<void(EnemyBase*)> spawned;
    // A batch has ended.
    sigc::signal<void()> wave_spawn_finished;

protected:
    // `route_element` names the embedded RouteHolder child; a spawner whose layout must hold
    // the reference picture says so; `arrival_line` is logged when one of its enemies
    // reaches the castle (empty: nothing is logged).
    EnemySpawner(std::string name, std::string route_element, bool reference_required,
                 std::string arrival_line);

    // What the spawner does when set up with auto_spawn on.
    virtual void start_auto_spawn() = 0;
    // Whether the set-up starts the auto-spawn.
    virtual bool spawns_on_set_up() const { return auto_spawn; }
    // FlySpawner walks its embedded route whatever route_curve says.
    virtual bool follows_route_curve() const { return true; }
    // Runs `next` after one pause of spawn_interval, in battle time.
    virtual void pause_then(std::function<void()> next);

    // Creates the enemy of `scene` with its waypoints, lets `prepare` see it before it
    // enters the map, adds it as a child, hooks the arrival line and reports it with
    // `spawned`. Null when the data file fails to load, is no enemy, or `prepare` refuses it.
    EnemyBase* spawn_enemy(std::string_view scene,
                           const std::function<bool(EnemyBase&)>& prepare = {});

    // One run of a batch: legs of `count` enemies each, spawned by `spawn_one`, with a pause
    // between two enemies of the same leg and none between legs. `still_current` is asked
    // before every enemy and at the end; once false the batch stops silently. `finished`
    // runs after the last enemy (at once for a batch of none).
    struct Leg {
        int count = 0;
        std::function<void()> spawn_one;
    };
    void run_batch(std::vector<Leg> legs, std::function<void()> finished,
                   std::function<bool()> still_current = {});
    // A batch of `count` enemies of `scene` that reports its end.
    void run_reported_batch(int count, std::string_view scene);

private:
    struct Batch;
    void continue_batch(const std::shared_ptr<Batch>& batch);
    std::vector<engine::Vec2> embedded_route_waypoints() const;
    void log_arrival(EnemyBase* enemy);
    void hide_reference_picture();

    std::string route_element_;
    bool reference_required_;
    std::string arrival_line_;
    mutable bool route_error_logged_ = false;
};

}  // namespace game
