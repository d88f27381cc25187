/*
 * Measures a finished sound once, in the constructor, and keeps the figures for the getters.
 * Samples are interleaved: the level figures pool all channels, while the step helpers compare
 * each channel with itself.
 */
#include "synth/level_meter.hpp"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

double to_db(double linear) {
    // The lower limit keeps the logarithm finite, so silence reads as -200 dB.
    return 20.0 * std::log10(std::max(linear, 1e-10));
}

double rms_of(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    // An empty range gives 0 instead of a division by zero.
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
}

// Largest jump between two frames over all channels.
double frame_step(const Sound& sound, std::size_t from, std::size_t to) {
    double step = 0.0;
    const auto channels = static_cast<std::size_t>(sound.channels);
    for (std::size_t c = 0; c < channels; ++c) {
        step = std::max(step, static_cast<double>(std::abs(sound.samples[to * channels + c] -
                                                           sound.samples[from * channels + c])));
    }
    return step;
}

double seam(const Sound& sound) {
    constexpr std::size_t window = 512;
    const std::size_t frames = sound.frames();
    // The windows at the start and the end must not overlap, so a sound under 1024 frames reports
    // 0.
    if (frames < 2 * window) {
        return 0.0;
    }
    double steps = 0.0;
    for (std::size_t i = 0; i + 1 < window; ++i) {
        steps += frame_step(sound, i, i + 1) +
                 frame_step(sound, frames - window + i, frames - window + i + 1);
    }
    // A window of 512 frames holds 511 steps, so 1022 steps are averaged.
    const double mean_step = steps / (2.0 * (window - 1));
    return mean_step > 0.0 ? frame_step(sound, frames - 1, 0) / mean_step : 0.0;
}

}  // namespace

LevelMeter::LevelMeter(const Sound& sound) {
    double peak = 0.0;
    for (const float sample : sound.samples) {
        peak = std::max(peak, static_cast<double>(std::abs(sample)));
    }
    peak_db_ = to_db(peak);
    rms_db_ = to_db(rms_of(sound.samples, 0, sound.samples.size()));
    // Counts the samples of all channels, 96000 for stereo at 48000 Hz. The last block may be
    // shorter and is averaged over its own length.
    const auto second = static_cast<std::size_t>(sound.sample_rate * sound.channels);
    for (std::size_t begin = 0; begin < sound.samples.size(); begin += second) {
        per_second_.push_back(
            to_db(rms_of(sound.samples, begin, std::min(begin + second, sound.samples.size()))));
    }
    seam_ratio_ = seam(sound);
}

}  // namespace synth
