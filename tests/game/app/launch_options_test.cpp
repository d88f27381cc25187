/*
 * Checks how the game's command line becomes options, or a message with an exit code. An empty
 * exit code means the game may start, 0 means it was asked only for help, and 2 means the command
 * line was refused. Tests pass plain string lists through a helper that adds the program name.
 * Accepted lines are checked option by option, and refused lines go through one table of arguments
 * and expected message parts.
 */
#include "game/app/launch_options.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/battle/levels.hpp"

using game::LaunchOptions;

namespace {

// Builds the argc and argv pair that main would receive, with the program name in front. There is
// no null pointer after the last argument, so the parser must go by the count. The pointers borrow
// from args, whose strings are usually gone once the calling statement ends, so the result has to
// own its text.
LaunchOptions::Parsed parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"veggie-keep"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    return LaunchOptions::parse(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

// Covers the general options in one line, mixing flags that take a value with ones that do not.
// The battle choices, the level and the loadout have tests of their own.
TEST(LaunchOptionsTest, ReadsEveryOption) {
    const auto parsed = parse(
        {"--data-dir", "/d",          "--user-dir", "/u",           "--seed",     "42",
         "--scene",    "scenes/menu", "--window",   "1280x720",     "--headless", "--frames",
         "30",         "--seconds",   "1.5",        "--screenshot", "s.png",      "--input-script",
         "i.txt",      "--report",    "r.json",     "--fullscreen"});
    ASSERT_FALSE(parsed.exit_code) << parsed.message;
    const auto& o = parsed.options;
    EXPECT_EQ(o.data_dir, "/d");
    EXPECT_EQ(o.user_dir, "/u");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "scenes/menu");
    EXPECT_EQ(o.window_width, 1280);
    EXPECT_EQ(o.window_height, 720);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.frames, 30);
    EXPECT_DOUBLE_EQ(*o.seconds, 1.5);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.input_script, "i.txt");
    EXPECT_EQ(o.report, "r.json");
}

// Tries both spellings, a separate value and one joined by an equals sign. The option that follows
// shows that the list ends where it should and does not swallow its neighbor.
TEST(LaunchOptionsTest, LoadoutIsACommaListOfUpToFourPlants) {
    for (const char* flag : {"--loadout", "--loadout="}) {
        // The trailing equals sign on the flag selects the joined spelling, which needs flag and
        // list in one argument.
        const auto parsed = std::string(flag).ends_with('=')
                                ? parse({"--loadout=eggplant,mushroom,cactus", "--seconds", "5"})
                                : parse({flag, "eggplant,mushroom,cactus", "--seconds", "5"});
        ASSERT_FALSE(parsed.exit_code) << parsed.message;
        EXPECT_EQ(parsed.options.loadout,
                  (std::vector<std::string>{"eggplant", "mushroom", "cactus"}));
        EXPECT_EQ(parsed.options.seconds, 5.0);
    }
}

// Leading zeros do not mean octal: 010 is ten, not eight. Seconds may use an exponent, so 2.5e1 is
// 25, while the table of refusals shows that frames may not.
TEST(LaunchOptionsTest, NumbersAreReadAsPlainDecimals) {
    const auto parsed = parse({"--seed", "010", "--frames", "007", "--seconds", "2.5e1"});
    ASSERT_FALSE(parsed.exit_code) << parsed.message;
    EXPECT_EQ(parsed.options.seed, 10u);
    EXPECT_EQ(parsed.options.frames, 7);
    EXPECT_EQ(parsed.options.seconds, 25.0);
}

TEST(LaunchOptionsTest, EveryBuiltLevelIsAccepted) {
    // Bounded by the constant, so a newly built level is covered without touching this test.
    for (int level = 1; level <= game::Levels::LEVELS_BUILT; ++level) {
        const auto parsed = parse({"--level", std::to_string(level)});
        ASSERT_FALSE(parsed.exit_code) << level << ": " << parsed.message;
        EXPECT_EQ(parsed.options.level, level);
    }
}

// Only the first lone double dash is a separator. What follows is passed on untouched, including a
// second double dash and a flag the parser would otherwise know.
TEST(LaunchOptionsTest, EverythingAfterALoneDoubleDashBelongsToTheGame) {
    const auto parsed = parse({"--headless", "--", "--start-wave=5", "--headless", "--"});
    ASSERT_FALSE(parsed.exit_code);
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.user_args,
              (std::vector<std::string>{"--start-wave=5", "--headless", "--"}));
}

