// The plant picker on its own: where it opens, how it fills its cards, how it closes.
#include "game/screens/plant_selector_wheel.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/picture.hpp"
#include "game/screens/plant_card.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"

using game::PlantCard;
using game::PlantSelectorWheel;

namespace {

// Builds the picker from its scene layout and notes its two signals in events, each entry
// recording whether the picker still counted as shown at that moment. Comparing the whole list
// therefore checks the number of signals, their order and the state they came in.
class PickerFixture : public ::testing::Test {
protected:
    vk_test::GameStage game;
    PlantSelectorWheel* picker = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        game.services().attach(game.stage());
        auto built = game.layouts().instantiate("scenes/plant_selector_wheel");
        // The cast is checked while built.element still owns the element. After release() only a
        // raw pointer holds it until the new unique_ptr goes to game.add, so nothing that can
        // return early belongs in between.
        auto* made = dynamic_cast<PlantSelectorWheel*>(built.element.get());
        ASSERT_NE(made, nullptr) << built.message;
        built.element.release();
        picker = game.add(std::unique_ptr<PlantSelectorWheel>(made));
        picker->closed.connect([this] {
            events.push_back(picker->is_shown() ? "closed while shown" : "closed while hidden");
        });
        picker->plant_selected.connect([this](const std::string& plant_id) {
            events.push_back("selected " + plant_id + (picker->is_shown() ? " shown" : " hidden"));
        });
    }

    // The picker's own defaults, as the battle's layout changes some of them.
    void use_defaults(engine::Vec2 screen) {
        picker->avatar_orbit_radius = 110.0f;
        picker->avatar_size = 96.0f;
        picker->disc_diameter = 240.0f;
        picker->edge_margin = 175.0f;
        picker->screen_size = screen;
    }

    void open_at(engine::Vec2 point) {
        picker->show_at(point);
        game.stage().frame(0.0);  // drawn, so its parts are under the pointer
    }
    // Sends button down and button up in separate frames of zero length, so a press adds nothing
    // to the time a test has set before it. The grace period cases depend on that.
    void press(engine::Vec2 at) {
        game.stage().push_input(
            engine::InputEvent::mouse_button(at, engine::InputEvent::left, true));
        game.stage().frame(0.0);
        game.stage().push_input(
            engine::InputEvent::mouse_button(at, engine::InputEvent::left, false));
        game.stage().frame(0.0);
    }
    std::vector<std::string> card_ids() const {
        std::vector<std::string> ids;
        for (size_t i = 0; i < PlantSelectorWheel::CARD_COUNT; ++i)
            ids.push_back(picker->card(i)->plant_id());
        return ids;
    }
};

// Lies 1240 units left of the openings at (1280, 720), and further still from the one at (1800,
// 900), so a press here meets the backdrop rather than the disc or a card.
const engine::Vec2 FAR_CORNER{40.0f, 1400.0f};

}  // namespace

TEST_F(PickerFixture, StartsHiddenWithTheLayoutsPlants) {
    EXPECT_FALSE(picker->is_shown());
    EXPECT_FALSE(picker->visible());
    EXPECT_EQ(picker->opened_at_msec(), 0u);
    EXPECT_EQ(card_ids(), (std::vector<std::string>{"pepper", "pumpkin", "onion", "corn"}));
    EXPECT_EQ(picker->card(2)->avatar_texture(), "assets/plants/body/onion.png");
}

// The centre is held between edge_margin and screen size minus edge_margin on each axis. On
// 800x600 with a margin of 175, x runs from 175 to 625 and y from 175 to 425, so a tap at (790,
// 10) gives (625, 175). On a screen narrower than two margins the limits cross, 300 - 175 = 125
// against 175, and the lower limit must win: both taps there end at x = 175.
TEST_F(PickerFixture, TheCentreStaysInsideTheScreen) {
    struct Case {
        engine::Vec2 screen, tap, centre;
    };
    const std::vector<Case> cases = {
        {{800, 600}, {20, 300}, {175, 300}},  {{800, 600}, {400, 590}, {400, 425}},
        {{800, 600}, {790, 10}, {625, 175}},  {{800, 600}, {400, 300}, {400, 300}},
        {{300, 600}, {290, 300}, {175, 300}}, {{300, 600}, {10, 300}, {175, 300}},
        {{800, 340}, {400, 10}, {400, 175}},  {{2560, 1440}, {2550, 1430}, {2385, 1265}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tap.x << "," << c.tap.y << " on " << c.screen.x);
        use_defaults(c.screen);
        picker->show_at(c.tap);
        EXPECT_EQ(picker->center(), c.centre);
    }
}

