/*
 * Measures elapsed time from the steady clock or from a sum of advance() steps, and reads Unix
 * time from the system clock.
 */
#include "engine/core/clock.hpp"

#include <chrono>

namespace engine {
namespace {

uint64_t steady_ns() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

Clock::Clock(Mode mode) : mode_(mode), start_ns_(steady_ns()) {}

uint64_t Clock::msec() const {
    // The small addend makes up for rounding before the cut to whole milliseconds: ten steps of
    // 0.1 sum to just under 1.0 and would read 999, not 1000.
    if (mode_ == Mode::simulated)
        return static_cast<uint64_t>(simulated_seconds_ * 1000.0 + 1e-6);
    return (steady_ns() - start_ns_) / 1'000'000;
}

void Clock::advance(double seconds) {
    // Zero and negative steps are dropped, so msec() cannot run backwards.
    if (mode_ == Mode::simulated && seconds > 0.0)
        simulated_seconds_ += seconds;
}

int64_t Clock::unix_time() {
    using namespace std::chrono;
    return duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
