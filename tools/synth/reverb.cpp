/*
 * Turns a mono input into the wet part of a stereo room sound. The constructor fixes the mix gains
 * and builds two independent sides, then each call to process moves both on by one sample and
 * blends them. The delay lines carry their state between calls, so samples must arrive in order.
 */
#include "synth/reverb.hpp"

#include <algorithm>

namespace synth {
namespace {

// Mutually prime lengths at 44.1 kHz so the echoes never line up into a buzz.
constexpr std::array<int, 8> comb_lengths{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> allpass_lengths{556, 441, 341, 225};
constexpr int right_spread = 23;
constexpr float allpass_feedback = 0.5F;
constexpr float input_gain = 0.015F;

}  // namespace

// Feedback stays between 0.7 and 0.98, below 1, so the echoes die away.
Reverb::Reverb(const ReverbSettings& settings, int sample_rate)
    : feedback_(0.7 + 0.28 * std::clamp(settings.room, 0.0, 1.0)) {
    const double width = std::clamp(settings.width, 0.0, 1.0);
    const double wet = 3.0 * settings.level;
    // The two gains add up to `wet`: level 0.5 and width 0.5 give 1.125 and 0.375. Width 0 makes
    // them equal, so both outputs match.
    wet_direct_ = wet * (width / 2.0 + 0.5);
    wet_cross_ = wet * ((1.0 - width) / 2.0);
    const double scale = sample_rate / 44100.0;
    const double damping_hz = 12000.0 - 10000.0 * std::clamp(settings.damping, 0.0, 1.0);
    left_ = make_side(0, scale, damping_hz, sample_rate);
    right_ = make_side(right_spread, scale, damping_hz, sample_rate);
}

Reverb::Side Reverb::make_side(int spread, double scale, double damping_hz, int sample_rate) {
    Side side;
    for (const int length : comb_lengths) {
        // Scaling keeps the delay the same in seconds: 1116 becomes 558 at 22050 Hz.
        side.combs.emplace_back(static_cast<std::size_t>((length + spread) * scale));
        side.dampers.emplace_back().configure(damping_hz, sample_rate);
    }
    for (const int length : allpass_lengths) {
        side.allpasses.emplace_back(static_cast<std::size_t>((length + spread) * scale));
    }
    return side;
}

void Reverb::process(float input, float& left, float& right) {
    const float scaled = input * input_gain;
    const float wet_left = process_side(left_, scaled);
    const float wet_right = process_side(right_, scaled);
    left = static_cast<float>(wet_left * wet_direct_ + wet_right * wet_cross_);
    right = static_cast<float>(wet_right * wet_direct_ + wet_left * wet_cross_);
}

float Reverb::process_side(Side& side, float input) const {
    float sum = 0.0F;
    for (std::size_t i = 0; i < side.combs.size(); ++i) {
        const float delayed = side.combs[i].front();
        const float damped = side.dampers[i].process(delayed);
        // Only the copy fed back is damped; the sum takes the undamped output, so damping builds
        // up with each pass.
        side.combs[i].push(input + static_cast<float>(damped * feedback_));
        sum += delayed;
    }
    for (DelayLine& allpass : side.allpasses) {
        const float delayed = allpass.front();
        allpass.push(sum + delayed * allpass_feedback);
        // Replaced only after the push, which needs the value that entered this stage.
        sum = delayed - sum;
    }
    return sum;
}

}  // namespace synth
