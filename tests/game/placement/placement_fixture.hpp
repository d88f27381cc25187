#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/screens/plant_selector_wheel.hpp"
#include "game/services/services.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"

namespace vk_test {

// A real battle map on the headless game stage, with music and click set up, and pointer
// input at design coordinates the way a player gives it.
class PlacementFixture : public ::testing::Test {
protected:
    GameStage game;
    game::BattleMap* map = nullptr;

    void SetUp() override {
        game.services().attach(game.stage());
        game.services().random.reseed(11);
    }

    // Opens the layout on `level` with that loadout; `before_set_up` sees the map first.
    template <class Tweak>
    game::BattleMap* open(std::string_view layout, int level, std::vector<std::string> loadout,
                          Tweak before_set_up) {
        auto& run = game.services().run_state;
        run.selected_level = level;
        run.selected_loadout = std::move(loadout);
        auto built = game.layouts().instantiate(layout);
        EXPECT_TRUE(built.element) << built.message;
        map = dynamic_cast<game::BattleMap*>(built.element.get());
        if (!map)
            return nullptr;
        before_set_up(*map);
        // Fog or a storm would change what the plants reach and when they attack.
        game::Weather::force(game.services().hand_over, game::Weather::NONE);
        game.stage().set_screen(std::move(built.element), std::string(layout));
        // One frame, so the cells are under the pointer.
        game.stage().frame(0.0);
        return map;
    }
    game::BattleMap* open(std::string_view layout = "scenes/battle_map", int level = 1,
                          std::vector<std::string> loadout = {"pepper", "corn", "onion",
                                                              "cactus"}) {
        return open(layout, level, std::move(loadout), [](game::BattleMap&) {});
    }

    game::PlantSelectorWheel* picker() const { return &found(map->placement().picker(), "picker"); }
    game::PlantCell* cell(std::string_view name) const { return map->_cells_by_name(name); }
    static engine::Vec2 center_of(const engine::UiElement& element) {
        return element.global_rect().center();
    }

    // A left click: press in one frame, release in the next.
    void click(engine::Vec2 at) {
        game.stage().push_input(
            engine::InputEvent::mouse_button(at, engine::InputEvent::left, true));
        game.stage().frame(engine::Stage::STEP);
        game.stage().push_input(
            engine::InputEvent::mouse_button(at, engine::InputEvent::left, false));
        game.stage().frame(engine::Stage::STEP);
    }
    // A press in one frame and its release in the next, by the left button or touch 0.
    void tap(engine::Vec2 at, bool touch) {
        if (!touch) {
            click(at);
            return;
        }
        game.stage().push_input(engine::InputEvent::touch(at, 0, true));
        game.stage().frame(engine::Stage::STEP);
        game.stage().push_input(engine::InputEvent::touch(at, 0, false));
        game.stage().frame(engine::Stage::STEP);
    }
    // Taps the cell and lets the picker finish opening.
    void tap_cell(std::string_view name) {
        click(center_of(*cell(name)));
        game.advance(0.3);
    }
    // Presses card 0..3 (north, west, east, south) of the open picker.
    void press_card(size_t index) { click(center_of(*picker()->card(index))); }
    // Taps the cell and picks the card of that plant; false when no card shows it.
    bool plant_through_picker(std::string_view cell_name, std::string_view plant_id) {
        tap_cell(cell_name);
        for (size_t i = 0; i < game::PlantSelectorWheel::CARD_COUNT; ++i) {
            if (picker()->card(i)->plant_id() == plant_id) {
                press_card(i);
                return true;
            }
        }
        return false;
    }

    // The plants standing in the cell (removals take effect at the end of a frame).
    static std::vector<game::PlacedPlant*> plants_in(const game::PlantCell& cell) {
        std::vector<game::PlacedPlant*> plants;
        for (const auto& child : cell.children()) {
            auto* plant = dynamic_cast<game::PlacedPlant*>(child.get());
            if (plant && !plant->is_removal_pending())
                plants.push_back(plant);
        }
        return plants;
    }
};

}  // namespace vk_test
