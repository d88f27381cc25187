/*
 * Places coins or diamonds through one shared template, which turns the global drop point into the
 * layer's own coordinates once and then shifts each picture sideways by its offset in the row.
 */
#include "game/battle/drop_row.hpp"

#include <memory>

#include "engine/core/element.hpp"
#include "game/battle/coin.hpp"
#include "game/battle/diamond.hpp"

namespace game {

namespace {

// Each picture is placed before it joins the layer, so it hops from its own spot.
template <class Picture>
void place_row(engine::Element& coin_layer, engine::Vec2 at_global, int count, float stride) {
    const engine::Vec2 centre = coin_layer.to_local(at_global);
    // A count of zero or less adds nothing.
    for (int i = 0; i < count; ++i) {
        auto picture = std::make_unique<Picture>();
        picture->set_position(centre + engine::Vec2{DropRow::offset(i, count, stride), 0.0f});
        coin_layer.add_child(std::move(picture));
    }
}

}  // namespace

void DropRow::place_coins(engine::Element& coin_layer, engine::Vec2 at_global, int count,
                          float stride) {
    place_row<Coin>(coin_layer, at_global, count, stride);
}

void DropRow::place_diamonds(engine::Element& coin_layer, engine::Vec2 at_global, int count,
                             float stride) {
    place_row<Diamond>(coin_layer, at_global, count, stride);
}

float DropRow::offset(int index, int count, float stride) {
    // Halving in float keeps even rows centred: four pictures at stride 10 land at -15, -5, 5 and
    // 15.
    return (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * stride;
}

}  // namespace game
