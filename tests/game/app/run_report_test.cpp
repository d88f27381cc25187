/*
 * Checks that the run report carries the player's choices and the elapsed seconds even when no
 * battle is on screen.
 */
#include "game/app/run_report.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/game_stage.hpp"

TEST(RunReportTest, EveryScreenReportsTheRunsChoices) {
    vk_test::GameStage game;
    auto& run = game.services().run_state;
    run.selected_level = 3;
    run.selected_difficulty = 2;
    run.selected_character = "carrot";
    // Empty slots stay in the report as empty strings, so each plant keeps its position.
    run.selected_loadout = {"pepper", "", "corn", ""};
    run.selected_talent = "power_strike";

    // The report is const, so looking up a key cannot quietly add it.
    const nlohmann::json report = game::RunReport::build(game.stage(), 1.5);
    EXPECT_EQ(report["run"], (nlohmann::json{{"level", 3},
                                             {"difficulty", 2},
                                             {"hero", "carrot"},
                                             {"loadout", {"pepper", "", "corn", ""}},
                                             {"talent", "power_strike"}}));
    // A screen that is not a battle has no battle part.
    EXPECT_FALSE(report.contains("battle"));
    EXPECT_EQ(report["seconds"], 1.5);
}
