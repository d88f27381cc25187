/*
 * Checks the colours and textures that elements end up drawing. Tests set a look, a state or a
 * picture, let the stage draw, and inspect the resulting commands instead of the element's
 * settings. This covers values that combine on the way down the tree, the face chosen for a
 * button's state, and the fallback when a state has no picture of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/picture_button.hpp"
#include "ui_stage.hpp"

namespace engine {
namespace {

constexpr Rect kRect{100, 100, 300, 100};
constexpr Vec2 kInside{250, 150};

class LookTest : public UiStage {
protected:
    // True when at least one of the element's commands has the colour, so a test need not know the
    // order in which the parts are drawn.
    bool drew_colour(const Element* element, Rgba colour) const {
        const auto commands = commands_of(element);
        return std::any_of(commands.begin(), commands.end(),
                           [&](const DrawCommand& c) { return near(c.color, colour); });
    }
    static bool near(Rgba a, Rgba b) {
        // Colours reach the commands through float multiplications, so exact comparison would be
        // too strict.
        constexpr float kTolerance = 1e-4f;
        return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance &&
               std::abs(a.b - b.b) < kTolerance && std::abs(a.a - b.a) < kTolerance;
    }
};

TEST_F(LookTest, OpacityAndTintMultiplyDownTheTree) {
    auto* holder = add_at<UiElement>({0, 0, 800, 800});
    holder->set_opacity(0.5f);
    holder->set_tint({1.0f, 0.5f, 0.5f, 1.0f});
    auto* panel = holder->emplace_child<Panel>("Panel");
    panel->set_size({200, 200});
    PanelLook look;
    look.fill = {0.8f, 0.8f, 0.8f, 1.0f};
    look.border_width = 0.0f;
    panel->set_look(look);
    auto* label = panel->emplace_child<Label>("Caption", "提示");
    label->set_opacity(0.5f);
    frame();
    // The holder's tint and opacity apply to the fill: 0.8 x 1, 0.8 x 0.5, 0.8 x 0.5, and alpha 1
    // x 0.5.
    EXPECT_TRUE(drew_colour(panel, {0.8f, 0.4f, 0.4f, 0.5f}));
    const auto text = commands_of(label);
    ASSERT_EQ(text.size(), 1u);
    // Opacity multiplies once more at the label, 0.5 x 0.5 = 0.25. The tint comes from the holder,
    // two levels up.
    EXPECT_TRUE(near(text[0].color, {1.0f, 0.5f, 0.5f, 0.25f}));
}

TEST_F(LookTest, DrawnButtonShowsTheLookOfItsState) {
    auto* button = add_at<Button>(kRect);
    frame();
    EXPECT_TRUE(drew_colour(button, Rgba::hex(0x5fb548)));
    EXPECT_TRUE(drew_colour(button, Rgba::hex(0x3b2a1a)));
    press(kInside);
    EXPECT_TRUE(drew_colour(button, Rgba::hex(0x3f8f31)));
    release(kInside);
    button->set_disabled(true);
    frame();
    EXPECT_TRUE(drew_colour(button, button->faces().look(ButtonState::disabled).fill));
    // The normal fill has to be gone, which rules out the disabled look being drawn over it.
    EXPECT_FALSE(drew_colour(button, Rgba::hex(0x5fb548)));
}

TEST_F(LookTest, PictureFacesFallBackToTheNormalPicture) {
    const TextureId normal = renderer.add("button_green.png", {360, 110});
    const TextureId held = renderer.add("button_green_pressed.png", {360, 110});
    auto* button = add_at<Button>(kRect);
    button->faces().picture(ButtonState::normal).set_path("assets/ui/button_green.png");
    button->faces().picture(ButtonState::pressed).set_path("assets/ui/button_green_pressed.png");
    // The picture is the button's first command; at() makes the test fail with an exception if
    // nothing was drawn.
    auto texture_drawn = [&] { return commands_of(button).at(0).texture; };
    frame();
    EXPECT_EQ(texture_drawn(), normal);
    move(kInside);
    EXPECT_EQ(texture_drawn(), normal);  // no hover picture
    press(kInside);
    EXPECT_EQ(texture_drawn(), held);
    release(kInside);
    button->set_disabled(true);
    frame();
    // Without a disabled picture the normal one is used, and only its darker colour tells the two
    // states apart.
    EXPECT_EQ(texture_drawn(), normal);
    EXPECT_LT(commands_of(button).at(0).color.r, 1.0f);  // dimmed
}

TEST_F(LookTest, PictureButtonKeepsThePicturesAspect) {
    const TextureId gear = renderer.add("icon_settings.png", {128, 128});
    auto* button = add_at<PictureButton>({0, 0, 300, 100});
    button->set_picture(ButtonState::normal, "assets/ui/icon_settings.png");
    frame();
    const auto commands = commands_of(button);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].texture, gear);
    // The square picture is limited by the height of 100, so it is drawn 100 x 100 and centred at
    // (300 - 100) / 2 = 100.
    EXPECT_EQ(bounds_of(commands[0]), (Rect{100, 0, 100, 100}));
}

TEST_F(LookTest, DisabledCaptionIsFaded) {
    auto* button = add_at<Button>(kRect);
    button->set_text("继续游戏");
    button->set_disabled(true);
    frame();
    const auto& runs = stage.canvas().text_runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_LT(runs[0].style.color.a, 1.0f);
}

}  // namespace
}  // namespace engine
