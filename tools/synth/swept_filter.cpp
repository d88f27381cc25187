/*
 * Filters one voice sample by sample, recomputing the cutoff from the envelope at intervals.
 * Frames must be passed in order from 0, because the first one sets up the filter.
 */
#include "synth/swept_filter.hpp"

#include <cmath>

namespace synth {
namespace {

// Swept filters get new coefficients this often; finer steps are inaudible.
constexpr std::size_t sweep_interval = 32;
constexpr double middle_c = 60.0;

}  // namespace

SweptFilter::SweptFilter(const FilterSettings& settings, const NoteEvent& note, double gate,
                         int sample_rate)
    : settings_(settings),
      envelope_(settings.envelope),
      base_hz_(settings.cutoff_hz *
               std::exp2(settings.key_tracking * (note.midi - middle_c) / 12.0)),
      sweep_hz_(settings.envelope_hz * note.velocity),
      gate_(gate),
      sample_rate_(sample_rate) {}

float SweptFilter::process(float input, std::size_t frame) {
    // Without a sweep the cutoff is constant, so the coefficients from frame 0 serve the whole
    // voice.
    if (frame % sweep_interval == 0 && (frame == 0 || sweep_hz_ != 0.0)) {
        const double time = static_cast<double>(frame) / sample_rate_;
        const double cutoff = base_hz_ + sweep_hz_ * envelope_.level(time, gate_);
        filter_.configure(settings_.kind, cutoff, settings_.q, sample_rate_);
    }
    return filter_.process(input);
}

}  // namespace synth
