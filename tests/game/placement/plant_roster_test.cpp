// The roster's table: which component each plant id gets and with which settings per level.
#include "game/plants/plant_roster.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/plants/area_attack.hpp"
#include "game/plants/blaster_attack.hpp"
#include "game/plants/corn_attack.hpp"
#include "game/plants/mushroom_income.hpp"
#include "game/plants/onion_attack.hpp"
#include "game/plants/pepper_attack.hpp"
#include "game/plants/pumpkin_attack.hpp"
#include "game/services/run_state.hpp"

using game::PlantAttackBase;
using game::PlantRoster;

namespace {

// Four distances in pixels, always written in the order left, right, top, bottom. The cases fill
// it by position, so {160, 160, 120, 120} means 160 to each side and 120 up and down.
struct Reach {
    double left, right, top, bottom;
};

void expect_reach(const PlantAttackBase& attack, Reach reach) {
    EXPECT_DOUBLE_EQ(attack.range_left_px, reach.left);
    EXPECT_DOUBLE_EQ(attack.range_right_px, reach.right);
    EXPECT_DOUBLE_EQ(attack.range_top_px, reach.top);
    EXPECT_DOUBLE_EQ(attack.range_bottom_px, reach.bottom);
}

// Casts the component to the expected kind and records a failure if it is null or of another kind.
// A default object is returned in that case, so the caller's reads go on without touching a null
// pointer. The result otherwise refers into the object the unique_ptr owns. Taking the pointer as
// a non-const reference rules out temporaries, which would leave that result dangling.
template <class Kind>
const Kind& built(std::unique_ptr<PlantAttackBase>& attack) {
    const auto* kind = dynamic_cast<const Kind*>(attack.get());
    EXPECT_NE(kind, nullptr);
    static const Kind fallback;
    return kind ? *kind : fallback;
}

}  // namespace

TEST(PlantRoster, EveryPlantIdHasItsPictureAndUnknownIdsHaveNone) {
    std::vector<std::string_view> ids;
    for (const game::PlantDef& plant : PlantRoster::plants()) {
        const std::string id(plant.id);
        ids.push_back(plant.id);
        EXPECT_EQ(PlantRoster::texture_for(id), "assets/plants/body/" + id + ".png");
        EXPECT_TRUE(PlantRoster::is_known(id));
        // The picture is built into the data tree, and the plant has a component at every level.
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::path(VK_DATA_DIR) / plant.picture))
            << id;
        // Runs through each level up to the maximum, since the component is built per level and a
        // gap at one of them would leave a plant without an attack.
        for (int level = 1; level <= game::RunState::MAX_PLANT_LEVEL; ++level)
            EXPECT_NE(PlantRoster::build_attack(id, level), nullptr) << id << " " << level;
    }
    // Compares the ids as a sequence, so adding, dropping or reordering a plant in the roster
    // fails here.
    EXPECT_EQ(ids, (std::vector<std::string_view>{"pepper", "pumpkin", "onion", "corn", "cucumber",
                                                  "tomato", "blueberry", "mushroom", "eggplant",
                                                  "cactus"}));
    // The lookup is exact: an empty id, a capital letter or a trailing space is as unknown as a
    // plant that does not exist.
    for (const char* unknown : {"", "kale", "Pepper", "pepper "}) {
        EXPECT_FALSE(PlantRoster::is_known(unknown)) << unknown;
        EXPECT_EQ(PlantRoster::build_attack(unknown, 1), nullptr) << unknown;
    }
}

TEST(PlantRoster, ThePlantLevelIsTheOwnedLevelLimitedToOneToThree) {
    game::RunState run;
    // Covers both ends of the range: 0 and -2 are raised to 1, 7 is lowered to 3, and 2 passes
    // unchanged. Pepper is left out on purpose to show that a plant not owned counts as level 1.
    run.owned_plants = {{"corn", 0}, {"onion", -2}, {"cactus", 7}, {"tomato", 2}};
    for (const auto& [id, level] : std::vector<std::pair<std::string, int>>{
             {"pepper", 1}, {"corn", 1}, {"onion", 1}, {"cactus", 3}, {"tomato", 2}}) {
        EXPECT_EQ(PlantRoster::plant_level(&run, id), level) << id;
    }
    // With no run state at all the level is 1 as well, even for an id that has another level
    // above.
    EXPECT_EQ(PlantRoster::plant_level(nullptr, "tomato"), 1);
}