TEST_F(PickerFixture, TheDiscAndTheFourCardsSurroundTheCentreBelowToTop) {
    use_defaults({800, 600});
    picker->show_at({400, 300});
    game.advance(0.3);

    EXPECT_EQ(picker->position(), engine::Vec2{});
    EXPECT_EQ(picker->scale(), (engine::Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(picker->opacity(), 1.0f);
    const auto* disc = &vk_test::found_at<engine::Panel>(*picker, "Disc");
    // Half the diameter of 240 off the centre (400, 300) gives the corner (280, 180). The corner
    // radius of 120, half the side, turns the square panel into a circle.
    EXPECT_EQ(disc->position(), (engine::Vec2{280, 180}));
    EXPECT_EQ(disc->size(), (engine::Vec2{240, 240}));
    const engine::PanelLook look = disc->look();
    EXPECT_EQ(look.fill, (engine::Rgba{0.1f, 0.18f, 0.1f, 0.82f}));
    EXPECT_EQ(look.border_color, (engine::Rgba{1.0f, 0.85f, 0.25f, 0.95f}));
    EXPECT_FLOAT_EQ(look.border_width, 4.0f);
    EXPECT_FLOAT_EQ(look.corner_radius, 120.0f);

    // Cards run north, west, east, south. Each card's centre lies avatar_orbit_radius from the
    // picker's, and half of avatar_size comes off for its corner: north is centred on (400, 300 -
    // 110), and less 48 on both axes that is (352, 142).
    const std::vector<engine::Vec2> card_positions = {
        {352, 142}, {242, 252}, {462, 252}, {352, 362}};
    for (size_t i = 0; i < card_positions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picker->card(i)->position(), card_positions[i]);
        EXPECT_EQ(picker->card(i)->size(), (engine::Vec2{96, 96}));
    }
    std::vector<std::string> order;
    for (const auto& child : picker->children()) {
        if (child->name() != "Tween")
            order.push_back(child->name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Backdrop", "Disc", "NorthCard", "WestCard",
                                               "EastCard", "SouthCard"}));
}

TEST_F(PickerFixture, ACardPressClosesFirstAndThenReportsThePlant) {
    open_at({1280, 720});
    game.advance(0.3);
    const size_t clicks = game.audio().play_count("ui_click.mp3");

    press(picker->card(3)->global_rect().center());

    // A listener to closed still sees is_shown() as true, while a listener to plant_selected sees
    // false, so code that reacts to the choice finds the picker already closed.
    EXPECT_EQ(events, (std::vector<std::string>{"closed while shown", "selected corn hidden"}));
    EXPECT_EQ(game.audio().play_count("ui_click.mp3"), clicks + 1);
    // Still fading out: its parts take no more presses.
    press(picker->card(3)->global_rect().center());
    EXPECT_EQ(events.size(), 2u);
    game.advance(0.2);
    EXPECT_FALSE(picker->visible());
    EXPECT_EQ(picker->position(), engine::Vec2{});
}

TEST_F(PickerFixture, ACardWithoutAPlantStillReportsItsEmptyId) {
    picker->card(1)->set_plant_id("");
    open_at({1280, 720});
    game.advance(0.3);

    press(picker->card(1)->global_rect().center());

    EXPECT_EQ(events, (std::vector<std::string>{"closed while shown", "selected  hidden"}));
}

TEST_F(PickerFixture, BackdropPressesCloseOnlyAfterTheGracePeriod) {
    struct Case {
        double seconds_after_opening;
        bool closes;
    };
    // The first two cases sit half a millisecond either side of a 0.3 s limit; the third shows
    // that the backdrop still closes the picker long after it.
    for (const Case& c : {Case{0.2995, false}, Case{0.3005, true}, Case{2.0, true}}) {
        SCOPED_TRACE(c.seconds_after_opening);
        events.clear();
        open_at({1280, 720});
        game.stage().clock().advance(c.seconds_after_opening);

        press(FAR_CORNER);

        EXPECT_EQ(picker->is_shown(), !c.closes);
        EXPECT_EQ(events, c.closes ? std::vector<std::string>{"closed while shown"}
                                   : std::vector<std::string>{});
        // Needed after the case that leaves the picker open, so the next one starts from a closed
        // picker. The signal it causes is dropped by events.clear() at the top of the loop.
        picker->close();
    }
}

TEST_F(PickerFixture, APressOnTheDiscBetweenTheCardsKeepsItOpen) {
    open_at({1280, 720});
    // Well past the grace period, so the picker stays open because of where the press lands, not
    // because of the timer.
    game.advance(1.0);

    press({1280, 720});

    EXPECT_TRUE(picker->is_shown());
    EXPECT_TRUE(events.empty());
}

