/*
 * A ring buffer whose position_ marks the oldest sample, so front must be read before push
 * overwrites it.
 */
#include "synth/delay_line.hpp"

#include <algorithm>

namespace synth {

DelayLine::DelayLine(std::size_t delay_samples)
    : buffer_(std::max<std::size_t>(delay_samples, 1), 0.0F) {}

void DelayLine::push(float input) {
    buffer_[position_] = input;
    position_ = position_ + 1 == buffer_.size() ? 0 : position_ + 1;
}

}  // namespace synth
