#pragma once

#include <sigc++/signal.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/element.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

// Runs the battle's waves one after another: starts a wave, tells the spawn operations how
// many enemies of each kind it has, counts its clock down in battle time and moves on when
// the clock runs out or, earlier, when every batch has reported its end and no registered
// enemy is left. After the last wave it reports all_waves_completed.
class WaveManager : public engine::Element {
public:
    static constexpr const char* START_WAVE_ARGUMENT = "--start-wave=";

    using WaveSpawner = std::function<void(int caterpillar_count, int fly_count)>;
    using CountSpawner = std::function<void(int count)>;
    using CountProvider = std::function<int(int wave)>;

    WaveManager();

    // --- settings (the layout may set them) ---
    int total_waves() const { return total_waves_; }
    void set_total_waves(int waves);
    double wave_time() const { return wave_time_; }
    void set_wave_time(double seconds);
    int base_enemy_count() const { return base_enemy_count_; }
    void set_base_enemy_count(int count) { base_enemy_count_ = count; }
    int enemy_count_step() const { return enemy_count_step_; }
    void set_enemy_count_step(int step) { enemy_count_step_ = step; }
    // 0 means no boss.
    int boss_wave() const { return boss_wave_; }
    void set_boss_wave(int wave) { boss_wave_ = wave; }
    // A fresh run's first wave; start() may replace it from the user arguments.
    int start_wave() const { return start_wave_; }
    void set_start_wave(int wave) { start_wave_ = wave; }

    // What the battle hands over: the spawn operations and the count rules. Each may be left
    // empty: a wave calls only the operations that are set, the manager's own formulas
    // count ants, beetles and snails without a rule, and without an enemy registry the waves
    // end on their clocks alone.
    struct Setup {
        WaveSpawner caterpillars = {};
        EnemyProvider enemy_registry = {};
        CountSpawner cockroaches = {};
        CountSpawner boss = {};
        CountSpawner ants = {};
        CountSpawner beetles = {};
        CountSpawner snails = {};
        CountProvider ant_count = {};
        CountProvider beetle_count = {};
        CountProvider snail_count = {};
    };
    void setup(Setup setup) { setup_ = std::move(setup); }

    // A fresh run from start_wave (after the "--start-wave=" user argument).
    void start();
    // Continues a saved battle: no batch is spawned for the resumed wave.
    void resume(int wave, double time_left);
    // One batch has reported its end.
    void notify_spawn_finished();

    // The last wave once all are completed.
    int get_current_wave() const { return current_wave_; }
    double get_time_left() const { return time_left_; }
    bool is_running() const { return running_; }
    // Batches of the current wave that have not reported their end yet.
    int batches_to_report() const { return batches_to_report_; }

    // How many enemies of each batch wave w hands to the spawn operations: a batch without
    // its operation brings none, the boss batch one in the boss wave. The one rule both the
    // spawning and the next-wave preview follow.
    struct WaveCounts {
        int caterpillars = 0;
        int flies = 0;
        int cockroaches = 0;
        int ants = 0;
        int beetles = 0;
        int snails = 0;
        int bosses = 0;
    };
    WaveCounts counts_for_wave(int wave) const;

    // --- count formulas of wave w ---
    int _caterpillar_count_for_wave(int wave) const;
    // Flies and cockroaches.
    static int _cockroach_count_for_wave(int wave);
    static int _ant_count_for_wave(int wave);
    // Used only when no provider is set.
    static int _fallback_beetle_count_for_wave(int wave);
    static int _fallback_snail_count_for_wave(int wave);

    // The start wave the user arguments ask for: the last "--start-wave=N" wins, at least
    // 1; `current` when none is given.
    static int start_wave_from_arguments(const std::vector<std::string>& arguments, int current);

    sigc::signal<void(int wave, int total)> wave_started;
    // The rounded-up seconds left changed.
    sigc::signal<void(int seconds_left)> wave_time_changed;
    sigc::signal<void(int wave)> wave_cleared;
    sigc::signal<void(int wave)> time_expired;
    sigc::signal<void()> all_waves_completed;

    void update(double dt) override;

private:
    enum class WaveEnd { by_time, cleared };

    void apply_start_wave_argument();
    void start_wave_now();
    void spawn_batches(int wave);
    // Counts the batch before handing it over, so one that ends within the call is
    // counted off at once.
    void begin_batch(const std::function<void()>& spawn);
    void end_wave(WaveEnd how);
    bool field_is_clear() const;
    int clamp_wave(int wave) const;
    int count_for(const CountProvider& provider, int (*fallback)(int), int wave) const;

    int total_waves_ = 15;
    double wave_time_ = 60.0;
    int base_enemy_count_ = 3;
    int enemy_count_step_ = 2;
    int boss_wave_ = 15;
    int start_wave_ = 1;

    int current_wave_ = 0;
    double time_left_ = 0.0;
    int last_reported_seconds_ = -1;
    bool running_ = false;
    int batches_to_report_ = 0;

    Setup setup_;
};

}  // namespace game
