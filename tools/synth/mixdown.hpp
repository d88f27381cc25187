#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "synth/recipe.hpp"
#include "synth/sound.hpp"

namespace synth {

// Where a voice goes in the mix.
struct VoiceRouting {
    double gain = 1.0;
    double pan = 0.0;
    double reverb_send = 0.0;
    double echo_send = 0.0;
};

// The stereo bus: voices are added with constant-power panning and effect sends, and the
// shared reverb and echo run over the whole piece at the end, if anything was sent to them.
class Mixdown {
public:
    Mixdown(std::size_t frames, int sample_rate);

    void use_reverb(const ReverbSettings& settings) { reverb_ = settings; }
    void use_echo(const EchoSettings& settings, std::size_t delay_frames);

    // Samples past the end of the bus are dropped.
    void add_voice(std::span<const float> voice, std::size_t start_frame,
                   const VoiceRouting& routing);

    // Stereo, effects mixed in.
    Sound finish();

private:
    void run_reverb();
    void run_echo();

    int sample_rate_;
    std::vector<float> left_;
    std::vector<float> right_;
    std::vector<float> reverb_bus_;
    std::vector<float> echo_bus_;
    std::optional<ReverbSettings> reverb_;
    std::optional<EchoSettings> echo_;
    std::size_t echo_delay_frames_ = 1;
    bool reverb_fed_ = false;
    bool echo_fed_ = false;
};

}  // namespace synth
