/*
 * Plays whole battles with a chosen hero and checks which hero appears, where it stands, how its
 * attacks charge the skill button and what each hero's skill does to the castle or the arrows.
 * Each test opens a map through the fixture, usually adds an enemy too tough to die, and steps the
 * game clock until the button is ready. A press and release then lets the skill go, and its effect
 * is read from the castle, the attack or the log. The map must be open before hero() or button()
 * is used, as both go through the fixture's map pointer.
 */
#include "game/battle/hero_skill.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/value.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/heroes/hero_figure.hpp"
#include "game/heroes/hero_projectile.hpp"
#include "game/services/hand_over_store.hpp"
#include "hero_battle_fixture.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using engine::Vec2;
using game::HandOverStore;
using game::HeroSkill;
using game::SkillButton;
using vk_test::HeroBattleFixture;

namespace {

// Collects the attack's live projectiles in child order, so the tests read back() as the newest
// one. A projectile marked for removal can still be among the children, and is left out so that a
// spent arrow isn't counted as flying.
std::vector<game::HeroProjectile*> shots_of(const game::HeroAttack& attack) {
    std::vector<game::HeroProjectile*> shots;
    for (const auto& child : attack.children())
        if (auto* shot = dynamic_cast<game::HeroProjectile*>(child.get());
            shot && !shot->is_removal_pending())
            shots.push_back(shot);
    return shots;
}

}  // namespace

// The first known name wins: "potato" is no hero, so the handed-over "cabbage" is taken, while
// "potato" with "leek" leaves neither and falls back to broccoli. The castle follows the hero that
// was settled on, with 12 hit points for broccoli and 10 for the other two.
TEST_F(HeroBattleFixture, TheHeroIsTheRunStatesChoiceThenTheHandedOverOneElseBroccoli) {
    struct Case {
        const char* chosen;
        const char* handed_over;  // "" for none
        const char* hero;
        int castle;
    };
    for (const Case c :
         {Case{"cabbage", "carrot", "cabbage", 10}, Case{"", "carrot", "carrot", 10},
          Case{"potato", "cabbage", "cabbage", 10}, Case{"", "", "broccoli", 12},
          Case{"carrot", "", "carrot", 10}, Case{"potato", "leek", "broccoli", 12}}) {
        SCOPED_TRACE(std::string(c.chosen) + " / " + c.handed_over);
        // One game serves all the cases, so a name put in the store by an earlier case must not
        // reach one that hands over nothing.
        game.services().hand_over.remove(HandOverStore::SELECTED_CHARACTER);
        // An empty string leaves the store without an entry, rather than with an empty name in it.
        if (*c.handed_over)
            game.services().hand_over.put(HandOverStore::SELECTED_CHARACTER,
                                          engine::Value(std::string(c.handed_over)));
        ASSERT_NE(open_with(c.chosen), nullptr);
        EXPECT_EQ(hero().hero_id(), c.hero);
        EXPECT_EQ(map->get_max_castle_hp(), c.castle);
        EXPECT_EQ(map->get_castle_hp(), c.castle);
        EXPECT_EQ(vk_test::found_at<engine::Label>(*map, "HpLabel").text(),
                  std::to_string(c.castle));
        EXPECT_EQ(map->report()["hero"], c.hero);
    }
}

// The button is dropped from the layout before set-up, so the battle has to make its own at the
// default place.
TEST_F(HeroBattleFixture, TheHeroStandsOnItsFeetAtTheLayerWithItsAttackAndAButton) {
    ASSERT_NE(open_with("carrot", "", [](game::BattleMap& m) { drop_child(m, "SkillButton"); }),
              nullptr);
    const game::HeroFigure* figure = hero().figure();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->picture_path(), "assets/heroes/carrot.png");
    const engine::Picture* picture = figure->picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->size().y, 200.0f);
    // The feet are the middle of the picture's bottom edge, so the centre is compared in x and the
    // bottom in y, each to half a pixel.
    const engine::Rect drawn = picture->global_rect();
    EXPECT_NEAR(drawn.center().x, feet().x, 0.5f);
    EXPECT_NEAR(drawn.bottom(), feet().y, 0.5f);

    const game::HeroAttack* attack = hero().hero_attack();
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->global_position(), feet());
    EXPECT_TRUE(attack->projectile_is_arrow);
    EXPECT_DOUBLE_EQ(attack->range_px, 450.0);

    // No SkillButton in the layout: the battle makes one at the lower left.
    EXPECT_EQ(button().parent(), map);
    EXPECT_EQ(button().position(), HeroSkill::SKILL_BUTTON_POSITION);
    EXPECT_EQ(button().size(), SkillButton::BUTTON_SIZE);
}

