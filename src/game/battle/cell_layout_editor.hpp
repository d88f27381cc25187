#pragma once

#include <sigc++/trackable.h>

#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class Button;
class Element;
class Timer;
class ToggleButton;
}  // namespace engine

namespace game {

class Placement;
class Services;
class Weather;

// Laying out a level's cells by hand on the running battle: EditToggle switches every cell
// and the weather icon into edit mode together, SaveButton writes their rectangles to the
// level's layout file, and every battle of that level starts from that file.
class CellLayoutEditor : public sigc::trackable {
public:
    static constexpr std::string_view EDIT_ON_TEXT = "编辑布局:开";
    static constexpr std::string_view EDIT_OFF_TEXT = "编辑布局:关";
    static constexpr std::string_view SAVED_TEXT = "已保存";
    static constexpr std::string_view SAVE_TEXT = "保存布局";
    // How long the save button says it saved.
    static constexpr double SAVED_SECONDS = 1.0;

    CellLayoutEditor(const Placement& placement, const Weather& weather);

    // Start-up: puts the cells and the weather icon where the level's file says, then wires
    // the map's EditToggle and SaveButton. Without services (a bare tree) nothing is read.
    void set_up(engine::Element& map, Services* services, int level);

    // Writes the level's layout file; false when that failed (logged).
    bool save_layout();
    void set_editing(bool on);
    bool editing() const { return editing_; }

private:
    void on_save_pressed();
    void show_save_caption();
    void wire_toggle(engine::Element& map);
    void wire_save_button(engine::Element& map);

    const Placement& placement_;
    const Weather& weather_;
    Services* services_ = nullptr;
    int level_ = 1;
    bool editing_ = false;
    engine::Handle<engine::ToggleButton> toggle_;
    engine::Handle<engine::Button> save_button_;
    engine::Handle<engine::Timer> caption_timer_;
};

}  // namespace game
