#pragma once

#include <cstdint>

namespace engine {

// The loop's own 60 Hz beat where presenting does not wait for the display: each frame
// sleeps until the next beat, so frames come evenly whatever the frame's work took. A frame
// that ends after its beat starts the beat anew instead of rushing to catch up.
class FrameBeat {
public:
    explicit FrameBeat(uint64_t period_ns) : period_ns_(period_ns) {}

    // How long to sleep at `now_ns`, the end of a frame's work, before the next frame starts.
    uint64_t sleep_before_next(uint64_t now_ns);
    // A frame that waited for input instead: the next one starts a new beat.
    void restart() { next_ns_ = 0; }

private:
    uint64_t period_ns_;
    uint64_t next_ns_ = 0;  // 0: no beat yet
};

}  // namespace engine
