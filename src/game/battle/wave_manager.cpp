/*
 * Drives the battle as a chain of waves. start() and resume() set the wave and its clock; update()
 * runs the clock down and ends the wave at zero or once the field is clear; ending a wave either
 * starts the next one or stops the chain. The batch counter links this to the spawners: it goes up
 * before each spawn operation and down with notify_spawn_finished(), so each batch owes one
 * notice. Until all have come, only the clock can end the wave.
 */
#include "game/battle/wave_manager.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>
#include <system_error>

#include "engine/core/stage.hpp"
#include "game/services/services.hpp"

namespace game {

namespace {

// Rounding up turns 59.2 into 60 and shows 0 only when no time is left.
int rounded_up_seconds(double seconds) {
    return static_cast<int>(std::ceil(seconds));
}

// The whole number at the start of `text`; 0 when there is none, saturated when too big.
int leading_whole_number(std::string_view text) {
    // from_chars accepts a minus sign but no plus, so the plus is dropped first: "+7" and "7x"
    // both give 7, "x" gives 0.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    int value = 0;
    const std::from_chars_result read =
        std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves the value untouched at 0, so the sign decides which limit is
    // returned.
    if (read.ec == std::errc::result_out_of_range)
        return text.starts_with('-') ? INT_MIN : INT_MAX;
    return read.ec == std::errc{} ? value : 0;
}

}  // namespace

WaveManager::WaveManager() : engine::Element("WaveManager") {}

void WaveManager::set_total_waves(int waves) {
    // At least 1, because clamp_wave() needs an upper bound that is not below its lower one.
    total_waves_ = std::max(1, waves);
}

void WaveManager::set_wave_time(double seconds) {
    // Not below 0 for the same reason: resume() clamps the saved time between 0 and this value.
    wave_time_ = std::max(0.0, seconds);
}

void WaveManager::start() {
    apply_start_wave_argument();
    running_ = true;
    current_wave_ = clamp_wave(start_wave_);
    start_wave_now();
}

void WaveManager::resume(int wave, double time_left) {
    running_ = true;
    current_wave_ = clamp_wave(wave);
    time_left_ = std::clamp(time_left, 0.0, wave_time_);
    last_reported_seconds_ = rounded_up_seconds(time_left_);
    // Nothing is owed for a resumed wave, so with a registry set the saved enemies must be in it
    // before the next update(), or the wave ends as cleared.
    batches_to_report_ = 0;
    wave_started.emit(current_wave_, total_waves_);
    wave_time_changed.emit(last_reported_seconds_);
}

void WaveManager::notify_spawn_finished() {
    // A surplus notice stops at 0; a negative count would never match the test for 0 in
    // field_is_clear().
    batches_to_report_ = std::max(batches_to_report_ - 1, 0);
}

int WaveManager::_caterpillar_count_for_wave(int wave) const {
    // With the defaults 3 and 2, wave 4 has 3 + 3 * 2 = 9. From wave 5 on a bonus is added: 11 + 1
    // = 12 in wave 5 and 31 + 6 = 37 in wave 15.
    const int grown = base_enemy_count_ + (wave - 1) * enemy_count_step_;
    return wave >= 5 ? grown + (wave - 3) / 2 : grown;
}

int WaveManager::_cockroach_count_for_wave(int wave) {
    // None before wave 5, then one more every second wave: 1 in waves 5 and 6, 2 in wave 7, 6 in
    // wave 15.
    return wave < 5 ? 0 : 1 + (wave - 5) / 2;
}

int WaveManager::_ant_count_for_wave(int wave) {
    return _cockroach_count_for_wave(wave);
}

int WaveManager::_fallback_beetle_count_for_wave(int wave) {
    return wave == 8 || wave == 11 || wave == 14 || wave == 15 ? 1 : 0;
}

int WaveManager::_fallback_snail_count_for_wave(int wave) {
    // One in each even wave from 10 on.
    return wave >= 10 && wave % 2 == 0 ? 1 : 0;
}

int WaveManager::start_wave_from_arguments(const std::vector<std::string>& arguments, int current) {
    const std::string_view prefix = START_WAVE_ARGUMENT;
    for (const std::string& argument : arguments) {
        if (!std::string_view(argument).starts_with(prefix))
            continue;
        const std::string_view number = std::string_view(argument).substr(argument.find('=') + 1);
        // Each match overwrites the one before, so the last wins. Text without a number reads as 0
        // and is raised to 1.
        current = std::max(1, leading_whole_number(number));
    }
    return current;
}

void WaveManager::update(double dt) {
    if (!running_)
        return;
    time_left_ = std::max(time_left_ - dt, 0.0);
    const int seconds = rounded_up_seconds(time_left_);
    // Emits once per whole second rather than once per frame: going from 60.0 to 59.98 still
    // rounds to 60.
    if (seconds != last_reported_seconds_) {
        last_reported_seconds_ = seconds;
        wave_time_changed.emit(seconds);
    }
    // The clock is checked first, so a wave whose time runs out in the same step as its last enemy
    // falls counts as expired, not cleared. One call ends at most one wave, and time beyond zero
    // is not carried into the next.
    if (time_left_ <= 0.0) {
        end_wave(WaveEnd::by_time);
    } else if (field_is_clear()) {
        end_wave(WaveEnd::cleared);
    }
}

void WaveManager::apply_start_wave_argument() {
    const Services* services = stage() ? stage()->service<Services>() : nullptr;
    if (!services)
        return;
    const int wave = start_wave_from_arguments(services->user_args, start_wave_);
    if (wave == start_wave_)
        return;
    spdlog::info("WaveManager: {}{} starts the battle at wave {}", START_WAVE_ARGUMENT, wave,
                 clamp_wave(wave));
    // Stored as asked for; start() clamps it to the number of waves afterwards.
    start_wave_ = wave;
}

void WaveManager::start_wave_now() {
    // Clock and counter are reset before the signals, so listeners read the new wave's values.
    // Batches still owed by a wave that ran out of time are dropped here. Spawning comes last,
    // after the listeners have heard of the wave.
    time_left_ = wave_time_;
    last_reported_seconds_ = rounded_up_seconds(wave_time_);
    batches_to_report_ = 0;
    wave_started.emit(current_wave_, total_waves_);
    wave_time_changed.emit(last_reported_seconds_);
    spawn_batches(current_wave_);
}

WaveManager::WaveCounts WaveManager::counts_for_wave(int wave) const {
    // The count is worked out in either case, so a count rule is called even when its operation is
    // unset; the result then becomes 0.
    const auto only_with = [](const auto& operation, int count) { return operation ? count : 0; };
    return {
        .caterpillars = only_with(setup_.caterpillars, _caterpillar_count_for_wave(wave)),
        .flies = only_with(setup_.caterpillars, _cockroach_count_for_wave(wave)),
        .cockroaches = only_with(setup_.cockroaches, _cockroach_count_for_wave(wave)),
        .ants = only_with(setup_.ants, count_for(setup_.ant_count, &_ant_count_for_wave, wave)),
        .beetles = only_with(
            setup_.beetles, count_for(setup_.beetle_count, &_fallback_beetle_count_for_wave, wave)),
        .snails = only_with(setup_.snails,
                            count_for(setup_.snail_count, &_fallback_snail_count_for_wave, wave)),
        .bosses = only_with(setup_.boss, boss_wave_ > 0 && wave == boss_wave_ ? 1 : 0),
    };
}

void WaveManager::spawn_batches(int wave) {
    const WaveCounts counts = counts_for_wave(wave);
    // The caterpillar batch runs even when empty; the others only with enemies to bring.
    if (setup_.caterpillars)
        begin_batch([&] { setup_.caterpillars(counts.caterpillars, counts.flies); });
    // A count above 0 also proves that the operation is set, since counts_for_wave() gives 0
    // otherwise. Calling an empty std::function would throw.
    if (counts.cockroaches > 0)
        begin_batch([&] { setup_.cockroaches(counts.cockroaches); });
    if (counts.ants > 0)
        begin_batch([&] { setup_.ants(counts.ants); });
    if (counts.beetles > 0)
        begin_batch([&] { setup_.beetles(counts.beetles); });
    if (counts.snails > 0)
        begin_batch([&] { setup_.snails(counts.snails); });
    if (counts.bosses > 0)
        begin_batch([&] { setup_.boss(counts.bosses); });
}

void WaveManager::begin_batch(const std::function<void()>& spawn) {
    ++batches_to_report_;
    spawn();
}

void WaveManager::end_wave(WaveEnd how) {
    if (how == WaveEnd::by_time) {
        time_expired.emit(current_wave_);
    } else if (current_wave_ > 0) {
        wave_cleared.emit(current_wave_);
    }
    // The last wave stays the current one once the battle is complete.
    if (current_wave_ >= total_waves_) {
        // Stopped before the signal goes out, so listeners see a battle at rest and one that
        // starts a new run is not overruled afterwards.
        running_ = false;
        all_waves_completed.emit();
        return;
    }
    ++current_wave_;
    start_wave_now();
}

bool WaveManager::field_is_clear() const {
    // An empty registry means little while a batch is still bringing enemies, so both conditions
    // must hold. Without a registry the field never counts as clear.
    return batches_to_report_ == 0 && setup_.enemy_registry && setup_.enemy_registry().empty();
}

int WaveManager::clamp_wave(int wave) const {
    return std::clamp(wave, 1, total_waves_);
}

int WaveManager::count_for(const CountProvider& provider, int (*fallback)(int), int wave) const {
    // The rule's answer is not limited here; for the batches that use it, 0 or less means no batch
    // is started.
    return provider ? provider(wave) : fallback(wave);
}

}  // namespace game
