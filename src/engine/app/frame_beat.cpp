#include "engine/app/frame_beat.hpp"

namespace engine {

uint64_t FrameBeat::sleep_before_next(uint64_t now_ns) {
    // The next frame starts at once; the beat counts from here.
    if (next_ns_ == 0 || next_ns_ <= now_ns) {
        next_ns_ = now_ns + period_ns_;
        return 0;
    }
    const uint64_t sleep = next_ns_ - now_ns;
    next_ns_ += period_ns_;
    return sleep;
}

}  // namespace engine
