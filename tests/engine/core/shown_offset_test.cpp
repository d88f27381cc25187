/*
 * Tests that an element's shown offset shifts the drawing and the pointer hits of what lies below
 * it, while global positions stay put. The fixture hangs a Square under a World element in a
 * simulated stage. drawn_left() reads the drawing from the canvas vertices, and clicks are read
 * back from the presses the square logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/pointer_target.hpp"
#include "engine/render/canvas.hpp"

using namespace engine;

namespace {

// A 100 x 100 square that draws itself and logs the presses it gets, at local x.
class Square : public Element, public PointerTarget {
public:
    explicit Square(std::vector<int>& presses) : Element("Square"), presses_(presses) {}

    PointerTarget* pointer_target() override { return this; }
    PointerRule pointer_rule() const override { return PointerRule::catch_input; }
    bool hit_test(Vec2 local) const override { return Rect{0, 0, 100, 100}.contains(local); }
    void pointer_input(InputEvent& event) override {
        if (event.pressed)
            presses_.push_back(static_cast<int>(event.position.x));
    }
    const std::string& tooltip() const override { return no_tooltip_; }
    void draw(Canvas& canvas) const override { canvas.fill_rect({0, 0, 100, 100}, Rgba::white()); }

private:
    std::vector<int>& presses_;
    // Storage for the reference that tooltip() returns.
    std::string no_tooltip_;
};

struct ShownOffsetTest : ::testing::Test {
    Stage stage{Clock::Mode::simulated};
    Element* world = nullptr;
    Square* square = nullptr;
    std::vector<int> presses;

    void SetUp() override {
        auto screen = std::make_unique<Element>("Screen");
        world = screen->emplace_child<Element>("World");
        // World at 50 and the square at 10 put the square's left edge at x = 60 on the stage.
        world->set_position({50, 0});
        square = world->emplace_child<Square>(presses);
        square->set_position({10, 0});
        stage.set_screen(std::move(screen));
    }
    void click(Vec2 at) {
        stage.push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        stage.push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        stage.frame(Stage::STEP);
    }
    // The left edge of the square as drawn now (its soft edge included).
    float drawn_left() {
        stage.redraw();
        // Starts beyond any real vertex, so the first one replaces it; with nothing drawn it would
        // be returned as it is.
        float left = 1e9f;
        for (const Vertex& v : stage.canvas().vertices())
            left = std::min(left, v.position.x);
        return left;
    }
};

// A shake moves what is seen and pressed, never the place the rules read.
TEST_F(ShownOffsetTest, TheOffsetMovesTheDrawingAndThePressesOfEverythingBelowButNotItsPlace) {
    // Later edges are compared with this one and not with 60, so the width of the soft edge
    // cancels out.
    const float resting = drawn_left();

    world->set_shown_offset({30, 5});
    // Pointer targets follow the last drawing, so a frame must pass before the clicks can meet the
    // shifted square.
    stage.frame(Stage::STEP);
    EXPECT_FLOAT_EQ(drawn_left(), resting + 30.0f);
    EXPECT_EQ(square->global_position(), (Vec2{60, 0}));
    click({70, 50});  // where the square was: nothing there now
    // The square is shown from 60 + 30 = 90 to 190, so 180 is local x 90, while the click at 70
    // falls to its left.
    click({180, 50});
    EXPECT_EQ(presses, (std::vector<int>{90}));

    world->set_shown_offset({});
    stage.frame(Stage::STEP);
    EXPECT_FLOAT_EQ(drawn_left(), resting);
    click({70, 50});
    // With the offset cleared, the same click at 70 hits again, at local x 70 - 60 = 10.
    EXPECT_EQ(presses, (std::vector<int>{90, 10}));
}

}  // namespace
