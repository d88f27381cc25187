#include "game/battle/range_preview.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/tooltip_presenter.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/plants/plant_info.hpp"
#include "game/plants/plant_roster.hpp"
#include "placement_fixture.hpp"
#include "support/found.hpp"

namespace vk_test {
namespace {

using engine::InputEvent;
using engine::Rect;
using engine::Vec2;
using game::PlantAttackBase;
using game::PlantSelectorWheel;

class RangePreviewTest : public PlacementFixture {
protected:
    game::RangePreview& preview() const {
        return found(map->find_as<game::RangePreview>("WheelLayer/RangePreview"), "preview");
    }
    void hover(Vec2 at) {
        game.stage().push_input(InputEvent::mouse_motion(at, {}));
        game.stage().frame(engine::Stage::STEP);
    }
    void touch(Vec2 at, bool down) {
        game.stage().push_input(InputEvent::touch(at, 0, down));
        game.stage().frame(engine::Stage::STEP);
    }
    void slide(Vec2 to) {
        game.stage().push_input(InputEvent::touch_drag(to, {}, 0));
        game.stage().frame(engine::Stage::STEP);
    }
    Vec2 card_center(size_t index) const { return center_of(*picker()->card(index)); }
    // The reach of the component standing on the cell, as its own target choice uses it.
    Rect planted_reach(std::string_view cell_name) const {
        game::PlacedPlant* plant = map->placement().plant_on(cell(cell_name));
        if (const PlantAttackBase* attack = found(plant, "plant").attack())
            return attack->get_attack_rect();
        ADD_FAILURE() << "no attack on " << cell_name;
        return {};
    }
};

// The preview of a card is what that plant reaches once planted on the tapped cell: hover
// each card in turn, plant it, and compare with the planted component; the last two in fog.
TEST_F(RangePreviewTest, AHoveredCardPreviewsTheReachItsPlantGetsOnTheTappedCell) {
    ASSERT_NE(open(), nullptr);
    game.services().run_state.owned_plants["cactus"] = 3;
    const std::vector<std::string> cells{"Cell1", "Cell3", "Cell5", "Cell8"};
    for (size_t card = 0; card < PlantSelectorWheel::CARD_COUNT; ++card) {
        SCOPED_TRACE(cells[card]);
        if (card == 2)
            map->buffs().set_weather({game::Weather::FOG_RANGE_MULTIPLIER, 0.0});
        map->wallet().add_coins(5);
        tap_cell(cells[card]);
        EXPECT_FALSE(preview().reach()) << "nothing is hovered yet";
        hover(card_center(card));
        const std::string id = picker()->card(card)->plant_id();
        ASSERT_EQ(preview().plant_id(), id);
        ASSERT_TRUE(preview().reach());
        const Rect previewed = *preview().reach();
        press_card(card);
        EXPECT_FALSE(preview().reach()) << "the preview goes with the picker";
        EXPECT_EQ(previewed, planted_reach(cells[card])) << id;
    }
}

TEST_F(RangePreviewTest, ThePreviewFollowsThePointerFromCardToCardAndGoesWhenThePickerCloses) {
    ASSERT_NE(open(), nullptr);
    tap_cell("Cell3");
    for (size_t card = 0; card < PlantSelectorWheel::CARD_COUNT; ++card) {
        hover(card_center(card));
        EXPECT_EQ(preview().plant_id(), picker()->card(card)->plant_id());
        ASSERT_TRUE(preview().reach());
        EXPECT_TRUE(preview().reach()->contains(center_of(*cell("Cell3"))));
    }
    // Off the cards, over the disc: nothing is previewed.
    hover(picker()->center());
    EXPECT_FALSE(preview().reach());
    hover(card_center(1));
    ASSERT_TRUE(preview().reach());
    game.stage().push_input(InputEvent::key_event("Escape", true));
    game.stage().frame(engine::Stage::STEP);
    EXPECT_FALSE(picker()->is_shown());
    EXPECT_FALSE(preview().reach());
    EXPECT_TRUE(preview().plant_id().empty());
}

TEST_F(RangePreviewTest, HoveringAPlantedPlantShowsItsReachAndAMushroomShowsNone) {
    ASSERT_NE(open("scenes/battle_map", 1, {"pepper", "mushroom", "onion", "corn"}), nullptr);
    map->placement().place_plant_for_restore(cell("Cell2"), "onion");
    map->placement().place_plant_for_restore(cell("Cell4"), "mushroom");
    game.stage().frame(engine::Stage::STEP);
    hover(center_of(*cell("Cell2")));
    EXPECT_EQ(preview().plant_id(), "onion");
    EXPECT_EQ(preview().reach(), std::optional<Rect>(planted_reach("Cell2")));
    hover(center_of(*cell("Cell4")));
    EXPECT_FALSE(preview().reach()) << "the mushroom hits nothing";
    hover(center_of(*cell("Cell6")));
    EXPECT_FALSE(preview().reach()) << "an empty cell";
}

// A finger that opened the picker and slides onto a card previews it; the card stays
// previewed once the finger lifts, until another card is touched or the picker closes.
TEST_F(RangePreviewTest, TheCardAFingerLastTouchedStaysPreviewed) {
    ASSERT_NE(open(), nullptr);
    touch(center_of(*cell("Cell3")), true);
    game.advance(0.3);
    ASSERT_TRUE(picker()->is_shown());
    EXPECT_FALSE(preview().reach());
    slide(card_center(2));
    EXPECT_EQ(preview().plant_id(), picker()->card(2)->plant_id());
    slide(card_center(0));
    touch(card_center(0), false);
    game.advance(0.2);
    EXPECT_TRUE(picker()->is_shown()) << "lifting the finger chooses nothing";
    EXPECT_EQ(preview().plant_id(), picker()->card(0)->plant_id());
}

enum class Pace { normal, paused, fast };

// A long press is held still for half a second of wall time, whatever the battle's pace:
// the info of the card under the finger, and the reach of a plant under it.
TEST_F(RangePreviewTest, ALongPressRunsOnWallTimeWhateverTheBattlesPace) {
    for (const Pace pace : {Pace::normal, Pace::paused, Pace::fast}) {
        SCOPED_TRACE(static_cast<int>(pace));
        ASSERT_NE(open(), nullptr);
        auto* tooltips = game.stage().add_persistent(std::make_unique<engine::TooltipPresenter>());
        auto& presenter = static_cast<engine::TooltipPresenter&>(*tooltips);
        map->placement().place_plant_for_restore(cell("Cell3"), "corn");
        game.stage().frame(engine::Stage::STEP);
        const auto set_pace = [&] {
            game.stage().set_paused(pace == Pace::paused);
            game.stage().set_time_scale(pace == Pace::fast ? 1.5 : 1.0);
        };

        // The press that opens the picker over the corn, held still.
        touch(center_of(*cell("Cell3")), true);
        set_pace();
        game.advance(0.4);
        EXPECT_FALSE(preview().reach()) << "too short for a long press";
        game.advance(0.15);
        EXPECT_EQ(preview().plant_id(), "corn");
        EXPECT_EQ(preview().reach(), std::optional<Rect>(planted_reach("Cell3")));

        // Onto a card: its reach at once, its info after a still half second.
        slide(card_center(3));
        const std::string card_plant = picker()->card(3)->plant_id();
        EXPECT_EQ(preview().plant_id(), card_plant);
        game.advance(0.4);
        EXPECT_FALSE(presenter.showing());
        game.advance(0.15);
        EXPECT_TRUE(presenter.showing());
        EXPECT_EQ(presenter.text(), game::PlantInfo::text_for(card_plant));
        touch(card_center(3), false);
        EXPECT_FALSE(presenter.showing()) << "the info goes with the finger";

        game.stage().set_paused(false);
        game.stage().set_time_scale(1.0);
        tooltips->remove_later();
        game.stage().frame(engine::Stage::STEP);
    }
}

// The cards' info comes from the plant's record.
TEST(PlantInfo, NamesThePlantWithItsRecordsFigures) {
    for (const game::PlantDef& plant : game::PlantRoster::plants()) {
        SCOPED_TRACE(std::string(plant.id));
        const std::string text = game::PlantInfo::text_for(plant.id);
        EXPECT_NE(text.find(plant.name), std::string::npos);
        EXPECT_NE(text.find(plant.details.role), std::string::npos);
        EXPECT_NE(text.find(std::string("伤害 ").append(plant.details.attack)), std::string::npos);
        EXPECT_NE(text.find(std::string("间隔 ").append(plant.details.interval)),
                  std::string::npos);
    }
    EXPECT_TRUE(game::PlantInfo::text_for("weed").empty());
}

// The targets named are the ones the plant really takes, also for the kinds that refuse
// fliers on their own rather than through ground_only (pepper, corn).
TEST(PlantInfo, NamesTheTargetsThePlantTakes) {
    const struct {
        const char* plant_id;
        const char* targets;
    } cases[] = {
        {"pepper", "目标：地面"},      {"corn", "目标：地面"},         {"cucumber", "目标：地面"},
        {"onion", "目标：地面和空中"}, {"cactus", "目标：地面和空中"}, {"mushroom", "目标：无"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(game::PlantInfo::text_for(c.plant_id).ends_with(c.targets)) << c.plant_id;
}

}  // namespace
}  // namespace vk_test