// The hero breathes and strikes with the plants' motion: an attack at an enemy by its feet
// squashes the figure about its feet while the picture lunges, and both are over together.
TEST_F(HeroBattleFixture, AnAttackSquashesTheHeroWhileItLungesAndBothEndTogether) {
    ASSERT_NE(open_with("broccoli"), nullptr);
    game::HeroFigure* figure = hero().figure();
    ASSERT_NE(figure, nullptr);
    // Taken before any time passes, so the end of the test shows that neither breathing nor the
    // lunge leaves the picture shifted.
    const Vec2 rest = vk_test::found_at<engine::Picture>(*figure, "HeroPicture").position();
    game.advance(0.5);
    figure->lunge({1.0f, 0.0f});
    game.advance(1.0 / 60.0);
    float widest = 0.0f;
    // Starts at one frame because the step just above already ran after the lunge began.
    double seconds = 1.0 / 60.0;
    // The squash is over when the scale is back at exactly 1, so a near miss would count as still
    // squashed. The one-second limit ends the loop if that never happens, and the time check below
    // then has to catch it.
    while (figure->scale().x != 1.0f && seconds < 1.0) {
        widest = std::max(widest, figure->scale().x);
        game.advance(1.0 / 60.0);
        seconds += 1.0 / 60.0;
    }
    EXPECT_GT(widest, 1.05f);
    EXPECT_NEAR(seconds, game::HeroFigure::LUNGE_OUT_TIME + game::HeroFigure::LUNGE_BACK_TIME,
                2.0 / 60.0);
    EXPECT_EQ(figure->picture()->position(), rest);
    // The lunge moves the picture inside the figure; the figure itself has to stay at the layer's
    // origin, or its feet would drift.
    EXPECT_EQ(figure->position(), Vec2{});
}

// Comparing addresses shows that the hero uses the very button from the layout and not a second
// one of the same kind.
TEST_F(HeroBattleFixture, ALayoutsOwnSkillButtonIsUsed) {
    ASSERT_NE(open_with("broccoli"), nullptr);
    EXPECT_EQ(&button(), map->find("SkillButton"));
    EXPECT_NE(button().position(), HeroSkill::SKILL_BUTTON_POSITION);
    // Its whole square is on the screen.
    EXPECT_LE(button().global_rect().bottom(), 1440.0f);
    EXPECT_TRUE(button().is_visible_in_tree());
}

// The hero object is still there without its layer, but its attack and button are null, so callers
// have to check both. The layout's button is hidden, and the report gives a charge of 0 instead of
// failing.
TEST_F(HeroBattleFixture, WithoutHeroLayerThereIsNoHeroButTheCastleStillFollowsTheHero) {
    vk_test::LogCapture log;
    ASSERT_NE(open_with("broccoli", "", [](game::BattleMap& m) { drop_child(m, "HeroLayer"); }),
              nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "BattleMap: HeroLayer 节点缺失，主角未生成。"));
    EXPECT_EQ(hero().hero_attack(), nullptr);
    EXPECT_EQ(hero().skill_button(), nullptr);
    EXPECT_FALSE(map->find("SkillButton")->is_visible_in_tree());
    EXPECT_EQ(map->get_max_castle_hp(), 12);
    EXPECT_EQ(map->report()["skill_charge"], 0);
}

TEST_F(HeroBattleFixture, TenAttacksFillTheButtonEighteenSecondsAfterTheFirst) {
    ASSERT_NE(open_with("broccoli"), nullptr);
    tough_enemy();
    game.advance(1.0 / 60.0);  // the first attack, at once
    EXPECT_EQ(button().get_charge(), 1);
    // Attacks come 2 s apart, so the ninth lands 16 s after the first and the tenth at 18 s.
    // Stopping two frames short leaves 9 charges, and the two frames of press_skill() then reach
    // the tenth.
    game.advance(18.0 - 2.0 / 60.0);
    EXPECT_EQ(button().get_charge(), 9);
    EXPECT_EQ(map->report()["skill_charge"], 9);

    // Pressed at 9 charges: nothing. The tenth attack comes with the release's frame.
    const int shield_before = map->get_castle_shield();
    press_skill();
    EXPECT_EQ(map->get_castle_shield(), shield_before);
    EXPECT_TRUE(button().is_ready());
    EXPECT_EQ(map->report()["skill_charge"], 10);

    press_skill();
    EXPECT_EQ(map->get_castle_shield(), shield_before + HeroSkill::BROCCOLI_SHIELD);
    EXPECT_EQ(button().get_charge(), 0);
    // The fraction is 1 at no charge, so it shows what is still to be filled rather than what has
    // been.
    EXPECT_FLOAT_EQ(button().display_fraction(), 1.0f);
}

