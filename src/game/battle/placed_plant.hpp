#pragma once

#include <sigc++/signal.h>

#include <string>

#include "engine/core/handle.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/rgba.hpp"
#include "engine/ui/picture.hpp"

namespace game {

class PlantAttackBase;

class FigureMotion;

// A plant standing on a cell: its picture, a child of the cell, scaled to fit and centred,
// keeping its aspect. Awake, it lets the pointer through to its cell; asleep, it is tinted
// grey-blue and takes the tap that wakes it (outside edit mode). Beetle shells crack it and the
// third destroys it. While on the map it belongs to the map-wide set the plant-eating boss
// searches. Its picture breathes, pops in when planted and squashes when its attack strikes; that
// motion only scales the drawing about the plant's feet, never its rectangle.
class PlacedPlant : public engine::Picture {
public:
    static constexpr const char* GROUP = "placed_plants";
    // Where the picture sits inside its cell, as shares of the cell's size: 5 % in from the
    // left, right and top edges, down to the cell's bottom.
    static constexpr float SIDE_INSET = 0.05f;
    static constexpr float TOP_INSET = 0.05f;
    static constexpr int BEETLE_HITS_TO_DESTROY = 3;
    static constexpr engine::Rgba SLEEP_TINT{0.45f, 0.55f, 0.65f, 1.0f};

    PlacedPlant();

    const std::string& plant_id() const { return plant_id_; }
    void set_plant_id(std::string plant_id) { plant_id_ = std::move(plant_id); }
    const std::string& plant_texture() const { return picture(); }
    // Also the picture shown.
    void set_plant_texture(std::string picture) { set_picture(std::move(picture)); }

    // The plant's rectangle inside a cell of that size.
    static engine::Rect rect_in_cell(engine::Vec2 cell_size);
    // Follows the cell after it was moved or resized.
    void fit_to_cell(engine::Vec2 cell_size);

    // Joins the set, takes its place in the cell it was put on and pops in.
    void entered() override;
    void draw(engine::Canvas& canvas) const override;

    // The scale the picture is drawn at about its feet, (1, 1) at rest.
    engine::Vec2 picture_scale() const { return picture_scale_; }
    // A strike of the plant's attack.
    void squash();
    // The attack component hung on the plant; null before one is attached.
    PlantAttackBase* attack() const;

    // Asleep it wears the sleep tint and takes the presses on it; awake it lets the pointer
    // through.
    void set_sleeping(bool sleeping);
    bool is_sleeping() const { return sleeping_; }
    // One shell strike; nothing for a plant no longer on the map. The third removes it at
    // the end of the frame.
    void apply_beetle_hit();
    int get_beetle_hit_count() const { return beetle_hits_; }

    // A press on the plant while it sleeps woke it; the press goes no further.
    sigc::signal<void(PlacedPlant*)> sleep_clicked;
    sigc::signal<void(int hit_count)> beetle_hit_count_changed;
    // The third beetle strike; the battle empties the cell.
    sigc::signal<void(PlacedPlant*)> destroyed_by_beetle;

protected:
    void handle_pointer(engine::InputEvent& event) override;

private:
    std::string plant_id_;
    bool sleeping_ = false;
    int beetle_hits_ = 0;
    engine::Handle<FigureMotion> motion_;
    engine::Vec2 picture_scale_{1.0f, 1.0f};
};

}  // namespace game
