// Every level's battle under a stream of random taps, drags, touches and keys for a simulated
// minute and a half, aimed mostly where a player aims (cells, the picker's cards, the HUD).
// Nothing may crash (the sanitizer build watches memory and undefined behaviour), and the
// battle's books stay straight: the purse never goes below zero, every plant stands in a cell
// that is on the map, no cell holds two, and the picker's pending cell is one of the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/core/layout_source.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/ui_element.hpp"
#include "game/battle/levels.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/screen_exit.hpp"

using engine::InputEvent;
using engine::Vec2;

namespace {

constexpr double RUN_SECONDS = 90.0;
constexpr int FRAMES_PER_EVENT = 4;
// Where the picker's four cards stand around the tapped cell (the layout's orbit).
constexpr float CARD_ORBIT = 150.0f;
const std::vector<const char*> HUD_BUTTONS{"EditToggle",  "SaveButton", "SettingsButton",
                                           "PauseButton", "ShopButton", "SpeedButton"};

class RandomPlayer {
public:
    RandomPlayer(uint32_t seed, game::BattleMap& map) : rng_(seed), map_(map) {}

    // One input event, or a pair for a tap.
    std::vector<InputEvent> next() {
        const int roll = uniform(0, 99);
        if (roll < 35)
            return tap(cell_centre());
        if (roll < 65)
            return tap(card_near(last_cell_));
        if (roll < 72)
            return tap(hud_button());
        if (roll < 82)
            return tap(anywhere());
        if (roll < 87)
            return {InputEvent::key_event("Escape", true), InputEvent::key_event("Escape", false)};
        if (roll < 94)
            return drag();
        return touch_tap(roll % 2 == 0 ? cell_centre() : anywhere());
    }

private:
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    float uniform(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(rng_);
    }

    Vec2 anywhere() { return {uniform(-20.0f, 2580.0f), uniform(-20.0f, 1460.0f)}; }

    Vec2 cell_centre() {
        const auto cells = map_.get_cells();
        if (cells.empty())
            return anywhere();
        const auto* cell =
            cells[static_cast<size_t>(uniform(0, static_cast<int>(cells.size()) - 1))];
        last_cell_ = cell->global_rect().center();
        return last_cell_;
    }

    Vec2 card_near(Vec2 centre) {
        static constexpr Vec2 DIRECTIONS[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        return centre + DIRECTIONS[uniform(0, 3)] * CARD_ORBIT +
               Vec2{uniform(-20.0f, 20.0f), uniform(-20.0f, 20.0f)};
    }

    Vec2 hud_button() {
        const char* name = HUD_BUTTONS[static_cast<size_t>(uniform(0, 5))];
        const auto* button = map_.find_as<engine::UiElement>(name);
        return button ? button->global_rect().center() : anywhere();
    }

    static std::vector<InputEvent> tap(Vec2 at) {
        return {InputEvent::mouse_button(at, InputEvent::left, true),
                InputEvent::mouse_button(at, InputEvent::left, false)};
    }

    static std::vector<InputEvent> touch_tap(Vec2 at) {
        return {InputEvent::touch(at, 0, true), InputEvent::touch(at, 0, false)};
    }

    std::vector<InputEvent> drag() {
        const Vec2 from = uniform(0, 1) == 0 ? cell_centre() : anywhere();
        const Vec2 step{uniform(-40.0f, 40.0f), uniform(-40.0f, 40.0f)};
        std::vector<InputEvent> events{InputEvent::mouse_button(from, InputEvent::left, true)};
        for (int i = 1; i <= 5; ++i)
            events.push_back(InputEvent::mouse_motion(from + step * static_cast<float>(i), step));
        events.push_back(InputEvent::mouse_button(from + step * 5.0f, InputEvent::left, false));
        return events;
    }

    std::mt19937 rng_;
    game::BattleMap& map_;
    Vec2 last_cell_{1280, 720};
};

void expect_books_straight(game::BattleMap& map, double at) {
    ASSERT_GE(map.get_coins(), 0) << "at " << at << " s";
    const auto cells = map.get_cells();
    auto& placement = map.placement();
    for (auto* cell : cells) {
        int plants = 0;
        for (const auto& child : cell->children())
            plants += dynamic_cast<const game::PlacedPlant*>(child.get()) != nullptr ? 1 : 0;
        EXPECT_LE(plants, 1) << cell->name() << " at " << at << " s";
        if (game::PlacedPlant* plant = placement.plant_on(cell)) {
            EXPECT_EQ(plant->parent(), cell) << cell->name() << " at " << at << " s";
        }
    }
    if (game::PlantCell* pending = placement.pending_cell()) {
        EXPECT_NE(std::find(cells.begin(), cells.end(), pending), cells.end()) << at << " s";
    }
}

// The menus refuse to open, so a tap on an exit leaves the run on its battle for the whole
// minute and a half.
class MenusStayShut : public engine::LayoutSource {
public:
    explicit MenusStayShut(engine::LayoutSource& real) : real_(real) {}

    Result instantiate(std::string_view layout_path) override {
        using game::ScreenExit;
        for (const std::string_view menu :
             {ScreenExit::START_SCREEN, ScreenExit::LEVEL_SELECT, ScreenExit::TALENT_SELECT}) {
            if (layout_path == menu)
                return {nullptr, engine::ScreenError::not_found, "shut for this run"};
        }
        return real_.instantiate(layout_path);
    }

private:
    engine::LayoutSource& real_;
};

struct RandomRun {
    int level;
    uint32_t seed;
};

class BattleUnderRandomInput : public vk_test::BattleFixture,
                               public ::testing::WithParamInterface<RandomRun> {};

TEST_P(BattleUnderRandomInput, KeepsItsBooksStraight) {
    const RandomRun& run = GetParam();
    game.services().random.reseed(run.seed);
    game.services().run_state.selected_loadout = {"pepper", "mushroom", "pumpkin", "corn"};
    MenusStayShut layouts(game.layouts());
    engine::Stage& stage = game.stage();
    stage.attach(&layouts, stage.resources(), stage.sounds(), stage.mixer(), stage.text_measurer());
    game::BattleMap* map = open(game::Levels::of(run.level).layout, run.level);
    ASSERT_NE(map, nullptr);
    // The taps must reach the picker, or the run proves little.
    int chosen = 0;
    map->plant_selected.connect([&chosen](const std::string&) { ++chosen; });
    RandomPlayer player(run.seed, *map);
    const int frames = static_cast<int>(RUN_SECONDS * 60.0);
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % FRAMES_PER_EVENT == 0) {
            for (const InputEvent& event : player.next())
                game.stage().push_input(event);
        }
        game.stage().frame(engine::Stage::STEP);
        // The battle may hand the stage another screen (victory, defeat, a menu).
        if (game.stage().current_screen() != map) {
            EXPECT_GT(chosen, 0);
            return;
        }
        if (frame % 60 == 0)
            expect_books_straight(*map, frame / 60.0);
    }
    expect_books_straight(*map, RUN_SECONDS);
    EXPECT_GT(chosen, 0);
}

// Every playable level, each with a seed of its own.
std::vector<RandomRun> every_level() {
    std::vector<RandomRun> runs;
    for (const game::LevelDef& level : game::Levels::TABLE)
        runs.push_back({level.number, 10u + static_cast<uint32_t>(level.number)});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Levels, BattleUnderRandomInput, ::testing::ValuesIn(every_level()),
                         [](const auto& test_case) {
                             return "level_" + std::to_string(test_case.param.level);
                         });

}  // namespace
