#pragma once

namespace synth {

// Times in seconds; sustain is a level from 0 to 1.
struct EnvelopeShape {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
};

// ADSR level of a note over time. The attack rises linearly from 0 to 1, decay and release
// fall along an exponential-like curve that reaches its target exactly, so a note ends in
// true silence. A note let go during its attack or decay releases from where it stands.
class Envelope {
public:
    explicit Envelope(EnvelopeShape shape);

    // Level at `time` after the note starts, for a note held `gate` seconds.
    double level(double time, double gate) const;

    // When the note has faded out completely.
    double end_time(double gate) const { return gate + shape_.release; }

    const EnvelopeShape& shape() const { return shape_; }

private:
    double held_level(double time) const;

    EnvelopeShape shape_;
};

}  // namespace synth
