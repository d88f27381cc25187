#pragma once

#include <array>
#include <optional>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class Label;
}

namespace game {

class Placement;
class PlantCell;
class Wallet;

// What the coin and diamond readouts do beyond their numbers: a paid planting sends its
// price ("−5") rising from the coin readout as it fades, and a readout whose amount grew
// pulses once. Both run on battle time. The amounts are compared frame by frame, so a gain
// that emits nothing (a continued battle's wallet) is seen too; the first frame only looks.
class ReadoutCues : public engine::Element {
public:
    static constexpr const char* SPEND_NAME = "SpendFloat";
    static constexpr double SPEND_SECONDS = 0.9;
    static constexpr float SPEND_RISE = 56.0f;
    static constexpr float SPEND_FONT_SIZE = 56.0f;
    static constexpr engine::Rgba SPEND_COLOR{1.0f, 0.45f, 0.38f, 1.0f};
    static constexpr double PULSE_SECONDS = 0.32;
    // The largest growth of a pulsing readout, as a part of its size.
    static constexpr float PULSE_GROWTH = 0.22f;

    ReadoutCues(const Wallet& wallet, Placement& placement);

    // Finds CoinLabel and DiamondLabel among the map's direct children.
    void attach(engine::Element& map);

    // The readout's scale now; 1 at rest.
    float coin_scale() const { return readouts_[COIN].scale(); }
    float diamond_scale() const { return readouts_[DIAMOND].scale(); }

    void update(double dt) override;

private:
    static constexpr size_t COIN = 0;
    static constexpr size_t DIAMOND = 1;

    // One readout: its label, where it rests, the amount last seen and the pulse left.
    struct Readout {
        engine::Handle<engine::Label> label;
        engine::Vec2 rest;
        std::optional<int> last_amount;
        double pulse_left = 0.0;

        float scale() const;
        void watch(int amount);
        void advance(double dt);
    };

    void on_plant_placed(PlantCell& cell, int price);

    const Wallet& wallet_;
    engine::Handle<engine::Element> map_;
    std::array<Readout, 2> readouts_;
};

}  // namespace game
