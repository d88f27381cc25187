#pragma once

#include <sigc++/signal.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/panel_look.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/battle/cell_drag.hpp"

namespace engine {
class Panel;
}

namespace game {

// A plantable patch of the battle map, a child of GridLayer, named Cell1..CellN in child
// order. A tap on it asks the battle for a plant; the plant picture stands inside it and
// follows it when it is moved or resized. Its look is its Panel child from the layout, which
// shows that look as a picture drawn ahead at the layouts' cell size: one picture costs the
// software renderer a fraction of a soft-edged rounded panel, and forty cells are on screen.
// Without the picture the panel draws the look itself.
//
// In edit mode a press drags the cell, or resizes it from its ResizeHandle child, and a press
// that never became a drag is still a tap.
class PlantCell : public engine::UiElement {
public:
    static constexpr float BORDER_WIDTH = 2.0f;
    static constexpr float CORNER_RADIUS = 12.0f;
    static constexpr engine::Rgba PLANTABLE_FILL{0.3f, 0.55f, 0.28f, 0.3f};
    static constexpr engine::Rgba PLANTABLE_BORDER{0.82f, 0.95f, 0.7f, 0.9f};
    static constexpr engine::Rgba BLOCKED_FILL{0.45f, 0.45f, 0.45f, 0.22f};
    static constexpr engine::Rgba BLOCKED_BORDER{0.6f, 0.6f, 0.6f, 0.5f};
    static constexpr const char* PLANTABLE_PICTURE = "assets/battle/cell_plantable.png";
    static constexpr const char* BLOCKED_PICTURE = "assets/battle/cell_blocked.png";
    // Texels at each edge of the pictures kept unstretched: the rounded corners.
    static constexpr float PICTURE_SLICE = 16.0f;
    static constexpr float DRAG_THRESHOLD = CellDrag::DRAG_THRESHOLD;
    static constexpr engine::Vec2 MIN_SIZE = CellDrag::MIN_SIZE;
    static constexpr engine::Rgba HANDLE_FILL{1.0f, 1.0f, 1.0f, 0.35f};
    static constexpr engine::Rgba HANDLE_BORDER{1.0f, 1.0f, 1.0f, 0.85f};
    static constexpr float HANDLE_BORDER_WIDTH = 2.0f;
    static constexpr float HANDLE_CORNER_RADIUS = 6.0f;

    PlantCell();

    // --- settings ---
    bool plantable() const { return plantable_; }
    void set_plantable(bool plantable);
    // Empty: every plant.
    const std::vector<std::string>& allowed_plants() const { return allowed_plants_; }
    void set_allowed_plants(std::vector<std::string> plant_ids) {
        allowed_plants_ = std::move(plant_ids);
    }
    // Edit mode: the cell is moved and resized instead of tapped.
    bool editable() const { return editable_; }
    void set_editable(bool editable);

    // False when not plantable; otherwise true for an empty list or an id on it.
    bool is_plant_allowed(std::string_view plant_id) const;

    static engine::PanelLook look_for(bool plantable);
    static engine::PanelLook handle_look();
    // The resize grip, in the cell's coordinates; empty without a ResizeHandle.
    engine::Rect handle_rect() const;
    CellDrag::Mode drag_mode() const { return drag_.mode(); }

    void entered() override;

    // (the cell, the centre of its rectangle on the map)
    sigc::signal<void(PlantCell*, engine::Vec2)> cell_clicked;

protected:
    void handle_pointer(engine::InputEvent& event) override;
    void size_changed() override { fit_parts(); }

private:
    void handle_edit_pointer(engine::InputEvent& event);
    bool owns_motion(const engine::InputEvent& event) const;
    engine::Vec2 parent_size() const;
    void refresh_look();
    void refresh_pointer_shape();
    void fit_parts();

    bool plantable_ = true;
    std::vector<std::string> allowed_plants_;
    bool editable_ = false;
    engine::Handle<engine::Panel> panel_;
    engine::Handle<engine::Panel> handle_;
    // The grip keeps its distance from the bottom-right corner as the cell is resized.
    engine::Vec2 handle_margin_;
    CellDrag drag_;
};

}  // namespace game
