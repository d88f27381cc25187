// What the cells, the plant pictures and the cards look like and how they take the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/picture.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/screens/plant_card.hpp"
#include "support/game_stage.hpp"

using game::PlacedPlant;
using game::PlantCard;
using game::PlantCell;

namespace {

// Builds a layout, checks that its root is a T and puts it on the stage, which then owns it. The
// result is null after a reported failure, and the failure does not stop the calling test by
// itself.
template <class T>
T* instantiate(vk_test::GameStage& game, const char* layout) {
    auto built = game.layouts().instantiate(layout);
    auto* made = dynamic_cast<T*>(built.element.get());
    EXPECT_NE(made, nullptr) << built.message;
    if (!made)
        return nullptr;
    // Ownership is given up only once the cast has succeeded; before that, built still destroys
    // the element on return. The same object is then handed on as a T.
    built.element.release();
    return game.add(std::unique_ptr<T>(made));
}

// A full tap: press and release each get a frame of their own, and a step of 0.0 handles the input
// without letting time pass.
void press(vk_test::GameStage& game, engine::Vec2 at, bool touch = false) {
    game.stage().push_input(
        touch ? engine::InputEvent::touch(at, 0, true)
              : engine::InputEvent::mouse_button(at, engine::InputEvent::left, true));
    game.stage().frame(0.0);
    game.stage().push_input(
        touch ? engine::InputEvent::touch(at, 0, false)
              : engine::InputEvent::mouse_button(at, engine::InputEvent::left, false));
    game.stage().frame(0.0);
}

}  // namespace

TEST(PlantCellLook, PlantableAndBlockedCellsWearTheirPanelAndPointer) {
    vk_test::GameStage game;
    PlantCell* cell = instantiate<PlantCell>(game, "scenes/plant_cell");
    ASSERT_NE(cell, nullptr);
    const auto* panel = cell->find_as<engine::Panel>("Panel");
    ASSERT_NE(panel, nullptr);

    // The layout's cell starts out plantable, so its look is compared before anything is set.
    EXPECT_EQ(panel->look(), PlantCell::look_for(true));
    EXPECT_EQ(panel->look().fill, (engine::Rgba{0.3f, 0.55f, 0.28f, 0.3f}));
    EXPECT_EQ(panel->look().border_color, (engine::Rgba{0.82f, 0.95f, 0.7f, 0.9f}));
    EXPECT_FLOAT_EQ(panel->look().border_width, 2.0f);
    EXPECT_FLOAT_EQ(panel->look().corner_radius, 12.0f);
    EXPECT_EQ(panel->picture().path(), PlantCell::PLANTABLE_PICTURE);
    EXPECT_EQ(cell->pointer_shape(), engine::PointerShape::hand);

    // No frame runs between the setter and the checks, so look, picture and pointer must change at
    // once.
    cell->set_plantable(false);
    EXPECT_EQ(panel->look().fill, (engine::Rgba{0.45f, 0.45f, 0.45f, 0.22f}));
    EXPECT_EQ(panel->look().border_color, (engine::Rgba{0.6f, 0.6f, 0.6f, 0.5f}));
    EXPECT_EQ(panel->picture().path(), PlantCell::BLOCKED_PICTURE);
    EXPECT_EQ(cell->pointer_shape(), engine::PointerShape::arrow);

    // The cell is still blocked here, which shows that edit mode decides the pointer ahead of
    // plantability.
    cell->set_editable(true);
    EXPECT_EQ(cell->pointer_shape(), engine::PointerShape::move);
    // The panel follows the cell's new size immediately, not at the next frame.
    cell->set_size({210, 90});
    EXPECT_EQ(panel->size(), (engine::Vec2{210, 90}));
}

// The cell's pictures are its look at the layouts' size, so a cell of that size draws one
// picture; a missing picture leaves the panel drawing the look itself.
TEST(PlantCellLook, DrawsItsLookAsOnePictureAtItsOwnSize) {
    for (const bool plantable : {true, false}) {
        vk_test::GameStage game;
        PlantCell* cell = instantiate<PlantCell>(game, "scenes/plant_cell");
        ASSERT_NE(cell, nullptr);
        cell->set_plantable(plantable);
        auto* panel = cell->find_as<engine::Panel>("Panel");
        ASSERT_NE(panel, nullptr);
        // Refills the canvas's command list, which the lambda below then searches.
        game.stage().redraw();
        // Commands remember the element that issued them, so the panel's own drawing can be told
        // from that of its parent or siblings.
        const auto drawn_by = [&](const engine::Element* element) {
            std::vector<engine::DrawCommand> found;
            for (const auto& command : game.stage().canvas().commands()) {
                if (command.source == element)
                    found.push_back(command);
            }
            return found;
        };
        const auto pictures = drawn_by(panel);
        ASSERT_EQ(pictures.size(), 1u) << plantable;
        EXPECT_NE(pictures[0].texture, engine::NO_TEXTURE);
        // Equal sizes mean the picture fits the cell without scaling.
        EXPECT_EQ(game.resources().texture_size(pictures[0].texture), cell->size());

        panel->set_picture("assets/battle/nowhere.png");
        game.stage().redraw();
        const auto shapes = drawn_by(panel);
        // Without this check an empty list would pass the loop below without testing anything.
        ASSERT_FALSE(shapes.empty());
        for (const auto& command : shapes)
            EXPECT_EQ(command.texture, engine::NO_TEXTURE);
    }
}

