#pragma once

#include "engine/core/handle.hpp"
#include "game/battle/readout_cues.hpp"
#include "game/battle/wave_banner.hpp"

namespace engine {
class Element;
}

namespace game {

class BattleWaves;
class Placement;
class Wallet;
struct LevelDef;

// The heads-up display's answers to what happens: the wave banner and the readouts' cues.
class HudCues {
public:
    HudCues(const Wallet& wallet, Placement& placement, BattleWaves& waves);

    // Before the first wave starts, so wave 1 gets its banner.
    void attach(engine::Element& map, const LevelDef& level);

    WaveBanner& banner() { return banner_; }
    // Null before attach.
    ReadoutCues* readouts() const { return readouts_.get(); }

private:
    const Wallet& wallet_;
    Placement& placement_;
    WaveBanner banner_;
    engine::Handle<ReadoutCues> readouts_;
};

}  // namespace game