TEST(LaunchOptionsTest, DefaultsWithoutArguments) {
    const auto parsed = parse({});
    ASSERT_FALSE(parsed.exit_code);
    EXPECT_EQ(parsed.options.window_width, 1600);
    EXPECT_EQ(parsed.options.window_height, 900);
    EXPECT_FALSE(parsed.options.headless);
    // The seed stays unset rather than becoming 0, so a seed that was not given can be told from a
    // chosen one.
    EXPECT_FALSE(parsed.options.seed);
    EXPECT_TRUE(parsed.options.user_args.empty());
}

TEST(LaunchOptionsTest, RefusesHostileCommandLinesWithCodeTwoAndAMessageNamingTheValidValues) {
    struct Case {
        // The arguments without the program name, which the helper adds.
        std::vector<std::string> args;
        // A part the refusal message must contain, not the whole message.
        std::string message;
    };
    // One past the last level, computed so that the row stays just outside the range as levels are
    // added.
    const std::string beyond_last_level = std::to_string(game::Levels::LEVELS_BUILT + 1);
    const std::string level_range =
        "a level from 1 to " + std::to_string(game::Levels::LEVELS_BUILT);
    // Rows sit at or just past the limits where they can: 18446744073709551616 is 2 to the power
    // of 64, one more than a 64-bit seed holds, and 1000001 coins is one over the maximum. 1e400
    // is too large for a double. Ids are matched by exact case, so Carrot and Rain are refused.
    // Rows about a battle choice's value also give a level, because without one the message would
    // be about the missing level instead.
    const std::vector<Case> cases = {
        // An empty plant list takes nothing after it.
        {{"--loadout=", "--seconds", "5"}, "wants 1 to 4 plant ids"},
        {{"--loadout", ",", "--seconds", "5"}, "from: pepper, pumpkin"},
        {{"--loadout", "pepper,,corn"}, "got 'pepper,,corn'"},
        {{"--loadout", "pepper,corn,onion,tomato,cactus"}, "wants 1 to 4 plant ids"},
        {{"--loadout", "pepper,parsley"}, "got 'pepper,parsley'"},
        {{"--seconds", "nan"}, "--seconds: wants a number of seconds, 0 or more; got 'nan'"},
        {{"--seconds", "inf"}, "got 'inf'"},
        {{"--seconds", "-1"}, "got '-1'"},
        {{"--seconds", "1e400"}, "got '1e400'"},
        {{"--seconds", "0x10"}, "got '0x10'"},
        {{"--seconds="}, "--seconds: wants a number of seconds"},
        {{"--seconds"}, "--seconds"},
        {{"--frames", "-3"}, "--frames: wants a whole number of frames, 0 or more"},
        {{"--frames", "nan"}, "got 'nan'"},
        {{"--frames", "1e3"}, "got '1e3'"},
        {{"--seed", "-1"}, "--seed: wants a whole number, 0 or more; got '-1'"},
        {{"--seed", "many"}, "got 'many'"},
        {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
        {{"--level", "0"}, level_range},
        {{"--level", beyond_last_level}, level_range + "; got '" + beyond_last_level + "'"},
        {{"--level", "99"}, level_range},
        {{"--level", "2.5"}, level_range},
        {{"--window", "1600"}, "--window wants WxH from 160x90 to 16384x16384"},
        {{"--window", "axb"}, "got axb"},
        {{"--window", "10x10"}, "got 10x10"},
        {{"--window", "99999x900"}, "got 99999x900"},
        {{"--window="}, "--window wants WxH"},
        {{"--screenshot", "x.jpg"}, "--screenshot: wants a file name ending in .png; got 'x.jpg'"},
        {{"--screenshot", "png"}, "ending in .png"},
        {{"--screenshot="}, "ending in .png"},
        {{"--report="}, "--report: wants a file name"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--level", "2", "--hero", "parsley"},
         "--hero: wants one of broccoli, cabbage, carrot; got 'parsley'"},
        {{"--level", "2", "--hero", "Carrot"}, "got 'Carrot'"},
        {{"--level", "2", "--hero="}, "--hero: wants one of"},
        {{"--level", "2", "--talent", "luck"},
         "--talent: wants one of sunshine_bounty, swift_foe, vital_vegetable, vital_burst, "
         "power_strike, tough_shield; got 'luck'"},
        {{"--level", "2", "--difficulty", "0"}, "--difficulty: wants a difficulty from 1 to 3"},
        {{"--level", "2", "--difficulty", "4"}, "got '4'"},
        {{"--level", "2", "--difficulty", "1.5"}, "got '1.5'"},
        {{"--level", "2", "--coins", "-1"}, "--coins: wants a whole number from 0 to 1000000"},
        {{"--level", "2", "--coins", "1000001"}, "got '1000001'"},
        {{"--level", "2", "--diamonds", "0x10"}, "--diamonds: wants a whole number from 0"},
        {{"--level", "2", "--diamonds", "99999999999"}, "got '99999999999'"},
        {{"--level", "2", "--weather", "hail"},
         "--weather: wants one of fog, rain, storm, sunny, none; got 'hail'"},
        {{"--level", "2", "--weather", "Rain"}, "got 'Rain'"},
        {{"--level", "2", "--weather="}, "--weather: wants one of"},
        // They shape a --level battle only; without one they would silently go unused.
        {{"--hero", "carrot"}, "--hero shapes a battle started with --level N"},
        {{"--scene", "scenes/battle_map", "--coins", "50"}, "--coins shapes a battle"},
        {{"--talent", "swift_foe", "--seconds", "2"}, "--talent shapes a battle"},
        {{"--weather", "rain"}, "--weather shapes a battle started with --level N"},
        // A continued battle takes them from the save; taking them too would be ignored.
        {{"--continue", "--level", "2", "--coins", "50"}, "--coins does not go with --continue"},
        {{"--continue", "--hero", "carrot"}, "--hero does not go with --continue"},
        {{"--continue", "--loadout", "pepper"}, "--loadout does not go with --continue"},
        {{"--continue", "--weather", "sunny"}, "--weather does not go with --continue"},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.args);
        const std::string line = testing::PrintToString(c.args);
        // An accepted line has no exit code to dereference, so it is recorded as a failure and
        // skipped; the remaining rows still run.
        if (!parsed.exit_code) {
            ADD_FAILURE() << line << " was taken";
            continue;
        }
        EXPECT_EQ(*parsed.exit_code, 2) << line;
        EXPECT_NE(parsed.message.find(c.message), std::string::npos)
            << line << " says: " << parsed.message;
    }
}

