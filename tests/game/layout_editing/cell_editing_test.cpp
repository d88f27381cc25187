/*
 * Drives the layout editor with mouse and touch drags and checks where plant cells and the weather
 * icon end up. A test opens a level, turns editing on with switch_editing, then presses and drags
 * at screen points worked out from global_rect. Where the press lands decides between moving and
 * resizing, and a short drag counts as a tap. Results are compared with a rectangle taken before
 * the drag, so that reading must come first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/panel.hpp"
#include "game/battle/placed_plant.hpp"
#include "layout_editing_fixture.hpp"

using engine::Rect;
using engine::Vec2;

namespace {

class CellEditingTest : public vk_test::LayoutEditingFixture {};

// One drag, with the press given from the cell's top left corner. The expected function turns the
// rectangle before the drag into the one after it, so the cases do not depend on where the level
// puts the cell.
struct DragCase {
    std::string what;
    Vec2 press_in_cell;
    Vec2 travel;
    // From the cell's 150 x 150 rectangle at (x, y) to what the drag leaves.
    Rect (*expected)(Rect before);
    bool tap;
};

// Presses at (140, 140) land on the grip in the bottom right corner; the others land on the body
// and move the cell. The travel (3, 4) is 5 pixels long, the longest that is tested as a tap.
const std::vector<DragCase> DRAGS = {
    {"a move by the whole travel",
     {10, 10},
     {70, 40},
     [](Rect r) {
         return Rect{r.position + Vec2{70, 40}, r.size};
     },
     false},
    {"a resize from the grip",
     {140, 140},
     {30, 20},
     [](Rect r) {
         return Rect{r.position, r.size + Vec2{30, 20}};
     },
     false},
    {"5 pixels of travel is still a tap", {40, 40}, {3, 4}, [](Rect r) { return r; }, true},
    {"6 pixels move the cell by all 6",
     {40, 40},
     {6, 0},
     [](Rect r) {
         // The pixels used up in telling a drag from a tap are not lost: the cell moves by 6, not
         // by 1.
         return Rect{r.position + Vec2{6, 0}, r.size};
     },
     false},
    {"a resize stops at the least size",
     {140, 140},
     {-120, -130},
     [](Rect r) {
         // The drag asks for 30 x 20, and each side is held at 60 while the top left corner stays.
         return Rect{r.position, {60, 60}};
     },
     false},
    {"a move stops flush with the right edge",
     {40, 40},
     {3000, 0},
     [](Rect r) {
         // A cell 150 wide stops at x = 2410, so that its right edge lies on 2560.
         return Rect{{2560 - r.size.x, r.position.y}, r.size};
     },
     false},
};

}  // namespace

TEST_F(CellEditingTest, InEditModeADragMovesOrResizesAndAShortOneIsATapForMouseAndTouch) {
    for (const bool touch : {false, true}) {
        for (const DragCase& c : DRAGS) {
            SCOPED_TRACE(c.what + (touch ? " (touch)" : " (mouse)"));
            // Opened afresh for each case, so that no drag starts from the place or size the last
            // one left.
            open(1, "none");
            switch_editing();
            game::PlantCell& cell1 = cell("Cell1");
            int taps = 0;
            cell1.cell_clicked.connect([&](game::PlantCell*, Vec2) { ++taps; });
            const Rect before = rect_of(cell1);

            drag(cell1.global_rect().position + c.press_in_cell, c.travel, touch);

            EXPECT_EQ(rect_of(cell1), c.expected(before));
            EXPECT_EQ(taps, c.tap ? 1 : 0);
            EXPECT_EQ(cell1.drag_mode(), game::CellDrag::Mode::NONE);
        }
    }
}

TEST_F(CellEditingTest, TheToggleSwitchesEveryCellAndTheIconAndSaysWhichWayItStands) {
    open(1);
    EXPECT_EQ(toggle().text(), "编辑布局:关");  // the layout's own caption

    switch_editing();
    EXPECT_EQ(toggle().text(), "编辑布局:开");
    EXPECT_TRUE(icon().editable());
    for (game::PlantCell* c : map->get_cells()) {
        EXPECT_TRUE(c->editable()) << c->name();
        EXPECT_TRUE(vk_test::found_at<engine::Panel>(*c, "ResizeHandle").visible()) << c->name();
    }

    switch_editing();
    EXPECT_EQ(toggle().text(), "编辑布局:关");
    EXPECT_FALSE(icon().editable());
    for (game::PlantCell* c : map->get_cells()) {
        EXPECT_FALSE(c->editable()) << c->name();
        EXPECT_FALSE(vk_test::found_at<engine::Panel>(*c, "ResizeHandle").visible()) << c->name();
    }
    // Out of edit mode a drag is a tap, and the cell stays.
    game::PlantCell& cell1 = cell("Cell1");
    const Rect before = rect_of(cell1);
    int taps = 0;
    cell1.cell_clicked.connect([&](game::PlantCell*, Vec2) { ++taps; });
    // The travel is far beyond the tap limit, so it is the edit mode being off that makes this a
    // tap.
    drag(cell1.global_rect().center(), {200, 100});
    EXPECT_EQ(rect_of(cell1), before);
    EXPECT_EQ(taps, 1);
}

TEST_F(CellEditingTest, APlantFollowsItsCellWhenTheCellIsMovedAndResized) {
    open(1, "none");
    game::PlantCell& cell1 = cell("Cell1");
    game::PlacedPlant* plant = map->_place_plant_for_restore(&cell1, "pepper");
    ASSERT_NE(plant, nullptr);
    frame();
    switch_editing();

    const Vec2 plant_before = plant->global_rect().position;
    drag(cell1.global_rect().position + Vec2{40, 40}, {100, 50});
    EXPECT_EQ(plant->global_rect().position, plant_before + Vec2(100, 50));
    // Read again after the move, because the next press needs the cell's new place on screen; it
    // also shows that a resize keeps the corner.
    const Rect cell_on_screen = cell1.global_rect();
    drag(cell_on_screen.position + Vec2{140, 140}, {50, 50});

    // Edges at 5 % and 95 % of the width, 5 % of the height and the bottom.
    EXPECT_FLOAT_EQ(plant->position().x, 0.05f * 200.0f);
    EXPECT_FLOAT_EQ(plant->size().x, 0.9f * 200.0f);
    EXPECT_FLOAT_EQ(plant->position().y + plant->size().y, 200.0f);
    EXPECT_EQ(cell1.global_rect().position, cell_on_screen.position);
}

TEST_F(CellEditingTest, TheWeatherIconMovesAndResizesAsASquareOnlyInEditMode) {
    open(1, "rain");
    const Rect at_start = rect_of(icon());
    const Vec2 corner = icon().global_rect().end() - Vec2{10, 10};

    drag(corner, {100, 0});  // not in edit mode: it lets the drag through
    EXPECT_EQ(rect_of(icon()), at_start);

    switch_editing();
    drag(icon().global_rect().center(), {200, 150}, true);
    EXPECT_EQ(icon().position(), at_start.position + Vec2(200, 150));

    // The pull is along x alone, yet both sides grow, and they stop at 320; the pull back stops at
    // 48.
    drag(icon().global_rect().end() - Vec2{10, 10}, {500, 0});
    EXPECT_EQ(icon().size(), (Vec2{320, 320}));
    drag(icon().global_rect().end() - Vec2{10, 10}, {-2000, 0});
    EXPECT_EQ(icon().size(), (Vec2{48, 48}));
}
