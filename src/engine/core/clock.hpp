#pragma once

#include <cstdint>

namespace engine {

// Wall-clock time: never scaled, never paused. A simulated clock moves only when told to, so
// headless runs and tests see exactly the time their frames stand for.
class Clock {
public:
    enum class Mode { real, simulated };

    explicit Clock(Mode mode = Mode::real);

    Mode mode() const { return mode_; }
    // Milliseconds since the clock was made, monotonic.
    uint64_t msec() const;
    double seconds() const { return static_cast<double>(msec()) / 1000.0; }
    // Moves a simulated clock on; a real clock ignores it.
    void advance(double seconds);

    // The system clock as Unix time in whole seconds.
    static int64_t unix_time();

private:
    Mode mode_;
    uint64_t start_ns_ = 0;
    double simulated_seconds_ = 0.0;
};

}  // namespace engine
