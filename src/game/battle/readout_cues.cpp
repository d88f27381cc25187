/*
 * Animates the coin and diamond readouts. Each frame update hands the wallet's amounts to the two
 * Readouts, where a rise starts the pulse timer, and advance then turns the time left into the
 * label's scale and position. A planting arrives by signal instead and creates a short-lived label
 * that a tween moves, fades and removes. attach must come first, since both cues do nothing
 * without their labels.
 */
#include "game/battle/readout_cues.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/tween.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/placement.hpp"
#include "game/battle/wallet.hpp"

namespace game {
namespace {

// The point of a readout that stays put while it pulses: where its text begins.
engine::Vec2 pulse_pivot(const engine::Label& label) {
    const engine::Vec2 size = label.size();
    switch (label.align_x()) {
        case engine::TextAlign::center:
            return {size.x * 0.5f, size.y * 0.5f};
        case engine::TextAlign::end:
            return {size.x, size.y * 0.5f};
        default:
            return {0.0f, size.y * 0.5f};
    }
}

}  // namespace

ReadoutCues::ReadoutCues(const Wallet& wallet, Placement& placement)
    : engine::Element("ReadoutCues"), wallet_(wallet) {
    placement.plant_placed.connect(sigc::mem_fun(*this, &ReadoutCues::on_plant_placed));
}

void ReadoutCues::attach(engine::Element& map) {
    map_ = &map;
    readouts_[COIN].label = map.find_as<engine::Label>("CoinLabel");
    readouts_[DIAMOND].label = map.find_as<engine::Label>("DiamondLabel");
    // The resting place is read once, before any pulse has moved the label; advance and
    // on_plant_placed both work from it.
    for (Readout& readout : readouts_) {
        if (engine::Label* label = readout.label.get())
            readout.rest = label->position();
    }
}

float ReadoutCues::Readout::scale() const {
    if (pulse_left <= 0.0)
        return 1.0f;
    // Half a sine wave takes the scale from 1 up and back to 1. With 0.16 of the 0.32 seconds
    // left, progress is 0.5 and the scale peaks at 1.22.
    const double progress = 1.0 - pulse_left / PULSE_SECONDS;
    return 1.0f + PULSE_GROWTH * static_cast<float>(std::sin(std::numbers::pi * progress));
}

void ReadoutCues::Readout::watch(int amount) {
    // The first amount has nothing to compare with and so starts no pulse. A falling amount is
    // only noted, and a gain during a pulse starts it over.
    if (last_amount && amount > *last_amount)
        pulse_left = PULSE_SECONDS;
    last_amount = amount;
}

void ReadoutCues::Readout::advance(double dt) {
    engine::Label* shown = label.get();
    if (!shown)
        return;
    pulse_left = std::max(0.0, pulse_left - dt);
    const float s = scale();
    shown->set_scale({s, s});
    // The shift makes up for the scaling so that the pivot stays put: a centred label 100 wide at
    // scale 1.22 moves 50 × -0.22 = -11 pixels across.
    shown->set_position(rest + pulse_pivot(*shown) * (1.0f - s));
}

void ReadoutCues::update(double dt) {
    readouts_[COIN].watch(wallet_.coins());
    readouts_[DIAMOND].watch(wallet_.diamonds());
    for (Readout& readout : readouts_)
        readout.advance(dt);
}

void ReadoutCues::on_plant_placed(PlantCell& /*cell*/, int price) {
    engine::Element* map = map_.get();
    engine::Label* coins = readouts_[COIN].label.get();
    if (!map || !coins)
        return;
    auto* spend = map->emplace_child<engine::Label>(SPEND_NAME, fmt::format("−{}", price));
    map->move_child(spend, coins->index_in_parent() + 1);
    spend->set_font_size(SPEND_FONT_SIZE);
    spend->set_color(SPEND_COLOR);
    spend->set_outline(5.0f, coins->style().outline_color);
    spend->set_align(engine::TextAlign::begin, engine::TextAlign::center);
    spend->set_size({0.0f, coins->size().y});

    // Beside the number, from below the readout up to its line.
    const engine::Vec2 beside =
        readouts_[COIN].rest + engine::Vec2{coins->minimum_size().x + 12.0f, 0.0f};
    // The path is built on the resting place, not the label's current one, so a pulse under way
    // does not displace it.
    const engine::Vec2 from = beside + engine::Vec2{0.0f, SPEND_RISE};
    spend->set_position(from);
    auto move = [spend](engine::Vec2 at) { spend->set_position(at); };
    auto fade = [spend](float opacity) { spend->set_opacity(opacity); };
    // The steps hold a plain pointer to the label, so the tween is tied to that same label. Move
    // and fade run together, and the removal follows once they are done.
    engine::Tween::on(*spend, engine::TimeBase::battle)
        ->property(move, from, beside, SPEND_SECONDS, engine::Easing::quad_out)
        .parallel()
        .property(fade, 1.0f, 0.0f, SPEND_SECONDS, engine::Easing::quad_in)
        .call([spend] { spend->remove_later(); });
}

}  // namespace game