TEST(LaunchOptionsTest, BattleChoicesOfALevelBattleTakeTheirWholeRange) {
    struct Case {
        std::vector<std::string> args;
        std::string hero;
        std::string talent;
        // The numbers are optional so that a choice left out differs from one set to 0, as the
        // second row's coins show.
        std::optional<int> difficulty;
        std::optional<int> coins;
        std::optional<int> diamonds;
    };
    // The second row uses the top difficulty, the fewest coins and the most diamonds. The third
    // puts the hero before the level, so a battle choice may come before the level it depends on,
    // and reads 007 coins as 7. It also needs at least 10 built levels.
    const std::vector<Case> cases = {
        {{"--level", "2"}, "", "", std::nullopt, std::nullopt, std::nullopt},
        {{"--level", "2", "--hero", "carrot", "--talent", "tough_shield", "--difficulty", "3",
          "--coins", "0", "--diamonds", "1000000"},
         "carrot",
         "tough_shield",
         3,
         0,
         1000000},
        {{"--hero=cabbage", "--level=10", "--difficulty=1", "--coins=007"},
         "cabbage",
         "",
         1,
         7,
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.args);
        const std::string line = testing::PrintToString(c.args);
        ASSERT_FALSE(parsed.exit_code) << line << ": " << parsed.message;
        const auto& o = parsed.options;
        EXPECT_EQ(o.hero, c.hero) << line;
        EXPECT_EQ(o.talent, c.talent) << line;
        EXPECT_EQ(o.difficulty, c.difficulty) << line;
        EXPECT_EQ(o.coins, c.coins) << line;
        EXPECT_EQ(o.diamonds, c.diamonds) << line;
    }
}

// The word none is a choice of its own and is kept as text; leaving the option out gives an empty
// string instead.
TEST(LaunchOptionsTest, ALevelBattleTakesEachWeatherAndNone) {
    for (const char* id : {"fog", "rain", "storm", "sunny", "none"}) {
        const auto parsed = parse({"--level", "3", "--weather", id});
        ASSERT_FALSE(parsed.exit_code) << id << ": " << parsed.message;
        EXPECT_EQ(parsed.options.weather, id);
    }
    EXPECT_EQ(parse({"--level", "3"}).options.weather, "");
}

// Only the ending is compared without regard to case. The name itself keeps its spelling, which
// matters on file systems that tell cases apart.
TEST(LaunchOptionsTest, ScreenshotNamesEndingInPngInAnyCaseAreTaken) {
    const auto parsed = parse({"--screenshot", "shots/Level.PNG"});
    ASSERT_FALSE(parsed.exit_code) << parsed.message;
    EXPECT_EQ(parsed.options.screenshot, "shots/Level.PNG");
}

TEST(LaunchOptionsTest, HelpExitsWithZeroAndListsOptions) {
    const auto parsed = parse({"--help"});
    // Asking for help also sets an exit code, so the caller stops, but with 0 instead of the 2 of
    // a refusal.
    ASSERT_TRUE(parsed.exit_code);
    EXPECT_EQ(*parsed.exit_code, 0);
    EXPECT_NE(parsed.message.find("--input-script"), std::string::npos);
}