TEST_F(PickerFixture, OpeningAgainMovesItAndRestartsTheGracePeriod) {
    open_at({600, 600});
    game.advance(1.0);
    const uint64_t first = picker->opened_at_msec();

    open_at({1800, 900});
    // Only 0.1 s after the second opening but 1.1 s after the first: if the first opening's time
    // still counted, this press would close the picker.
    game.stage().clock().advance(0.1);
    press(FAR_CORNER);

    EXPECT_TRUE(picker->is_shown());
    EXPECT_EQ(picker->center(), (engine::Vec2{1800, 900}));
    EXPECT_GE(picker->opened_at_msec(), first + 1000);
    EXPECT_TRUE(events.empty()) << "moving an open picker is not a close";
}

TEST_F(PickerFixture, CloseEmitsOnlyForAShownPicker) {
    picker->close();
    EXPECT_TRUE(events.empty());

    open_at({1280, 720});
    picker->close();
    picker->close();

    EXPECT_EQ(events, std::vector<std::string>{"closed while shown"});
    EXPECT_FALSE(picker->is_shown());
}

TEST_F(PickerFixture, TheCancelActionClosesAnOpenPickerAndPassesAHiddenOne) {
    // Counts the cancel events that get past the picker. Hidden, it lets Escape through and the
    // count becomes 1; open, it consumes the key and closes, so the count stays at 1.
    int unhandled = 0;
    game.stage().input_unhandled.connect([&](const engine::InputEvent& e) {
        if (e.is_cancel())
            ++unhandled;
    });
    game.stage().push_input(engine::InputEvent::key_event("Escape", true));
    game.stage().frame(0.0);
    EXPECT_EQ(unhandled, 1);

    open_at({1280, 720});
    game.stage().push_input(engine::InputEvent::key_event("Escape", true));
    game.stage().frame(0.0);

    EXPECT_EQ(unhandled, 1);
    EXPECT_EQ(events, std::vector<std::string>{"closed while shown"});
}

// Slots map to cards by position. In the first case the empty second slot leaves pumpkin and the
// absent fourth leaves corn, so corn may appear twice. In the second, the unknown id leaves
// pumpkin and logs a warning, later slots still apply, and the fifth entry has no card to go to.
TEST_F(PickerFixture, TheLoadoutFillsTheCardsItNamesAndLeavesTheOthers) {
    struct Case {
        std::vector<std::string> loadout;
        std::vector<std::string> cards;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {{"pepper", "", "corn"}, {"pepper", "pumpkin", "corn", "corn"}, nullptr},
        {{"onion", "kale", "mushroom", "tomato", "cactus"},
         {"onion", "pumpkin", "mushroom", "tomato"},
         "PlantSelectorWheel: loadout slot 1 has unknown plant id 'kale'."},
        {{}, {"pepper", "pumpkin", "onion", "corn"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards[0] + "/" + c.cards[2]);
        game.services().run_state.selected_loadout = c.loadout;
        vk_test::LogCapture log;
        picker->show_at({1280, 720});
        EXPECT_EQ(card_ids(), c.cards);
        for (size_t i = 0; i < PlantSelectorWheel::CARD_COUNT; ++i) {
            EXPECT_EQ(picker->card(i)->avatar_texture(),
                      "assets/plants/body/" + c.cards[i] + ".png")
                << i;
            EXPECT_EQ(vk_test::found_at<engine::Picture>(*picker->card(i), "Avatar").picture(),
                      picker->card(i)->avatar_texture())
                << i;
        }
        if (c.warning) {
            EXPECT_TRUE(log.contains(spdlog::level::warn, c.warning));
        }
        // Back to the layout's plants for the next case.
        const std::vector<std::string> layout = {"pepper", "pumpkin", "onion", "corn"};
        // show_at leaves a card alone where the loadout names nothing, so without this reset the
        // next case would start from this one's plants.
        for (size_t i = 0; i < layout.size(); ++i) {
            picker->card(i)->set_plant_id(layout[i]);
            picker->card(i)->set_avatar("assets/plants/body/" + layout[i] + ".png");
        }
    }
}

TEST_F(PickerFixture, CardsKeepThePlantsOfAnEarlierOpening) {
    game.services().run_state.selected_loadout = {"cactus", "blueberry", "eggplant", "cucumber"};
    picker->show_at({1280, 720});
    game.services().run_state.selected_loadout = {"", "", "tomato", ""};
    picker->show_at({1280, 720});

    // The second loadout names slot 2 alone, so tomato replaces eggplant while the other three
    // keep the first loadout's plants, not the layout's.
    EXPECT_EQ(card_ids(), (std::vector<std::string>{"cactus", "blueberry", "tomato", "cucumber"}));
}
