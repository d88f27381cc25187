/*
 * Builds the headless map that the plant attack tests run on and makes the enemies they shoot at.
 * The functions that make an enemy end in enlist, which hands it to the stage and puts a handle on
 * live_enemies. From then on the died and reached_castle signals call drop, which takes the handle
 * off again.
 */
#include "attack_field.hpp"

#include <algorithm>
#include <utility>

#include "engine/anim/animated_picture.hpp"

namespace vk_test {

AttackField::AttackField() {
    auto made = std::make_unique<game::PlantCell>();
    made->set_name("Cell1");
    made->set_size(CELL_SIZE);
    cell = game.add(std::move(made));
    plant_picture = cell->emplace_child<engine::Element>("PlantPicture");
}

game::EnemyBase* AttackField::enemy_at(engine::Vec2 at, double health, double radius, bool flying) {
    auto enemy = std::make_unique<game::EnemyBase>();
    enemy->max_health = health;
    enemy->hit_radius_px = radius;
    enemy->is_flying = flying;
    enemy->waypoints = {at};
    return enlist(std::move(enemy));
}

game::EnemyBase* AttackField::walker(std::vector<engine::Vec2> route, double speed, double health,
                                     double radius) {
    auto enemy = std::make_unique<game::EnemyBase>();
    enemy->max_health = health;
    enemy->hit_radius_px = radius;
    enemy->move_speed = speed;
    enemy->waypoints = std::move(route);
    return enlist(std::move(enemy));
}

game::EnemyBase* AttackField::kind_at(std::string_view scene, engine::Vec2 at) {
    auto made = game.layouts().instantiate(scene);
    EXPECT_TRUE(made.element) << made.message;
    auto* enemy = dynamic_cast<game::EnemyBase*>(made.element.get());
    if (!enemy)
        return nullptr;
    // Both made.element and enemy name the same object, so the first owner has to let go before
    // enlist gets a second one, or it would be deleted twice. This stands after the null check so
    // that an element of another type is still freed by made.
    made.element.release();
    enemy->waypoints = {at};
    return enlist(std::unique_ptr<game::EnemyBase>(enemy));
}

game::EnemyBase* AttackField::enlist(std::unique_ptr<game::EnemyBase> enemy) {
    // Without a sheet there is no death animation to wait for.
    if (!enemy->find("Sprite"))
        enemy->emplace_child<engine::AnimatedPicture>()->set_name("Sprite");
    game::EnemyBase* added = game.add(std::move(enemy));
    live_enemies.emplace_back(added);
    added->died.connect([this](game::EnemyBase* gone) { drop(gone); });
    added->reached_castle.connect([this](game::EnemyBase* gone) { drop(gone); });
    return added;
}

void AttackField::drop(game::EnemyBase* enemy) {
    // Compares by address and does nothing when the enemy is no longer listed, as after a test has
    // cleared the list.
    std::erase_if(live_enemies, [enemy](const auto& handle) { return handle.get() == enemy; });
}

void AttackField::steps(int count) {
    for (int i = 0; i < count; ++i)
        game.stage().frame(engine::Stage::STEP);
}

}  // namespace vk_test
