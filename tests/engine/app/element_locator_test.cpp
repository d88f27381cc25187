#include "engine/app/element_locator.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/stage.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {
namespace {

UiElement* box(Element& parent, std::string name, Vec2 position, Vec2 size) {
    auto* added = parent.emplace_child<UiElement>(std::move(name));
    added->set_position(position);
    added->set_size(size);
    return added;
}

// A screen with an exit button in a scaled panel and a hidden one before it, under an
// overlay that has an exit button of its own, under a second, topmost overlay without one.
class ElementLocatorTest : public ::testing::Test {
protected:
    Stage stage{Clock::Mode::simulated};
    UiElement* hidden_exit = nullptr;
    UiElement* hidden_panel = nullptr;

    void SetUp() override {
        stage.set_screen(std::make_unique<Element>("Screen"));
        Element& screen = *stage.current_screen();
        hidden_exit = box(screen, "ExitButton", {0, 0}, {10, 10});
        hidden_exit->set_visible(false);
        hidden_panel = box(screen, "Panel", {0, 0}, {50, 50});
        hidden_panel->set_visible(false);
        box(*hidden_panel, "Cell", {0, 0}, {10, 10});
        Element* centre = screen.emplace_child<Element>("Center");
        centre->set_position({1000, 500});
        UiElement* panel = box(*centre, "Panel", {100, 100}, {400, 300});
        panel->set_scale({2, 2});
        box(*panel, "ExitButton", {10, 20}, {100, 50});
        box(*panel, "Cell", {200, 0}, {20, 20});
        box(screen, "Cell", {0, 1000}, {20, 20});
        screen.emplace_child<Element>("Marker")->set_position({33, 44});

        auto dialog = std::make_unique<Element>("Dialog");
        box(*dialog, "ExitButton", {2000, 1000}, {200, 100});
        stage.add_overlay(std::move(dialog));
        auto notice = std::make_unique<Element>("Notice");
        box(*notice, "Banner", {0, 0}, {2560, 100});
        stage.add_overlay(std::move(notice));
    }
};

TEST_F(ElementLocatorTest, AimsAtTheFirstVisibleElementOfThatPathAsAPlayerSeesIt) {
    struct Case {
        const char* path;
        std::optional<Vec2> centre;
    };
    const Case cases[] = {
        // The overlay's button is above the screen's.
        {"ExitButton", Vec2{2100, 1050}},
        {"Dialog/ExitButton", Vec2{2100, 1050}},
        // A path picks the screen's, inside the panel scaled 2: (1000 + 100 + 2 * (10 + 50), ...).
        {"Panel/ExitButton", Vec2{1220, 690}},
        {"Center/Panel/ExitButton", Vec2{1220, 690}},
        {"Screen/Center/Panel/ExitButton", Vec2{1220, 690}},
        // The hidden panel's cell is skipped for the shown panel's.
        {"Cell", Vec2{1520, 620}},
        {"Panel/Cell", Vec2{1520, 620}},
        {"Screen/Cell", Vec2{10, 1010}},
        // An element without a size is aimed at where it stands.
        {"Marker", Vec2{33, 44}},
        {"Banner", Vec2{1280, 50}},
        {"Center/ExitButton", std::nullopt},
        {"Missing", std::nullopt},
        {"Panel/Missing", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElementLocator::centre_of(stage, c.path), c.centre) << c.path;
    }
}

TEST_F(ElementLocatorTest, AnElementShownAgainOrOnItsWayOutIsFoundOrNotAsItIsNow) {
    hidden_panel->set_visible(true);
    EXPECT_EQ(ElementLocator::centre_of(stage, "Cell"), Vec2(5, 5));
    stage.overlays().front()->remove_later();
    EXPECT_EQ(ElementLocator::centre_of(stage, "ExitButton"), Vec2(1220, 690));
    hidden_exit->set_visible(true);
    EXPECT_EQ(ElementLocator::centre_of(stage, "ExitButton"), Vec2(5, 5));
}

}  // namespace
}  // namespace engine
