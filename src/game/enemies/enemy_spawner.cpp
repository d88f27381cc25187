/*
 * Makes enemies from data files, gives them their route and adds them as children, singly or in
 * timed batches. Entering hides the reference picture and may start the automatic spawning. A
 * batch lives in a shared record that each pause hands to the next call, so several batches can
 * run at once without sharing progress.
 */
#include "game/enemies/enemy_spawner.hpp"

#include <spdlog/spdlog.h>

#include "engine/anim/timer.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/layout_loader.hpp"
#include "game/enemies/route_holder.hpp"

namespace game {

namespace {

constexpr const char* REFERENCE_PICTURE = "BackgroundRef";

}  // namespace

// A batch in progress: which leg, how many of it are out.
struct EnemySpawner::Batch {
    std::vector<Leg> legs;
    std::function<void()> finished;
    // Left empty, the batch counts as current to its end.
    std::function<bool()> still_current;
    size_t leg = 0;
    int spawned_in_leg = 0;
};

EnemySpawner::EnemySpawner(std::string name, std::string route_element, bool reference_required,
                           std::string arrival_line)
    : engine::Element(std::move(name)),
      route_element_(std::move(route_element)),
      reference_required_(reference_required),
      arrival_line_(std::move(arrival_line)) {}

void EnemySpawner::entered() {
    hide_reference_picture();
    if (spawns_on_set_up())
        start_auto_spawn();
}

void EnemySpawner::hide_reference_picture() {
    if (auto* picture = find(REFERENCE_PICTURE)) {
        picture->set_visible(false);
    } else if (reference_required_) {
        spdlog::warn("{}: {} not found", name(), REFERENCE_PICTURE);
    }
}

std::vector<engine::Vec2> EnemySpawner::build_waypoints() const {
    // A usable route curve set on the spawner wins over the route element, and its points are
    // taken as they are, without conversion.
    if (follows_route_curve() && route_curve && route_curve->point_count() > 0) {
        std::vector<engine::Vec2> points;
        points.reserve(route_curve->point_count());
        for (const auto& point : route_curve->points())
            points.push_back(point.position);
        return points;
    }
    return embedded_route_waypoints();
}

std::vector<engine::Vec2> EnemySpawner::embedded_route_waypoints() const {
    const auto* holder = find_as<RouteHolder>(route_element_);
    if (!holder) {
        // Waypoints are built anew for every enemy, so the error is logged only the first time.
        if (!route_error_logged_) {
            spdlog::error("{}: route element '{}' not found; enemies stay where they are made",
                          name(), route_element_);
            route_error_logged_ = true;
        }
        return {};
    }
    std::vector<engine::Vec2> points;
    points.reserve(holder->curve()->point_count());
    for (const auto& point : holder->curve()->points()) {
        // Enemies are children of the spawner, so points given in the holder's space must be
        // brought into the spawner's.
        points.push_back(engine::Element::convert_point(point.position, *holder, *this));
    }
    return points;
}

EnemyBase* EnemySpawner::spawn_enemy(std::string_view scene,
                                     const std::function<bool(EnemyBase&)>& prepare) {
    if (!stage() || !stage()->layouts()) {
        spdlog::error("{}: no layouts to make '{}' from", name(), scene);
        return nullptr;
    }
    auto made = stage()->layouts()->instantiate(scene);
    if (!made.element) {
        spdlog::error("{}: cannot make '{}': {}", name(), scene, made.message);
        return nullptr;
    }
    auto* enemy = dynamic_cast<EnemyBase*>(made.element.get());
    if (!enemy) {
        spdlog::error("{}: '{}' is no enemy", name(), scene);
        return nullptr;
    }
    // Runs before the enemy has waypoints or a parent. A refusal returns null, and the enemy is
    // destroyed with the result that still owns it.
    if (prepare && !prepare(*enemy))
        return nullptr;
    // The route must be set before the enemy is added, because its set-up places it on the first
    // waypoint.
    enemy->waypoints = build_waypoints();
    // Ownership moves from the loader's result to the child list; without the release both would
    // own the same enemy.
    made.element.release();
    add_child(std::unique_ptr<EnemyBase>(enemy));
    if (!arrival_line_.empty())
        enemy->reached_castle.connect(sigc::mem_fun(*this, &EnemySpawner::log_arrival));
    spawned.emit(enemy);
    return enemy;
}

void EnemySpawner::log_arrival(EnemyBase* /*enemy*/) {
    spdlog::info("{}", arrival_line_);
}

void EnemySpawner::pause_then(std::function<void()> next) {
    engine::Timer::after(*this, spawn_interval, std::move(next));
}

void EnemySpawner::run_batch(std::vector<Leg> legs, std::function<void()> finished,
                             std::function<bool()> still_current) {
    auto batch = std::make_shared<Batch>();
    batch->legs = std::move(legs);
    batch->finished = std::move(finished);
    batch->still_current = std::move(still_current);
    continue_batch(batch);
}

void EnemySpawner::run_reported_batch(int count, std::string_view scene) {
    // The callback keeps only a view of the scene name across the pauses, so the text behind it
    // must outlive the batch.
    run_batch({{count, [this, scene] { spawn_enemy(scene); }}},
              [this] { wave_spawn_finished.emit(); });
}

// Spawns until a pause is due, then returns and is called again by the timer. Legs of 2 and 1 run
// as follows: spawn, pause, spawn, then the second leg's enemy in the same call, then finished.
// Pauses fall only within a leg, not between legs.
void EnemySpawner::continue_batch(const std::shared_ptr<Batch>& batch) {
    const auto current = [&batch] { return !batch->still_current || batch->still_current(); };
    while (batch->leg < batch->legs.size()) {
        Leg& leg = batch->legs[batch->leg];
        // A leg with a count of 0 or less is passed over without spawning.
        if (batch->spawned_in_leg >= leg.count) {
            ++batch->leg;
            batch->spawned_in_leg = 0;
            continue;
        }
        // Asked again before every spawn, since things may have changed during the pause. An
        // outdated batch stops here and never calls finished.
        if (!current())
            return;
        leg.spawn_one();
        ++batch->spawned_in_leg;
        if (batch->spawned_in_leg < leg.count) {
            pause_then([this, batch] { continue_batch(batch); });
            return;
        }
    }
    if (current() && batch->finished)
        batch->finished();
}

}  // namespace game
