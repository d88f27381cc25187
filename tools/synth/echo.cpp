/*
 * Two delay lines feed each other, which makes the repeats alternate between the sides. Input
 * enters the left line only, so the first repeat is heard on the left.
 */
#include "synth/echo.hpp"

#include <algorithm>

namespace synth {

// Feedback is capped at 0.95, so it shrinks each repeat; at 1 it would not.
Echo::Echo(const EchoSettings& settings, std::size_t delay_samples, int sample_rate)
    : left_line_(delay_samples),
      right_line_(delay_samples),
      feedback_(static_cast<float>(std::clamp(settings.feedback, 0.0, 0.95))),
      level_(static_cast<float>(settings.level)) {
    left_damper_.configure(settings.damping_hz, sample_rate);
    right_damper_.configure(settings.damping_hz, sample_rate);
}

void Echo::process(float input, float& left, float& right) {
    // Both fronts are read before either push replaces them.
    const float from_left = left_damper_.process(left_line_.front());
    const float from_right = right_damper_.process(right_line_.front());
    left_line_.push(input + from_right * feedback_);
    right_line_.push(from_left * feedback_);
    left = from_left * level_;
    right = from_right * level_;
}

}  // namespace synth