TEST(PlantRoster, PlantsWithAComponentOfTheirOwnKeepItsDefaults) {
    auto pepper = PlantRoster::build_attack("pepper", 2);
    auto pumpkin = PlantRoster::build_attack("pumpkin", 2);
    auto onion = PlantRoster::build_attack("onion", 2);
    auto corn = PlantRoster::build_attack("corn", 2);
    // The returned reference is not needed here. The call is made for its check of the component's
    // kind.
    built<game::PepperAttack>(pepper);
    built<game::PumpkinAttack>(pumpkin);
    built<game::OnionAttack>(onion);
    built<game::CornAttack>(corn);
    for (auto* attack : {pepper.get(), pumpkin.get(), onion.get(), corn.get()}) {
        ASSERT_NE(attack, nullptr);
        // All four share one reach, and building them at level 2 does not widen it.
        expect_reach(*attack, {160, 160, 120, 120});
        EXPECT_FALSE(attack->ground_only);
    }
}

TEST(PlantRoster, BlasterPlantsGetTheirRowsAndSettings) {
    struct Case {
        const char* id;
        Reach reach;
        game::PlantAttackBase::LevelTable rows;
        bool boomerang;
        bool ground_only;
        int piercing;
        bool needle;
        bool mist;
        double speed;
        double radius;
        engine::Rgba color;
    };
    // Each pair in rows is damage, then attack_interval, for levels 1 to 3. The cactus goes from
    // 1.25 every 1.0 to 1.25 every 0.75 and 1.5 every 0.5, which is 1.25, about 1.67 and 3 damage
    // per unit of time.
    const std::vector<Case> cases = {
        {"cucumber",
         {200, 200, 150, 150},
         {{{2.0, 1.2}, {2.25, 1.05}, {2.5, 1.05}}},
         true,
         true,
         0,
         false,
         false,
         640,
         9,
         {0.4f, 0.8f, 0.35f, 1.0f}},
        {"blueberry",
         {200, 200, 150, 150},
         {{{1.0, 0.5}, {1.25, 0.5}, {1.5, 0.25}}},
         false,
         true,
         0,
         false,
         true,
         640,
         16,
         {0.62f, 0.35f, 0.95f, 0.8f}},
        {"cactus",
         {160, 160, 120, 120},
         {{{1.25, 1.0}, {1.25, 0.75}, {1.5, 0.5}}},
         false,
         false,
         1,
         true,
         false,
         720,
         9,
         {0.2f, 0.85f, 0.7f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto attack = PlantRoster::build_attack(c.id, 1);
        const auto& blaster = built<game::BlasterAttack>(attack);
        expect_reach(blaster, c.reach);
        // The component is built at level 1 but carries the rows of all three levels, so the whole
        // table can be checked on one object.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(blaster.level_stats[i].damage, c.rows[i].damage);
            EXPECT_DOUBLE_EQ(blaster.level_stats[i].attack_interval, c.rows[i].attack_interval);
        }
        EXPECT_TRUE(blaster.homing);
        EXPECT_EQ(blaster.boomerang, c.boomerang);
        EXPECT_EQ(blaster.ground_only, c.ground_only);
        EXPECT_EQ(blaster.piercing, c.piercing);
        EXPECT_EQ(blaster.needle, c.needle);
        EXPECT_EQ(blaster.mist, c.mist);
        EXPECT_DOUBLE_EQ(blaster.bullet_speed, c.speed);
        EXPECT_DOUBLE_EQ(blaster.bullet_radius, c.radius);
        EXPECT_EQ(blaster.bullet_color, c.color);
    }
    // These two settings belong to one plant each, so they are checked outside the shared table.
    auto blueberry = PlantRoster::build_attack("blueberry", 1);
    EXPECT_DOUBLE_EQ(built<game::BlasterAttack>(blueberry).execute_hp, 1.5);
    auto cucumber = PlantRoster::build_attack("cucumber", 1);
    EXPECT_DOUBLE_EQ(built<game::BlasterAttack>(cucumber).boomerang_range, 600.0);
}

TEST(PlantRoster, AreaPlantsGetTheirRowsAndSettings) {
    auto tomato = PlantRoster::build_attack("tomato", 1);
    const auto& patch = built<game::AreaAttack>(tomato);
    expect_reach(patch, {120, 120, 100, 100});
    EXPECT_EQ(patch.effect_color, (engine::Rgba{1.0f, 0.4f, 0.15f, 0.9f}));
    EXPECT_DOUBLE_EQ(patch.effect_radius, 75.0);
    EXPECT_TRUE(patch.ground_only);
    EXPECT_FALSE(patch.single_target);
    EXPECT_DOUBLE_EQ(patch.ground_tick_interval, 0.5);
    // Index 2 is the row for level 3, although the component itself was built at level 1.
    EXPECT_DOUBLE_EQ(patch.level_stats[2].damage, 1.25);
    EXPECT_DOUBLE_EQ(patch.level_stats[2].attack_interval, 1.5);

    auto eggplant = PlantRoster::build_attack("eggplant", 1);
    const auto& sniper = built<game::AreaAttack>(eggplant);
    // This reach is 25 times the 160 pixels of the cactus to either side, in keeping with a plant
    // that picks a single target far away.
    expect_reach(sniper, {4000, 4000, 2000, 2000});
    EXPECT_TRUE(sniper.single_target);
    EXPECT_FALSE(sniper.ground_only);
    EXPECT_DOUBLE_EQ(sniper.effect_radius, 55.0);
    EXPECT_EQ(sniper.sniper_icon, "assets/ui/sniper_icon.png");
    EXPECT_EQ(sniper.effect_color, (engine::Rgba{0.6f, 0.3f, 0.9f, 0.85f}));
    EXPECT_DOUBLE_EQ(sniper.level_stats[0].damage, 4.0);
    EXPECT_DOUBLE_EQ(sniper.level_stats[2].attack_interval, 2.75);
}

TEST(PlantRoster, SettingsThatDependOnTheLevelAreDecidedWhenBuilt) {
    struct Case {
        int level;
        int extra_boomerangs;
        double patch_life, burn_dps, burn_time;
        double double_shot;
    };
    // Levels 1 and 2 expect the same values, and the change comes at level 3. There the tomato's
    // patch lasts 2.5 instead of 2.0, which at a tick interval of 0.5 is five intervals instead of
    // four, and its burn of 1.0 over 2.0 comes to 2 more damage.
    for (const Case& c : {Case{1, 0, 2.0, 0.0, 0.0, 0.0}, Case{2, 0, 2.0, 0.0, 0.0, 0.0},
                          Case{3, 1, 2.5, 1.0, 2.0, 0.25}}) {
        SCOPED_TRACE(c.level);
        // Built anew for each level, because these values are plain fields fixed at construction
        // and not rows that could be read from one object.
        auto cucumber = PlantRoster::build_attack("cucumber", c.level);
        EXPECT_EQ(built<game::BlasterAttack>(cucumber).extra_projectiles, c.extra_boomerangs);
        auto tomato = PlantRoster::build_attack("tomato", c.level);
        const auto& patch = built<game::AreaAttack>(tomato);
        EXPECT_DOUBLE_EQ(patch.ground_lifetime, c.patch_life);
        EXPECT_DOUBLE_EQ(patch.burn_dps, c.burn_dps);
        EXPECT_DOUBLE_EQ(patch.burn_duration, c.burn_time);
        auto eggplant = PlantRoster::build_attack("eggplant", c.level);
        EXPECT_DOUBLE_EQ(built<game::AreaAttack>(eggplant).double_shot_chance, c.double_shot);
    }
}

TEST(PlantRoster, TheMushroomProducesByItsIncomeRows) {
    auto attack = PlantRoster::build_attack("mushroom", 1);
    // Refers to a member of the object held by attack, so attack has to stay alive for as long as
    // rows is used.
    const auto& rows = built<game::MushroomIncome>(attack).level_stats;
    // The amount stays at 1 while the interval falls from 12 to 10 to 8, so a higher level earns
    // by producing more often. The diamond chance rises with each level, and growth of that chance
    // appears only in the third row.
    const std::vector<game::MushroomIncome::IncomeRow> expected = {
        {1, 12.0, 0.01, 0.0}, {1, 10.0, 0.05, 0.0}, {1, 8.0, 0.1, 0.05}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].amount, expected[i].amount);
        EXPECT_DOUBLE_EQ(rows[i].interval, expected[i].interval);
        EXPECT_DOUBLE_EQ(rows[i].diamond_chance, expected[i].diamond_chance);
        EXPECT_DOUBLE_EQ(rows[i].diamond_growth, expected[i].diamond_growth);
    }
}
