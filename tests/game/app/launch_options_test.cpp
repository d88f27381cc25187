#include "game/app/launch_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::LaunchOptions;

namespace {

LaunchOptions::Parsed parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"veggie-keep"};
    for (const auto& a : args)
        argv.push_back(a.c_str());
    return LaunchOptions::parse(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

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

TEST(LaunchOptionsTest, LoadoutIsACommaListOfUpToFourPlants) {
    const auto parsed = parse({"--loadout", "eggplant,mushroom,cactus"});
    ASSERT_FALSE(parsed.exit_code) << parsed.message;
    EXPECT_EQ(parsed.options.loadout, (std::vector<std::string>{"eggplant", "mushroom", "cactus"}));
    EXPECT_TRUE(parse({"--loadout", "a,b,c,d,e"}).exit_code);
}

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
    EXPECT_FALSE(parsed.options.seed);
    EXPECT_TRUE(parsed.options.user_args.empty());
}

TEST(LaunchOptionsTest, RefusesBadInputWithAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--window", "1600"}, {"--window", "axb"}, {"--window", "10x10"}, {"--frames", "-3"},
        {"--seed", "many"},   {"--level", "0"},    {"--no-such-option"},  {"--seconds"},
    };
    for (const auto& args : cases) {
        const auto parsed = parse(args);
        ASSERT_TRUE(parsed.exit_code) << args.front();
        EXPECT_NE(*parsed.exit_code, 0) << args.front();
        EXPECT_FALSE(parsed.message.empty()) << args.front();
    }
}

TEST(LaunchOptionsTest, HelpExitsWithZeroAndListsOptions) {
    const auto parsed = parse({"--help"});
    ASSERT_TRUE(parsed.exit_code);
    EXPECT_EQ(*parsed.exit_code, 0);
    EXPECT_NE(parsed.message.find("--input-script"), std::string::npos);
}
