#include "game/battle/castle.hpp"

#include <gtest/gtest.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/render/canvas.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/castle_shake.hpp"
#include "support/found.hpp"

using engine::Vec2;
using game::BattleMap;
using game::Castle;
using vk_test::BattleFixture;

namespace {

class CastleTest : public BattleFixture {
protected:
    BattleMap* map = nullptr;
    std::vector<int> reported;
    int defeats = 0;

    void SetUp() override {
        BattleFixture::SetUp();
        // A hero without a castle trait, defending the plain castle of 10.
        game.services().run_state.selected_character = "carrot";
        map = open("scenes/battle_map");
        ASSERT_NE(map, nullptr);
        map->castle_hp_changed.connect([this](int hp) { reported.push_back(hp); });
        map->defeated.connect([this] { ++defeats; });
    }
    engine::Label& hp_label() const { return vk_test::found_at<engine::Label>(*map, "HpLabel"); }
    // The additive pictures the castle's flash drew in the last frame.
    int flash_pictures() {
        const auto& shake = vk_test::found_at<engine::Element>(*map, game::CastleShake::NAME);
        game.stage().redraw();
        int count = 0;
        for (const engine::DrawCommand& command : game.stage().canvas().commands())
            count += command.source == &shake && command.additive ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST(CastleDamage, EachKindCostsItsPointsAndTheCabbageHeroSoftensSome) {
    struct Case {
        const char* kind;
        int damage;
        int with_cabbage;
    };
    for (const Case c :
         {Case{"Cockroach", 2, 1}, Case{"Beetle", 5, 5}, Case{"DinosaurBoss", 10, 10},
          Case{"Boss", 10, 8}, Case{"BeetleBoss", 10, 8}, Case{"Ant", 1, 1},
          Case{"GreenCaterpillar", 1, 1}, Case{"Fly", 1, 1}, Case{"Snail", 1, 1},
          Case{"EnemyBase", 1, 1}, Case{"NoSuchKind", 1, 1}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Castle::damage_for(c.kind, "broccoli"), c.damage);
        EXPECT_EQ(Castle::damage_for(c.kind, "carrot"), c.damage);
        EXPECT_EQ(Castle::damage_for(c.kind, ""), c.damage);
        EXPECT_EQ(Castle::damage_for(c.kind, "cabbage"), c.with_cabbage);
    }
}

TEST_F(CastleTest, TheShieldIsLostFirstAndTheReadoutShowsWhatIsLeft) {
    // One castle through the rows: each row's shield comes on top of what the last left.
    struct Case {
        int added_shield;
        int damage;
        int hp_after;
        int shield_after;
        const char* readout;
    };
    for (const Case c : {Case{3, 2, 10, 1, "10(+1)"}, Case{1, 5, 7, 0, "7"}, Case{0, 4, 3, 0, "3"},
                         Case{1, 1, 3, 0, "3"}, Case{0, 99, 0, 0, "0"}}) {
        SCOPED_TRACE(fmt::format("shield +{} damage {}", c.added_shield, c.damage));
        reported.clear();
        map->castle().add_shield(c.added_shield);
        map->apply_castle_damage(c.damage);
        EXPECT_EQ(map->get_castle_hp(), c.hp_after);
        EXPECT_EQ(map->get_castle_shield(), c.shield_after);
        EXPECT_EQ(hp_label().text(), c.readout);
        // Emitted also when the shield took everything.
        EXPECT_EQ(reported, std::vector<int>{c.hp_after});
    }
}

TEST_F(CastleTest, AnArrivingEnemyCostsItsKindsDamageAndCountsAsArrival) {
    const Vec2 at{1200.0f, 700.0f};
    game::EnemyBase* cockroach = add_enemy(*map, "scenes/cockroach", {at, at + Vec2{1.0f, 0.0f}});
    ASSERT_NE(cockroach, nullptr);
    map->register_enemy(cockroach);
    game.advance(0.1);
    EXPECT_EQ(map->get_castle_hp(), 8);
    EXPECT_EQ(reported, std::vector<int>{8});
    EXPECT_EQ(map->report()["arrivals"], 1);
}

// Every hit on a fallen castle reports again, so a defeat overlay that could not open is
// tried once more; the overlay itself shows once.
TEST_F(CastleTest, DefeatIsReportedWhileTheCastleStandsAtZero) {
    map->apply_castle_damage(9);
    EXPECT_EQ(defeats, 0);
    map->castle().add_shield(2);
    map->apply_castle_damage(2);  // the shield holds
    EXPECT_EQ(defeats, 0);
    map->apply_castle_damage(5);  // a beetle on the last point
    EXPECT_EQ(map->get_castle_hp(), 0);
    EXPECT_EQ(defeats, 1);
    map->apply_castle_damage(1);
    EXPECT_EQ(defeats, 2);
}

TEST_F(CastleTest, TheHitPointReadoutShakesAroundItsRestAndNeverDrifts) {
    const Vec2 rest = map->castle().rest_position();
    EXPECT_EQ(hp_label().position(), rest);
    map->apply_castle_damage(1);
    float widest = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        game.advance(1.0 / 60.0);
        const Vec2 offset = hp_label().position() - rest;
        EXPECT_LE(std::abs(offset.x), 10.0f);
        EXPECT_LE(std::abs(offset.y), 4.0f);
        widest = std::max(widest, std::abs(offset.x));
    }
    EXPECT_GT(widest, 5.0f);
    map->apply_castle_damage(1);  // a new hit in the middle starts over from the rest
    game.advance(0.2);
    map->apply_castle_damage(1);
    game.advance(0.4);  // 0.31 s of shake, and some
    EXPECT_EQ(hp_label().position(), rest);
}

// The Part's text stays in HpLabel; the maximum stands right after it, however wide it is.
TEST_F(CastleTest, TheMaximumStandsBesideTheHitPointsWhateverTheyRead) {
    const auto& max_label =
        vk_test::found_at<engine::Label>(hp_label(), "CastleReadout/HpMaxLabel");
    const auto text_end = [this] { return hp_label().minimum_size().x; };
    EXPECT_EQ(hp_label().text(), "10");
    EXPECT_EQ(max_label.text(), "/10");
    EXPECT_GT(max_label.position().x, text_end());
    EXPECT_LT(max_label.position().x, text_end() + 20.0f);

    map->castle().add_shield(2);
    map->_update_hp_hud();
    EXPECT_EQ(hp_label().text(), "10(+2)");
    EXPECT_GT(max_label.position().x, text_end());
    EXPECT_LT(max_label.position().x, text_end() + 20.0f);

    map->castle().set_maximum(7);
    map->_update_hp_hud();
    EXPECT_EQ(max_label.text(), "/7");
}

TEST_F(CastleTest, AHitFlashesHeartAndNumberRedForAMoment) {
    const game::CastleReadout& readout = *map->castle().readout();
    const auto& heart = vk_test::found_at<engine::UiElement>(*map, "HeartIcon");
    map->castle().add_shield(1);
    map->apply_castle_damage(1);  // the shield takes it: a hit all the same
    EXPECT_FLOAT_EQ(readout.flash_strength(), 1.0f);
    for (const engine::Rgba tint : {hp_label().tint(), heart.tint()}) {
        EXPECT_FLOAT_EQ(tint.g, game::CastleReadout::ALARM_TINT.g);
        EXPECT_FLOAT_EQ(tint.b, game::CastleReadout::ALARM_TINT.b);
    }
    game.advance(game::CastleReadout::FLASH_TIME / 2.0);
    EXPECT_GT(hp_label().tint().g, game::CastleReadout::ALARM_TINT.g);
    EXPECT_LT(hp_label().tint().g, 1.0f);
    game.advance(game::CastleReadout::FLASH_TIME / 2.0 + 2.0 / 60.0);
    EXPECT_FLOAT_EQ(readout.flash_strength(), 0.0f);
    EXPECT_EQ(hp_label().tint(), engine::Rgba::white());
    EXPECT_EQ(heart.tint(), engine::Rgba::white());
}

// Below three hit points heart and number pulse red, however the points went; healing
// above that stops it.
TEST_F(CastleTest, BelowThreeHitPointsTheReadoutPulsesRedUntilHealed) {
    const game::CastleReadout& readout = *map->castle().readout();
    struct Case {
        int hit_points;
        bool warning;
    };
    for (const Case c : {Case{10, false}, Case{3, false}, Case{2, true}, Case{1, true},
                         Case{3, false}, Case{1, true}, Case{9, false}}) {
        SCOPED_TRACE(c.hit_points);
        map->castle().set_hit_points(c.hit_points);
        EXPECT_EQ(readout.is_warning(), c.warning);
        float reddest = 1.0f;
        float palest = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            game.advance(1.0 / 60.0);
            reddest = std::min(reddest, hp_label().tint().g);
            palest = std::max(palest, hp_label().tint().g);
        }
        if (c.warning) {
            EXPECT_LT(reddest, 0.4f);
            EXPECT_GT(palest, 0.9f);
        } else {
            EXPECT_EQ(hp_label().tint(), engine::Rgba::white());
        }
    }
    // A hit taking the castle below three warns at once.
    map->apply_castle_damage(7);
    game.advance(game::CastleReadout::FLASH_TIME + 0.05);
    EXPECT_TRUE(readout.is_warning());
}

// A hit that costs points shakes the field under the castle on battle time, not the heads-up
// display, and never moves anything the rules read; the flash at the gate fades with it.
TEST_F(CastleTest, AHitShakesTheFieldButNotTheDisplayAndMovesNothing) {
    const auto& shake = vk_test::found_at<game::CastleShake>(*map, game::CastleShake::NAME);
    const auto& background = vk_test::found_at<engine::Element>(*map, "Background");
    const auto& cell = vk_test::found_at<engine::Element>(*map, "GridLayer/Cell1");
    const auto& top_bar = vk_test::found_at<engine::Element>(*map, "TopBar");
    const Vec2 cell_place = cell.global_position();
    // Level 1's routes end at the castle on the right.
    ASSERT_TRUE(shake.gate().has_value());
    EXPECT_GT(shake.gate()->x, 1800.0f);
    for (const bool shield : {false, true}) {
        SCOPED_TRACE(shield ? "the shield takes it" : "a hit");
        if (shield)
            map->castle().add_shield(1);
        map->apply_castle_damage(1);
        float widest = 0.0f;
        for (int frame = 0; frame < 12; ++frame) {
            game.advance(1.0 / 60.0);
            const Vec2 offset = background.shown_offset();
            widest = std::max({widest, std::abs(offset.x), std::abs(offset.y)});
            EXPECT_LE(std::abs(offset.x), game::CastleShake::SHAKE_AMPLITUDE);
            EXPECT_EQ(offset, shake.offset());
            EXPECT_EQ(top_bar.shown_offset(), Vec2{});
            EXPECT_EQ(cell.global_position(), cell_place);
        }
        EXPECT_EQ(widest > 2.0f, !shield);
        EXPECT_EQ(shake.flash() > 0.0f, !shield);
        EXPECT_EQ(flash_pictures(), shield ? 0 : 1);
        game.advance(game::CastleShake::FLASH_TIME);
        EXPECT_EQ(background.shown_offset(), Vec2{});
        EXPECT_FLOAT_EQ(shake.flash(), 0.0f);
    }
}

TEST_F(CastleTest, APauseHoldsTheShakeWhereItIs) {
    const auto& shake = vk_test::found_at<game::CastleShake>(*map, game::CastleShake::NAME);
    map->apply_castle_damage(1);
    game.advance(3.0 / 60.0);
    const Vec2 held = shake.offset();
    const float flash = shake.flash();
    EXPECT_NE(held, Vec2{});
    game.stage().set_paused(true);
    game.advance(1.0);
    EXPECT_EQ(shake.offset(), held);
    EXPECT_FLOAT_EQ(shake.flash(), flash);
    game.stage().set_paused(false);
    game.advance(game::CastleShake::FLASH_TIME);
    EXPECT_EQ(shake.offset(), Vec2{});
}