// The shield is one pool, whoever added to it, and the expiry takes up to 4 from it without going
// below 0. With 3 absorbed and 2 added, 4 - 3 + 2 = 3 is left and all of it goes, the item's share
// too; with only the 2 added, 6 - 4 leaves 2.
TEST_F(HeroBattleFixture, TheBroccoliShieldExpiryTakesOnlyWhatIsLeftOfIt) {
    struct Case {
        const char* what;
        int absorbed;      // castle damage taken by the shield meanwhile
        int other_shield;  // added meanwhile from elsewhere (an item)
        int left;          // shield after the expiry
    };
    for (const Case c : {Case{"untouched", 0, 0, 0}, Case{"three absorbed", 3, 0, 0},
                         Case{"item added two", 0, 2, 2}, Case{"both", 3, 2, 0}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(open_with("broccoli"), nullptr);
        tough_enemy();
        charge_fully();
        vk_test::LogCapture log;
        press_skill();
        EXPECT_EQ(map->get_castle_shield(), 4);
        EXPECT_TRUE(log.contains("[Skill] 西兰花护盾 +4（10s）"));
        map->apply_castle_damage(c.absorbed);
        map->castle().add_shield(c.other_shield);
        // The release was one frame ago, so 9.9 s stops just short of the 10 s and the next 0.2 s
        // passes them.
        game.advance(9.9);
        EXPECT_EQ(map->get_castle_shield(), 4 - c.absorbed + c.other_shield);
        game.advance(0.2);
        EXPECT_EQ(map->get_castle_shield(), c.left);
        EXPECT_EQ(map->get_castle_hp(), 12);
        // The line names the full 4 even in the cases where less was left to take.
        EXPECT_TRUE(log.contains("[Skill] 西兰花护盾到期，扣除 4。"));
    }
}

TEST_F(HeroBattleFixture, TheCabbageHealsTwoUpToTheMaximumAndSaysWhatItGained) {
    struct Case {
        int hp_before;
        int hp_after;
        const char* log_line;
    };
    for (const Case c : {Case{9, 10, "[Skill] 卷心菜回血 +2（实际 1）"},
                         Case{5, 7, "[Skill] 卷心菜回血 +2（实际 2）"},
                         Case{10, 10, "[Skill] 卷心菜回血 +2（实际 0）"}}) {
        SCOPED_TRACE(c.hp_before);
        ASSERT_NE(open_with("cabbage"), nullptr);
        tough_enemy();
        charge_fully();
        // Brings the castle to the case's starting points after charging: 10 - 5 = 5 damage for
        // the second case, none for the third.
        map->apply_castle_damage(map->get_castle_hp() - c.hp_before);
        std::vector<int> reported;
        // Connected after the damage, so only the heal is recorded. One report is expected even at
        // full health, where 10 stays 10.
        map->castle_hp_changed.connect([&reported](int hp) { reported.push_back(hp); });
        vk_test::LogCapture log;
        press_skill();
        EXPECT_EQ(map->get_castle_hp(), c.hp_after);
        EXPECT_EQ(reported, std::vector<int>{c.hp_after});
        EXPECT_TRUE(log.contains(c.log_line));
    }
}

TEST_F(HeroBattleFixture, TheCarrotsBonusGoesOnNewArrowsOnlyAndReleasesAddUp) {
    ASSERT_NE(open_with("carrot"), nullptr);
    // Far enough that an arrow is still flying when the next attack comes.
    game::EnemyBase* enemy = tough_enemy({440.0f, 0.0f});
    game::HeroAttack& attack = *hero().hero_attack();
    charge_fully();
    // Charging stops at the attack that fills the button, so the one arrow found was shot before
    // the skill and has the plain damage of 2.
    const auto in_flight = shots_of(attack);
    ASSERT_EQ(in_flight.size(), 1u);
    EXPECT_DOUBLE_EQ(in_flight[0]->damage(), 2.0);

    vk_test::LogCapture log;
    press_skill();
    EXPECT_DOUBLE_EQ(attack.bonus_damage, 2.0);
    EXPECT_TRUE(log.contains("[Skill] 胡萝卜攻击 +2.0（4s）"));
    EXPECT_DOUBLE_EQ(in_flight[0]->damage(), 2.0);  // already on its way

    // The next arrow carries the bonus.
    const double health = enemy->get_current_health();
    // An arrow keeps the damage it was shot with, so only one shot after the release shows 2 + 2 =
    // 4.
    game.advance(2.0);
    const auto next = shots_of(attack);
    ASSERT_FALSE(next.empty());
    EXPECT_DOUBLE_EQ(next.back()->damage(), 4.0);
    EXPECT_LT(enemy->get_current_health(), health);

    // A second release before the first ends: the two add up, then end one by one.
    button().add_charge(SkillButton::CHARGE_MAX);
    press_skill();
    EXPECT_DOUBLE_EQ(attack.bonus_damage, 4.0);
    // The second release came about 2.03 s after the first. Two more seconds pass the first one's
    // 4 s and take away its 2, while the second still has nearly 2 s to run, which the 2.1 s below
    // use up.
    game.advance(2.0);
    EXPECT_DOUBLE_EQ(attack.bonus_damage, 2.0);
    EXPECT_TRUE(log.contains("[Skill] 胡萝卜攻击到期，扣除 2.0。"));
    game.advance(2.1);
    EXPECT_DOUBLE_EQ(attack.bonus_damage, 0.0);
}
