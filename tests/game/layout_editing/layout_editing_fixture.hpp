#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/math/rect.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle_button.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/cell_layout_file.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/weather.hpp"
#include "game/services/services.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"

namespace engine {

// Readable failures: the rectangles and points the tests compare.
inline void PrintTo(const Vec2& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
    PrintTo(r.position, os);
    *os << " size ";
    PrintTo(r.size, os);
}

}  // namespace engine

namespace vk_test {

// A real battle map on the headless game stage whose user folder holds the layout files,
// with pointer input at design coordinates from the mouse or touch 0.
class LayoutEditingFixture : public ::testing::Test {
protected:
    GameStage game;
    game::BattleMap* map = nullptr;

    void SetUp() override { game.services().attach(game.stage()); }

    const std::filesystem::path& user_dir() { return game.services().user_dir; }
    std::filesystem::path layout_path(int level) {
        return game::CellLayoutFile::path_of(user_dir(), level);
    }
    void write_file(const std::filesystem::path& path, std::string_view text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // Opens level `level` on its own layout with the weather given (its icon shows unless
    // "none"), the previous battle replaced as a change of screen would.
    game::BattleMap* open(int level, std::string_view weather = "sunny") {
        game.services().run_state.selected_level = level;
        const std::string layout =
            level == 1 ? "scenes/battle_map" : "scenes/battle_map_" + std::to_string(level);
        auto built = game.layouts().instantiate(layout);
        EXPECT_TRUE(built.element) << built.message;
        map = dynamic_cast<game::BattleMap*>(built.element.get());
        if (!map)
            return nullptr;
        game::Weather::force(game.services().hand_over, weather);
        game.stage().set_screen(std::move(built.element), layout);
        // One frame, so the cells are under the pointer.
        game.stage().frame(0.0);
        return map;
    }

    game::PlantCell& cell(std::string_view name) const {
        return found(map->_cells_by_name(name), name);
    }
    static engine::Rect rect_of(const engine::UiElement& element) {
        return {element.position(), element.size()};
    }
    game::WeatherIcon& icon() const { return found(map->weather().icon(), "WeatherIcon"); }
    engine::ToggleButton& toggle() const {
        return found_at<engine::ToggleButton>(*map, "EditToggle");
    }
    engine::Button& save_button() const { return found_at<engine::Button>(*map, "SaveButton"); }

    void frame() { game.stage().frame(engine::Stage::STEP); }
    void click(engine::Vec2 at) {
        press(at, false);
        release(at, false);
    }
    void press(engine::Vec2 at, bool touch) {
        game.stage().push_input(
            touch ? engine::InputEvent::touch(at, 0, true)
                  : engine::InputEvent::mouse_button(at, engine::InputEvent::left, true));
        frame();
    }
    void move(engine::Vec2 at, engine::Vec2 by, bool touch) {
        game.stage().push_input(touch ? engine::InputEvent::touch_drag(at, by, 0)
                                      : engine::InputEvent::mouse_motion(at, by));
        frame();
    }
    void release(engine::Vec2 at, bool touch) {
        game.stage().push_input(
            touch ? engine::InputEvent::touch(at, 0, false)
                  : engine::InputEvent::mouse_button(at, engine::InputEvent::left, false));
        frame();
    }
    // Press, travel in a few steps, release: the way a hand drags.
    void drag(engine::Vec2 from, engine::Vec2 by, bool touch = false) {
        constexpr int STEPS = 4;
        press(from, touch);
        engine::Vec2 at = from;
        for (int i = 1; i <= STEPS; ++i) {
            const engine::Vec2 next = from + by * (static_cast<float>(i) / STEPS);
            move(next, next - at, touch);
            at = next;
        }
        release(at, touch);
    }
    void switch_editing() { click(toggle().global_rect().center()); }
};

}  // namespace vk_test
