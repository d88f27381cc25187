/*
 * Checks the list of living enemies that a battle shares with its other parts. Enemies come onto
 * the roster by registration and leave it by dying, arriving, being unregistered or vanishing from
 * the stage. Readers get it in three ways: as a copy, through a provider, or through a view whose
 * list holds still for one numbered step. The fixture records death and arrival signals, and each
 * of its slots also checks that the enemy is already off the list.
 */
#include "game/battle/enemy_roster.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animated_picture.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "support/game_stage.hpp"

namespace vk_test {
namespace {

using engine::Vec2;
using game::EnemyBase;

class EnemyRosterTest : public ::testing::Test {
protected:
    GameStage game;
    game::EnemyRoster roster;
    std::vector<EnemyBase*> died;
    std::vector<EnemyBase*> arrived;

    EnemyRosterTest() {
        roster.enemy_died.connect([this](EnemyBase* enemy) {
            EXPECT_EQ(count_listed(enemy), 0) << "off the list before the battle hears of it";
            died.push_back(enemy);
        });
        roster.enemy_reached_castle.connect([this](EnemyBase* enemy) {
            EXPECT_EQ(count_listed(enemy), 0);
            arrived.push_back(enemy);
        });
    }

    // Adds an enemy to the stage, which owns it, and returns a plain pointer. The default path is
    // so long that the enemy does not arrive during a test, while a short path makes it arrive
    // soon.
    EnemyBase* make_enemy(std::vector<Vec2> waypoints = {{0, 0}, {100000, 0}}) {
        auto enemy = std::make_unique<EnemyBase>();
        enemy->waypoints = std::move(waypoints);
        enemy->emplace_child<engine::AnimatedPicture>()->set_name("Sprite");
        enemy->emplace_child<game::EnemyHealthBar>();
        return game.add(std::move(enemy));
    }

    // Counts entries and not mere presence, because one enemy can be listed more than once.
    int count_listed(const EnemyBase* enemy) const {
        int n = 0;
        for (const auto& listed : roster.get_enemies())
            n += listed.get() == enemy ? 1 : 0;
        return n;
    }
};

TEST_F(EnemyRosterTest, ACallerWalksItsCopyWhileTheEnemiesOnItDie) {
    std::vector<EnemyBase*> made{make_enemy(), make_enemy(), make_enemy()};
    std::vector<EnemyBase*> heard;
    roster.enemy_registered.connect([&](EnemyBase* enemy) { heard.push_back(enemy); });
    for (EnemyBase* enemy : made)
        roster.register_enemy(enemy);
    EXPECT_EQ(heard, made);

    // A copy: each kill below shortens the roster's own list during the loop, while the iterators
    // of this one stay valid.
    const game::EnemyList walked = roster.get_enemies();
    size_t visited = 0;
    for (const auto& enemy : walked) {
        ASSERT_TRUE(enemy);
        enemy->apply_damage(1e9);
        ++visited;
        // The enemy leaves the roster within apply_damage(), without waiting for a frame: the
        // sizes go 2, 1, 0.
        EXPECT_EQ(roster.get_enemies().size(), made.size() - visited);
    }
    EXPECT_EQ(visited, 3u);
    EXPECT_EQ(died, made);
    EXPECT_TRUE(roster.is_empty());
}

TEST_F(EnemyRosterTest, TheStepListStaysTheSameWithinAStepAndFollowsTheRosterAtTheNext) {
    EnemyBase* first = make_enemy();
    EnemyBase* second = make_enemy();
    roster.register_enemy(first);
    roster.register_enemy(second);
    const game::EnemyView view = roster.view();
    // Kept as a reference, so that the address comparison below can tell the same list from an
    // equal copy.
    const game::EnemyList& in_step = view.enemies(7);
    ASSERT_EQ(in_step.size(), 2u);

    // Walked while its enemies die and new ones come: the list holds still for the step.
    for (const auto& enemy : in_step) {
        ASSERT_TRUE(enemy);
        enemy->apply_damage(1e9);
        roster.register_enemy(make_enemy());
        // The same step number gives back the list made at the first call of that step, without
        // the newcomers and with the dead still on it.
        EXPECT_EQ(&view.enemies(7), &in_step);
        EXPECT_EQ(view.enemies(7).size(), 2u);
    }
    // No frame has passed, so the dead enemy still exists and its handle still holds. Readers must
    // therefore ask is_active() and not rely on the handle.
    EXPECT_FALSE(first->is_active()) << "readers skip an entry that died during the step";

    // A new step number takes over the roster as it is now: both old enemies are gone and the two
    // newcomers are listed.
    const game::EnemyList& next = view.enemies(8);
    EXPECT_EQ(next, roster.get_enemies());
    EXPECT_EQ(next.size(), 2u);
}

TEST_F(EnemyRosterTest, AnArrivalTakesTheEnemyOffAndTellsTheBattleOnce) {
    // A path of 20 units is finished within the second advanced below.
    EnemyBase* walker = make_enemy({{0, 0}, {20, 0}});
    EnemyBase* stayer = make_enemy();
    roster.register_enemy(walker);
    roster.register_enemy(stayer);
    game.advance(1.0);

    EXPECT_EQ(arrived, (std::vector<EnemyBase*>{walker}));
    EXPECT_TRUE(died.empty());
    ASSERT_EQ(roster.get_enemies().size(), 1u);
    EXPECT_EQ(roster.get_enemies().front().get(), stayer);
}

TEST_F(EnemyRosterTest, AnEnemyThatLeftTheMapSilentlyIsNoLongerHandedOut) {
    EnemyBase* enemy = make_enemy();
    roster.register_enemy(enemy);
    // Takes the enemy off the stage with neither damage nor an arrival, so the roster must notice
    // by itself that it is gone.
    enemy->remove_later();
    game.advance(1.0 / 60.0);
    EXPECT_TRUE(roster.get_enemies().empty());
    EXPECT_TRUE(roster.is_empty());
}

TEST_F(EnemyRosterTest, RegisteringTwiceListsTwiceAndUnregisteringTakesBoth) {
    EnemyBase* enemy = make_enemy();
    roster.register_enemy(enemy);
    roster.register_enemy(enemy);
    EXPECT_EQ(count_listed(enemy), 2);
    // One call removes both entries of the same enemy.
    roster.unregister_enemy(enemy);
    EXPECT_TRUE(roster.is_empty());
    roster.unregister_enemy(enemy);  // not listed: nothing happens
}

TEST_F(EnemyRosterTest, TheProviderAndTheViewSeeTheListAndOutliveTheRosterSafely) {
    auto short_lived = std::make_unique<game::EnemyRoster>();
    const game::EnemyProvider provider = short_lived->provider();
    short_lived->register_enemy(make_enemy());
    EXPECT_EQ(provider().size(), 1u);

    const game::EnemyView view = short_lived->view();
    EXPECT_EQ(view.enemies(1).size(), 1u);

    short_lived.reset();
    // Both hold no claim on the roster's life: once it is destroyed they answer with an empty
    // list. The view is asked for a new step, so the list of step 1 does not serve as the answer.
    EXPECT_TRUE(provider().empty());
    EXPECT_TRUE(view.enemies(2).empty());
}

}  // namespace
}  // namespace vk_test
