/*
 * Checks the skill button's charge, the wedge that shows what is still missing, and its answer to
 * presses. Charge changes at once through add_charge and consume, while the displayed fraction
 * follows over later frames, so tests advance the stage before they read the wedge. A press on a
 * full button only raises skill_clicked; the charge goes when consume is called.
 */
#include "game/heroes/skill_button.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/render/canvas.hpp"
#include "support/game_stage.hpp"

using engine::InputEvent;
using engine::Vec2;
using game::SkillButton;

namespace {

class SkillButtonTest : public ::testing::Test {
protected:
    static constexpr Vec2 AT{64.0f, 1080.0f};

    SkillButtonTest() {
        auto made = std::make_unique<SkillButton>();
        made->set_position(AT);
        button = game.add(std::move(made));
        button->skill_clicked.connect([this] { ++clicks; });
        button->skill_consumed.connect([this] { ++consumed; });
    }

    // Press and release each get a frame of their own, at a point 90 px in from the button's top
    // left corner.
    void press(bool touch) {
        const Vec2 at = AT + Vec2{90.0f, 90.0f};
        game.stage().push_input(touch ? InputEvent::touch(at, 0, true)
                                      : InputEvent::mouse_button(at, InputEvent::left, true));
        game.advance(1.0 / 60.0);
        game.stage().push_input(touch ? InputEvent::touch(at, 0, false)
                                      : InputEvent::mouse_button(at, InputEvent::left, false));
        game.advance(1.0 / 60.0);
    }

    // The corners of the wedge the button drew in its last frame, in design coordinates.
    std::vector<Vec2> wedge_vertices() {
        std::vector<Vec2> points;
        const engine::Canvas& canvas = game.stage().canvas();
        for (const auto& command : canvas.commands()) {
            // Only untextured commands from the button count as the wedge, which leaves out
            // whatever it draws with a texture. An empty result therefore means that no wedge was
            // drawn.
            if (command.source != button || command.texture != engine::NO_TEXTURE)
                continue;
            for (uint32_t i = 0; i < command.vertex_count; ++i)
                points.push_back(canvas.vertices()[command.first_vertex + i].position);
        }
        return points;
    }

    vk_test::GameStage game;
    SkillButton* button = nullptr;
    int clicks = 0;
    int consumed = 0;
};

}  // namespace

TEST_F(SkillButtonTest, ChargesFillTheButtonOnceAndAFullButtonTakesNoMore) {
    EXPECT_EQ(button->size(), SkillButton::BUTTON_SIZE);
    EXPECT_FLOAT_EQ(button->display_fraction(), 1.0f);
    EXPECT_FALSE(button->add_charge(4));
    EXPECT_EQ(button->get_charge(), 4);
    EXPECT_FALSE(button->is_ready());
    // True comes only from the call that fills the button: the 4 before it and the charge after it
    // both return false.
    EXPECT_TRUE(button->add_charge(99));  // capped at the maximum
    EXPECT_EQ(button->get_charge(), SkillButton::CHARGE_MAX);
    EXPECT_TRUE(button->is_ready());
    EXPECT_FALSE(button->add_charge());
    EXPECT_EQ(button->get_charge(), SkillButton::CHARGE_MAX);
}

TEST_F(SkillButtonTest, TheWedgeFollowsTheMissingChargeOverAShortAnimation) {
    // The fraction shown is the missing share of a maximum of 10: three charges lead to 0.7, and
    // two more to 0.5.
    button->add_charge(3);
    game.advance(0.09);
    EXPECT_GT(button->display_fraction(), 0.7f);
    EXPECT_LT(button->display_fraction(), 1.0f);
    // A new charge mid-way carries on from where the wedge is.
    button->add_charge(2);
    game.advance(0.1);
    EXPECT_GT(button->display_fraction(), 0.5f);
    // The second charge has now had 0.2 s, enough to finish, while at 0.1 s it was still on its
    // way.
    game.advance(0.1);
    EXPECT_FLOAT_EQ(button->display_fraction(), 0.5f);

    button->consume();
    EXPECT_EQ(button->get_charge(), 0);
    EXPECT_FLOAT_EQ(button->display_fraction(), 1.0f);
    EXPECT_EQ(consumed, 1);
    game.advance(0.3);  // no animation left running to undo it
    EXPECT_FLOAT_EQ(button->display_fraction(), 1.0f);
}

TEST_F(SkillButtonTest, TheWedgeStaysInsideTheSquareAndIsGoneOnceFull) {
    const engine::Rect square = button->global_rect();
    for (const int charge : {0, 1, 4, 7, 9}) {
        SCOPED_TRACE(charge);
        // Charges add up, so each case starts from empty; without this 0, 1, 4 and 7 would reach
        // the cap by the fourth case and leave no wedge to measure.
        button->consume();
        button->add_charge(charge);
        // Longer than the animation, so the corners belong to the wedge at rest.
        game.advance(0.3);
        const auto points = wedge_vertices();
        ASSERT_FALSE(points.empty());
        for (const Vec2 p : points) {
            EXPECT_GE(p.x, square.left() - 1.5f);
            EXPECT_LE(p.x, square.right() + 1.5f);
            EXPECT_GE(p.y, square.top() - 1.5f);
            EXPECT_LE(p.y, square.bottom() + 1.5f);
        }
    }
    button->add_charge(SkillButton::CHARGE_MAX);
    game.advance(0.3);
    EXPECT_TRUE(wedge_vertices().empty());
}

TEST_F(SkillButtonTest, OnlyAPressOnAFullButtonAsksForTheSkill) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        clicks = 0;
        // The first pass leaves the button full, so the second must empty it before it can test a
        // button one charge short.
        button->consume();
        button->add_charge(SkillButton::CHARGE_MAX - 1);
        press(touch);
        EXPECT_EQ(clicks, 0);
        button->add_charge();
        press(touch);
        EXPECT_EQ(clicks, 1);
        // The button stays full until the battle releases the skill.
        EXPECT_TRUE(button->is_ready());
    }
}
