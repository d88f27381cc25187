/*
 * Collects mono voices on a stereo pair and two mono effect buses, all of one fixed length.
 * add_voice spreads each voice over them; finish runs the effects over their buses, adds the
 * results to the stereo pair and interleaves it. Since finish changes those buffers, it belongs
 * after the last voice and is called once: a second call would add the effects again.
 */
#include "synth/mixdown.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/echo.hpp"
#include "synth/reverb.hpp"

namespace synth {

Mixdown::Mixdown(std::size_t frames, int sample_rate)
    : sample_rate_(sample_rate),
      left_(frames, 0.0F),
      right_(frames, 0.0F),
      reverb_bus_(frames, 0.0F),
      echo_bus_(frames, 0.0F) {}

void Mixdown::use_echo(const EchoSettings& settings, std::size_t delay_frames) {
    echo_ = settings;
    echo_delay_frames_ = delay_frames;
}

void Mixdown::add_voice(std::span<const float> voice, std::size_t start_frame,
                        const VoiceRouting& routing) {
    // This also keeps the subtraction below from wrapping around, as both values are unsigned.
    if (start_frame >= left_.size()) {
        return;
    }
    const std::size_t count = std::min(voice.size(), left_.size() - start_frame);
    // Pan runs from 0 to a quarter turn. The centre gives both sides about 0.707, whose squares
    // add up to 1.
    const double angle = (std::clamp(routing.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const auto to_left = static_cast<float>(routing.gain * std::cos(angle));
    const auto to_right = static_cast<float>(routing.gain * std::sin(angle));
    // Sends follow the voice's gain but not its pan.
    const auto to_reverb = static_cast<float>(routing.gain * routing.reverb_send);
    const auto to_echo = static_cast<float>(routing.gain * routing.echo_send);
    // Lets finish skip an effect that no voice was sent to.
    reverb_fed_ = reverb_fed_ || to_reverb != 0.0F;
    echo_fed_ = echo_fed_ || to_echo != 0.0F;
    for (std::size_t i = 0; i < count; ++i) {
        const float sample = voice[i];
        const std::size_t frame = start_frame + i;
        left_[frame] += sample * to_left;
        right_[frame] += sample * to_right;
        reverb_bus_[frame] += sample * to_reverb;
        echo_bus_[frame] += sample * to_echo;
    }
}

Sound Mixdown::finish() {
    // The echo goes to the stereo pair and not to the reverb bus, so repeats get no reverb.
    if (echo_ && echo_fed_) {
        run_echo();
    }
    if (reverb_ && reverb_fed_) {
        run_reverb();
    }
    Sound sound{sample_rate_, 2, {}};
    sound.samples.resize(left_.size() * 2);
    for (std::size_t frame = 0; frame < left_.size(); ++frame) {
        sound.samples[frame * 2] = left_[frame];
        sound.samples[frame * 2 + 1] = right_[frame];
    }
    return sound;
}

void Mixdown::run_echo() {
    Echo echo(*echo_, echo_delay_frames_, sample_rate_);
    // The loop ends with the bus, so repeats due after the last frame are lost.
    for (std::size_t frame = 0; frame < left_.size(); ++frame) {
        float left = 0.0F;
        float right = 0.0F;
        echo.process(echo_bus_[frame], left, right);
        left_[frame] += left;
        right_[frame] += right;
    }
}

void Mixdown::run_reverb() {
    Reverb reverb(*reverb_, sample_rate_);
    for (std::size_t frame = 0; frame < left_.size(); ++frame) {
        float left = 0.0F;
        float right = 0.0F;
        reverb.process(reverb_bus_[frame], left, right);
        left_[frame] += left;
        right_[frame] += right;
    }
}

}  // namespace synth
