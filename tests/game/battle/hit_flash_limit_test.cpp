#include "game/battle/hit_flash_limit.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/animated_picture.hpp"
#include "game/battle/enemy_roster.hpp"
#include "game/enemies/enemy_health_bar.hpp"
#include "support/game_stage.hpp"

namespace vk_test {
namespace {

using game::EnemyBase;
using game::HitFlashLimit;

class HitFlashLimitTest : public ::testing::Test {
protected:
    GameStage game;
    game::EnemyRoster roster;
    HitFlashLimit limit{roster};
    std::vector<EnemyBase*> crowd;

    HitFlashLimitTest() {
        for (size_t i = 0; i < HitFlashLimit::MOST + 6; ++i) {
            auto enemy = std::make_unique<EnemyBase>();
            enemy->waypoints = {{0, 0}, {100000, 0}};
            enemy->max_health = 1e9;
            enemy->emplace_child<engine::AnimatedPicture>()->set_name("Sprite");
            enemy->emplace_child<game::EnemyHealthBar>();
            crowd.push_back(game.add(std::move(enemy)));
            roster.register_enemy(crowd.back());
        }
    }

    void hit(std::initializer_list<size_t> which) {
        for (size_t i : which)
            crowd[i]->apply_damage(1.0);
    }
    void hit_range(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            crowd[i]->apply_damage(1.0);
    }
    std::vector<size_t> lit() const {
        std::vector<size_t> found;
        for (size_t i = 0; i < crowd.size(); ++i) {
            if (crowd[i] && crowd[i]->hit_flash().is_lit())
                found.push_back(i);
        }
        return found;
    }
    static std::vector<size_t> span(size_t from, size_t to) {
        std::vector<size_t> all;
        for (size_t i = from; i < to; ++i)
            all.push_back(i);
        return all;
    }
};

constexpr size_t MOST = HitFlashLimit::MOST;

TEST_F(HitFlashLimitTest, ACrowdHitAtOnceShowsOnlyTheFreshestHits) {
    hit_range(0, crowd.size());
    EXPECT_EQ(lit(), span(crowd.size() - MOST, crowd.size()));
    // The one put out is drawn once again.
    const auto* sprite = crowd[0]->find_as<engine::AnimatedPicture>("Sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->flash(), 0.0f);
}

// An enemy hit again counts once and becomes the freshest; the others keep their flash.
TEST_F(HitFlashLimitTest, HittingOneEnemyOverAndOverPutsOutNoOther) {
    hit_range(0, MOST);
    for (int again = 0; again < 100; ++again)
        hit({3});
    EXPECT_EQ(lit(), span(0, MOST));

    hit({MOST});  // a new one puts out the oldest, which is not the one hit again
    EXPECT_EQ(lit(), span(1, MOST + 1));
}

// Flashes that ran out or whose enemies left still hold places, and give them up first.
TEST_F(HitFlashLimitTest, GoneEnemiesAndSpentFlashesMakeRoomWithoutPuttingOutLiveOnes) {
    hit_range(0, MOST);
    crowd[0]->remove_later();
    crowd[1]->remove_later();
    game.advance(0.05);
    crowd[0] = nullptr;
    crowd[1] = nullptr;
    hit({MOST, MOST + 1});
    EXPECT_EQ(lit(), span(2, MOST + 2));

    game.advance(1.0);  // every flash ran out
    EXPECT_TRUE(lit().empty());
    hit_range(2, 2 + MOST);
    EXPECT_EQ(lit(), span(2, 2 + MOST));
}

}  // namespace
}  // namespace vk_test
