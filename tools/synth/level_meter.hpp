#pragma once

#include <vector>

#include "synth/sound.hpp"

namespace synth {

// Loudness figures for checking a render by eye: levels in dB relative to full scale.
class LevelMeter {
public:
    explicit LevelMeter(const Sound& sound);

    double peak_db() const { return peak_db_; }
    double rms_db() const { return rms_db_; }
    const std::vector<double>& rms_db_per_second() const { return per_second_; }

    // Jump across the loop point against the mean step between neighbouring samples
    // near it; around 1 for a seamless loop.
    double seam_ratio() const { return seam_ratio_; }

private:
    double peak_db_ = -200.0;
    double rms_db_ = -200.0;
    double seam_ratio_ = 0.0;
    std::vector<double> per_second_;
};

}  // namespace synth
