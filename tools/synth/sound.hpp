/*
 * Carries audio between synth stages; frame count and duration follow from the buffer, so resizing
 * `samples` is enough to trim a sound.
 */
#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// Rendered audio: interleaved samples in [-1, 1].
struct Sound {
    int sample_rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    // A frame holds one sample per channel: 88200 stereo samples make 44100 frames.
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / sample_rate; }
};

}  // namespace synth