TEST(PlantCellTaps, PressesOfAPlantableCellReportItsCentreOnTheMap) {
    // One pointer action on a cell in a given state, and whether cell_clicked must fire. The
    // button is not used for sending when touch is set.
    struct Case {
        const char* what;
        bool plantable, editable, touch;
        int button;
        bool reported;
    };
    const std::vector<Case> cases = {
        {"left press", true, false, false, engine::InputEvent::left, true},
        {"touch", true, false, true, 0, true},
        {"right press", true, false, false, engine::InputEvent::right, false},
        {"not plantable", false, false, false, engine::InputEvent::left, false},
        {"edit mode, released without a drag", true, true, false, engine::InputEvent::left, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vk_test::GameStage game;
        PlantCell* cell = instantiate<PlantCell>(game, "scenes/plant_cell");
        cell->set_position({300, 200});
        cell->set_plantable(c.plantable);
        cell->set_editable(c.editable);
        std::vector<engine::Vec2> centres;
        cell->cell_clicked.connect([&](PlantCell* from, engine::Vec2 at) {
            EXPECT_EQ(from, cell);
            centres.push_back(at);
        });
        // Records whether a mouse press got past the cell to the stage's unhandled input. Releases
        // and touches are not counted.
        bool reached_map = false;
        game.stage().input_unhandled.connect([&](const engine::InputEvent& e) {
            reached_map =
                reached_map || (e.kind == engine::InputEvent::Kind::mouse_button && e.pressed);
        });
        // One frame before any input, so the cell is in place when the pointer arrives.
        game.stage().frame(0.0);

        if (c.touch) {
            press(game, {320, 260}, true);
        } else {
            // Press, release and a motion are queued for the same frame. The motion comes after
            // the release, so it must not count as a drag and the edit mode case still reports its
            // tap.
            const engine::Vec2 at{320, 260};
            game.stage().push_input(engine::InputEvent::mouse_button(at, c.button, true));
            game.stage().push_input(engine::InputEvent::mouse_button(at, c.button, false));
            game.stage().push_input(engine::InputEvent::mouse_motion({330, 270}, {10, 10}));
            game.stage().frame(0.0);
        }

        // Comparing the count also catches a tap that is reported twice.
        EXPECT_EQ(centres.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            // The report carries the cell's centre, not the pressed point (320, 260): a 150 x 150
            // cell at (300, 200) has its centre at (375, 275).
            EXPECT_EQ(centres[0], (engine::Vec2{375, 275}));
        }
        // A left press is used up by the cell even when it is blocked and reports nothing. Only
        // the right press passes through to the map.
        EXPECT_EQ(reached_map, c.button == engine::InputEvent::right) << "left presses stop here";
    }
}

// With no list set, a cell takes any plant asked for here. A list admits only its own names, and a
// blocked cell refuses even a listed one.
TEST(PlantCellRules, AllowedPlantsNarrowWhatACellTakes) {
    PlantCell cell;
    EXPECT_TRUE(cell.is_plant_allowed("corn"));
    cell.set_allowed_plants({"pepper"});
    EXPECT_TRUE(cell.is_plant_allowed("pepper"));
    EXPECT_FALSE(cell.is_plant_allowed("corn"));
    cell.set_plantable(false);
    EXPECT_FALSE(cell.is_plant_allowed("pepper"));
}

TEST(PlacedPlantPlace, ThePictureSitsInsideItsCellAndFollowsIt) {
    vk_test::GameStage game;
    auto* cell = game.add(std::make_unique<PlantCell>());
    // The plant is inset by 5% at the left and top and takes 90% of the width and 95% of the
    // height: for 80 x 80 that is (4, 4) and 72 x 76. Its bottom edge therefore meets the cell's,
    // 4 + 76 = 80.
    cell->set_size({80, 80});
    auto* plant = cell->add_child(std::make_unique<PlacedPlant>());

    EXPECT_FLOAT_EQ(plant->position().x, 4.0f);
    EXPECT_FLOAT_EQ(plant->position().y, 4.0f);
    EXPECT_FLOAT_EQ(plant->size().x, 72.0f);
    EXPECT_FLOAT_EQ(plant->size().y, 76.0f);
    EXPECT_EQ(plant->fit(), engine::PictureFit::keep_aspect);
    EXPECT_EQ(plant->pointer_rule(), engine::PointerRule::ignore);
    EXPECT_TRUE(plant->is_in_group(PlacedPlant::GROUP));

    // Resizing after the plant was added must lay it out again: 200 x 100 gives a left inset of 10
    // and a size of 180 x 95.
    cell->set_size({200, 100});
    EXPECT_FLOAT_EQ(plant->position().x, 10.0f);
    EXPECT_FLOAT_EQ(plant->size().x, 180.0f);
    EXPECT_FLOAT_EQ(plant->size().y, 95.0f);

    plant->set_plant_texture("assets/plants/body/corn.png");
    EXPECT_EQ(plant->picture(), "assets/plants/body/corn.png");
}

TEST(PlantCardLook, TheStandardLookAndTheIconRing) {
    vk_test::GameStage game;
    PlantCard* card = instantiate<PlantCard>(game, "scenes/plant_card");
    // The corner radius checked below is half of this size, 48, which makes the ring a circle.
    card->set_size({96, 96});
    const auto* ring = card->find_as<engine::Panel>("Ring");
    const auto* avatar = card->find_as<engine::Picture>("Avatar");

    EXPECT_EQ(ring->look().fill, (engine::Rgba{0.09f, 0.14f, 0.09f, 0.82f}));
    EXPECT_EQ(ring->look().border_color, (engine::Rgba{1, 1, 1, 0.95f}));
    EXPECT_FLOAT_EQ(ring->look().border_width, 3.0f);
    EXPECT_FLOAT_EQ(ring->look().corner_radius, 48.0f);
    // In the standard look the avatar is inset from the card; the icon ring style below makes it
    // fill the card.
    EXPECT_GT(avatar->position().x, 0.0f);
    EXPECT_LT(avatar->size().x, 96.0f);
    EXPECT_EQ(card->pointer_rule(), engine::PointerRule::catch_input);
    EXPECT_EQ(card->pointer_shape(), engine::PointerShape::hand);

    card->apply_icon_ring_style();
    EXPECT_EQ(ring->look().fill, (engine::Rgba{1, 1, 1, 0}));
    EXPECT_EQ(ring->look().border_color, (engine::Rgba{1, 1, 1, 0.95f}));
    EXPECT_EQ(avatar->position(), engine::Vec2{});
    EXPECT_EQ(avatar->size(), (engine::Vec2{96, 96}));
    // The icon ring style has to survive a resize: the radius is worked out anew as 64 and the
    // avatar still fills the card.
    card->set_size({128, 128});
    EXPECT_FLOAT_EQ(ring->look().corner_radius, 64.0f) << "round at any size";
    EXPECT_EQ(avatar->size(), (engine::Vec2{128, 128}));
}

TEST(PlantCardLook, ThePriceTagShowsWhatPlantingCosts) {
    // An offer with the expected availability and price colour. A false first flag turns the price
    // to the short colour and makes the card unavailable; a false second flag makes it unavailable
    // but leaves the price colour alone.
    struct Case {
        PlantCard::Offer offer;
        bool available;
        engine::Rgba price_color;
    };
    const std::vector<Case> cases = {
        {{5, true, true}, true, PlantCard::PRICE_COLOR},
        {{3, false, true}, false, PlantCard::SHORT_PRICE_COLOR},
        {{5, true, false}, false, PlantCard::PRICE_COLOR},
    };
    vk_test::GameStage game;
    // One card serves all the cases, so each offer must fully replace the last: the third case
    // needs the normal price colour back after the second changed it.
    PlantCard* card = instantiate<PlantCard>(game, "scenes/plant_card");
    const auto* tag = card->find_as<engine::Panel>("PriceTag");
    const auto* label = card->find_as<engine::Label>("PriceTag/PriceLabel");
    const auto* avatar = card->find_as<engine::Picture>("Avatar");
    EXPECT_FALSE(tag->visible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer.price);
        card->show_offer(c.offer);
        EXPECT_TRUE(tag->visible());
        EXPECT_EQ(label->text(), std::to_string(c.offer.price));
        EXPECT_EQ(label->style().color, c.price_color);
        EXPECT_EQ(card->available(), c.available);
        EXPECT_EQ(avatar->tint(),
                  c.available ? engine::Rgba::white() : PlantCard::UNAVAILABLE_TINT);
    }
    card->hide_offer();
    EXPECT_FALSE(tag->visible());
    // The last offer left the card unavailable, so hiding it must clear that state along with the
    // tag.
    EXPECT_TRUE(card->available());
}
