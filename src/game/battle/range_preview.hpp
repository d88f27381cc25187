#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/ui_element.hpp"

namespace game {

class BattleMap;
class PlacedPlant;
class PlantAttackBase;
class PlantCard;
class PlantCell;

// Draws the reach of a plant on the map. While the picker is open: the plant of the card
// under the mouse, or of the card a finger last slid onto, around the tapped cell. Otherwise:
// the plant standing on the cell under the mouse, or under a finger held still for a long
// press. A finger held still on a card shows the card's tooltip too.
//
// It lies over the whole map under the picker and lets every press through, so it hears the
// gestures that start outside an open picker (the one that opens it among them). Long presses
// run on the wall clock: pausing or speeding the battle does not change them.
class RangePreview : public engine::UiElement {
public:
    static constexpr const char* NAME = "RangePreview";
    static constexpr double LONG_PRESS_SECONDS = 0.5;
    // Finger travel that still counts as holding still, in design pixels.
    static constexpr float HOLD_TOLERANCE = 12.0f;
    static constexpr engine::Rgba FILL{1.0f, 0.97f, 0.78f, 0.24f};
    static constexpr engine::Rgba BORDER{1.0f, 0.95f, 0.65f, 0.95f};
    static constexpr float BORDER_WIDTH = 5.0f;
    // A dark line just outside the border, so the reach reads on light grass and sand too.
    static constexpr engine::Rgba SHADOW{0.1f, 0.18f, 0.05f, 0.45f};
    static constexpr float SHADOW_WIDTH = 3.0f;
    static constexpr float CORNER_RADIUS = 18.0f;

    // Lays one over the map's wheel layer, under the picker; null without a wheel layer.
    static RangePreview* add_to(BattleMap& map);

    explicit RangePreview(BattleMap& map);

    // The reach drawn now, in design coordinates; none when nothing is previewed.
    const std::optional<engine::Rect>& reach() const { return reach_; }
    // The plant whose reach is drawn; empty when none.
    const std::string& plant_id() const { return plant_id_; }

    void update(double dt) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    void handle_pointer(engine::InputEvent& event) override;

private:
    struct Touch {
        bool down = false;
        engine::Vec2 at;
        engine::Vec2 still_at;
        double still_since = 0.0;
    };

    void preview_in_picker();
    void preview_on_map();
    bool long_pressed() const;
    PlantCard* card_under_mouse() const;
    PlantCard* card_at(engine::Vec2 point) const;
    PlantCell* cell_under_mouse() const;
    PlantCell* cell_at(engine::Vec2 point) const;
    void show_standing_plant(PlantCell* cell);
    void show_card_plant(const PlantCard& card, PlantCell& cell);
    void show_card_info(const PlantCard* card);
    double now() const;

    BattleMap& map_;
    Touch touch_;
    engine::Handle<PlantCard> touched_card_;
    std::optional<engine::Rect> reach_;
    std::string plant_id_;
    // A component of the card's plant, never on the map: its reach settings are the ones a
    // planted one would have.
    std::unique_ptr<PlantAttackBase> card_attack_;
    std::string card_attack_id_;
    int card_attack_level_ = 0;
    bool holding_info_ = false;
};

}  // namespace game
