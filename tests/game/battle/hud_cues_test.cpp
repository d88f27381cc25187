/*
 * Checks the cues shown over a battle: the banner that announces each wave, the price that floats
 * up after a paid planting, and the pulse of the coin and diamond readouts. The tests open a level
 * with a chosen starting wave and wave length, step the clock, and read positions, opacity, scale
 * and text from the map's children. Most moments are worked out from the cues' own timing
 * constants, so the tests follow when those change. The banner's choice of place is also tested
 * alone, on plain rectangles.
 */
#include "game/battle/hud_cues.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_fixture.hpp"
#include "engine/core/stage.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/levels.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/wave_manager.hpp"
#include "support/found.hpp"
#include "support/log_capture.hpp"

using game::BattleMap;
using game::NoticePanel;
using game::ReadoutCues;
using game::WaveBanner;

namespace {

constexpr double FRAME = 1.0 / 60.0;
// The banner slides in, holds and slides out, so the slide time counts twice.
constexpr double BANNER_SECONDS = 2.0 * WaveBanner::SLIDE_SECONDS + WaveBanner::HOLD_SECONDS;

class HudCuesTest : public vk_test::BattleFixture {
protected:
    // Level `level` on its own layout; its waves start at `start_wave` and last `wave_time`.
    BattleMap* open_level(int level, int start_wave = 1, double wave_time = 60.0) {
        // The waves are set in the tweak passed to open(), before the battle is set up, so that
        // the very first banner already belongs to start_wave. The lambda copies the two numbers.
        map = open(game::Levels::of(level).layout, level, [=](BattleMap& m) {
            auto& waves = vk_test::found_at<game::WaveManager>(m, "WaveManager");
            waves.set_start_wave(start_wave);
            waves.set_wave_time(wave_time);
        });
        return map;
    }

    // Null whenever no banner is up, which several tests expect; shown_banner() is for places
    // where one has to be there.
    NoticePanel* banner() const { return map->find_as<NoticePanel>(WaveBanner::PANEL_NAME); }
    NoticePanel& shown_banner() const { return vk_test::found(banner(), "the wave banner"); }

    // Gives an empty string for a missing banner or label as well as for an empty label, so a test
    // that expects "" has to check the banner itself first.
    std::string banner_line(const char* line) const {
        const NoticePanel* panel = banner();
        const auto* label =
            panel ? panel->find_as<engine::Label>(std::string("Lines/") + line) : nullptr;
        return label ? label->text() : std::string();
    }

    std::vector<engine::Rect> cell_rects() const {
        std::vector<engine::Rect> rects;
        for (const game::PlantCell* cell : map->get_cells())
            rects.push_back(cell->global_rect());
        return rects;
    }

    engine::Label& readout(const char* name) const {
        return vk_test::found_at<engine::Label>(*map, name);
    }

    // The floats share one name, so the children are scanned instead of asking for a single match.
    // One that is already marked for removal counts as gone.
    std::vector<engine::Label*> spend_floats() const {
        std::vector<engine::Label*> floats;
        for (const auto& child : map->children()) {
            if (child->name() == ReadoutCues::SPEND_NAME && !child->is_removal_pending())
                floats.push_back(&vk_test::found(dynamic_cast<engine::Label*>(child.get()),
                                                 ReadoutCues::SPEND_NAME));
        }
        return floats;
    }

    ReadoutCues& cues() const { return vk_test::found_at<ReadoutCues>(*map, "ReadoutCues"); }

    BattleMap* map = nullptr;
};

// Every level's banner names its wave, and the last wave's the level's boss; the banner's
// whole slide, sampled frame by frame, keeps off every cell of the level's layout.
TEST_F(HudCuesTest, EachLevelsBannerNamesTheWaveAndTheLastOneTheBossAndNeverCoversACell) {
    struct Case {
        int level;
        const char* boss_line;
    };
    // Level 7 is the one with a boss of its own; the others share theirs.
    const Case cases[] = {
        {1, "首领来袭：毛虫大王"}, {2, "首领来袭：毛虫大王"}, {3, "首领来袭：毛虫大王"},
        {4, "首领来袭：毛虫大王"}, {5, "首领来袭：毛虫大王"}, {6, "首领来袭：毛虫大王"},
        {7, "首领来袭：食叶恐龙"}, {8, "首领来袭：毛虫大王"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Wave 14 lasts a single second, so the last wave, 15, comes almost at once and both kinds
        // of banner are seen in a short run.
        open_level(c.level, 14, 1.0);
        ASSERT_NE(banner(), nullptr);
        EXPECT_EQ(banner_line("Title"), "第 14 波");
        EXPECT_EQ(banner_line("Text"), "");

        const auto cells = cell_rects();
        // Without this, a last banner that never appeared would skip the boss check unnoticed.
        bool seen_last_wave = false;
        // Runs through wave 14's one second and then the full time of wave 15's banner.
        for (double t = 0.0; t < 1.0 + BANNER_SECONDS; t += FRAME) {
            game.advance(FRAME);
            const NoticePanel* panel = banner();
            if (!panel)
                continue;
            for (const engine::Rect& cell : cells)
                ASSERT_FALSE(panel->global_rect().intersects(cell)) << "at " << t << " s";
            if (banner_line("Title") == "第 15 波") {
                seen_last_wave = true;
                EXPECT_EQ(banner_line("Text"), c.boss_line);
            }
        }
        EXPECT_TRUE(seen_last_wave);
        game.advance(1.0);
    }
}

TEST_F(HudCuesTest, BannerComesAgainAtTheNextWaveAndLeavesWhenItHasSlidOut) {
    open_level(1, 1, 3.0);
    EXPECT_EQ(banner_line("Title"), "第 1 波");
    // Just past the banner's end. The next step brings the total to 3.1 s, just after the second
    // wave starts at 3 s, which needs the banner's time to stay below the wave's.
    game.advance(BANNER_SECONDS + 0.1);
    EXPECT_EQ(banner(), nullptr);
    game.advance(3.0 - BANNER_SECONDS);
    EXPECT_EQ(banner_line("Title"), "第 2 波");
}

// The banner moves on battle time: 0.2 s at 1.5× puts it where 0.3 s at 1× does, a pause
// holds it where it is, and at 1.5× it is gone after two thirds of its time.
TEST_F(HudCuesTest, BannerFollowsPauseAndFastSpeed) {
    open_level(1);
    game.advance(0.3);
    // Kept as copies, since opening the level again replaces the map and its banner.
    const engine::Vec2 at_normal_speed = shown_banner().position();
    const float opacity_at_normal_speed = shown_banner().opacity();

    open_level(1);
    game.stage().set_time_scale(1.5);
    game.advance(0.2);
    EXPECT_NEAR(shown_banner().position().y, at_normal_speed.y, 0.01f);
    EXPECT_NEAR(shown_banner().opacity(), opacity_at_normal_speed, 0.001f);

    game.stage().set_paused(true);
    game.advance(5.0);
    ASSERT_NE(banner(), nullptr);
    EXPECT_NEAR(shown_banner().position().y, at_normal_speed.y, 0.01f);

    game.stage().set_paused(false);
    // At 1.5× the whole banner takes BANNER_SECONDS / 1.5 of real time, of which 0.2 s were used
    // before the pause; the paused 5 s don't count. This stops 0.05 s before the end, and the 0.1
    // s below goes 0.05 s past it.
    game.advance(BANNER_SECONDS / 1.5 - 0.2 - 0.05);
    EXPECT_NE(banner(), nullptr);
    game.advance(0.1);
    EXPECT_EQ(banner(), nullptr);
}

TEST_F(HudCuesTest, BannerKeepsClearOfTheWeatherNoticeUpAtTheStart) {
    // Set before the level opens, because the notice has to be up from the start.
    weather = "fog";
    open_level(1);
    const auto& notice = vk_test::found_at<NoticePanel>(*map, "WeatherNotice");
    for (double t = 0.0; t < BANNER_SECONDS; t += FRAME) {
        game.advance(FRAME);
        if (const NoticePanel* panel = banner()) {
            ASSERT_FALSE(panel->global_rect().intersects(notice.global_rect())) << "at " << t;
        }
    }
}

TEST(WaveBannerPlaceTest, RestsInTheOnlyGapAndHasNoPlaceWhenCellsFillTheMap) {
    // Cells in a wall everywhere but a band whose slide fits with room to spare.
    const float gap_top = 700.0f;
    // The band holds the banner's height and its slide with 40 px over, which must cover CLEARANCE
    // at both the top and the bottom.
    const float gap_bottom = gap_top + WaveBanner::SLIDE + WaveBanner::SIZE.y + 40.0f;
    const std::vector<engine::Rect> walls{{0.0f, 0.0f, 2560.0f, gap_top},
                                          {0.0f, gap_bottom, 2560.0f, 1440.0f - gap_bottom}};
    const auto rest = WaveBanner::resting_rect(walls);
    ASSERT_TRUE(rest.has_value());
    // The whole path of the slide is checked, since a banner that rests clear of the cells could
    // still cross one on its way in or out.
    const engine::Rect swept = WaveBanner::swept_rect(*rest);
    EXPECT_GE(swept.top(), gap_top + WaveBanner::CLEARANCE);
    EXPECT_LE(swept.bottom(), gap_bottom - WaveBanner::CLEARANCE);

    const std::vector<engine::Rect> full{{0.0f, 0.0f, 2560.0f, 1440.0f}};
    EXPECT_FALSE(WaveBanner::resting_rect(full).has_value());
}

TEST_F(HudCuesTest, AMapWithoutRoomForTheBannerShowsItAtTheTopWithAWarning) {
    // Capturing starts before the map opens, as the first banner is placed, and the warning
    // written, during opening.
    vk_test::LogCapture log;
    map = open("scenes/battle_map", 1, [](BattleMap& m) {
        // One cell is stretched over the full 2560 by 1440 map, which leaves no free band
        // anywhere.
        auto& first = vk_test::found_at<game::PlantCell>(m, "GridLayer/Cell1");
        first.set_position({0.0f, 0.0f});
        first.set_size({2560.0f, 1440.0f});
    });
    ASSERT_NE(banner(), nullptr);
    EXPECT_TRUE(log.contains("[WaveBanner] no place clear of the cells"));
}

// A paid planting sends its price up from the coin readout; a free one sends nothing.
TEST_F(HudCuesTest, PaidPlantingSendsItsPriceRisingFromTheCoinReadout) {
    open_level(1);
    const auto cells = map->get_cells();
    ASSERT_GE(cells.size(), 2u);
    game::PlantCell* cell = cells.front();
    // Restoring a plant costs nothing, so no price may float up. It uses the last cell, which
    // keeps the first one empty for the paid plantings below.
    map->_place_plant_for_restore(cells.back(), "pepper");
    EXPECT_TRUE(spend_floats().empty());

    struct Case {
        const char* what;
        const char* text;
    };
    // Both rounds plant in the same cell, so the second is a replanting and costs 3 instead of 5.
    // The sign in the text is a true minus sign, not a hyphen.
    for (const Case& c : {Case{"first planting", "−5"}, Case{"replanting", "−3"}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(map->place_plant(cell, "pepper"));
        auto floats = spend_floats();
        ASSERT_EQ(floats.size(), 1u);
        engine::Label& spend = *floats.front();
        EXPECT_EQ(spend.text(), c.text);
        const float start_y = spend.position().y;
        // y grows downwards: the price starts below the coin readout, and rising means that its y
        // gets smaller.
        EXPECT_GT(start_y, readout("CoinLabel").position().y);

        game.advance(ReadoutCues::SPEND_SECONDS * 0.5);
        EXPECT_LT(spend.position().y, start_y);
        EXPECT_LT(spend.opacity(), 1.0f);
        EXPECT_GT(spend.opacity(), 0.0f);
        // Goes 0.1 s past the float's life, so the next round finds only its own. The label may be
        // gone after this step, so `spend` must not be used again.
        game.advance(ReadoutCues::SPEND_SECONDS * 0.5 + 0.1);
        EXPECT_TRUE(spend_floats().empty());
    }
}

// A readout pulses when its amount grows, on its own, and settles back where it rests.
TEST_F(HudCuesTest, ReadoutsPulseWhenTheyGrowAndOnlyThen) {
    open_level(1);
    game.advance(0.1);
    const engine::Vec2 coin_rest = readout("CoinLabel").position();

    // Spending must not pulse: the scale is read at half the pulse time, where a pulse would be
    // plain to see.
    map->wallet().add_coins(-2);
    game.advance(ReadoutCues::PULSE_SECONDS * 0.5);
    EXPECT_FLOAT_EQ(cues().coin_scale(), 1.0f);

    map->wallet().add_coins(3);
    game.advance(ReadoutCues::PULSE_SECONDS * 0.5);
    EXPECT_GT(cues().coin_scale(), 1.1f);
    EXPECT_FLOAT_EQ(cues().diamond_scale(), 1.0f);
    EXPECT_GT(readout("CoinLabel").scale().x, 1.1f);
    // A full pulse time on top of the half already run is well past the end, so scale and place
    // must both be back at rest.
    game.advance(ReadoutCues::PULSE_SECONDS);
    EXPECT_FLOAT_EQ(readout("CoinLabel").scale().x, 1.0f);
    EXPECT_EQ(readout("CoinLabel").position(), coin_rest);

    // Each readout pulses alone, so the coins have to stay still while the diamonds grow.
    map->wallet().add_diamonds(1);
    game.advance(ReadoutCues::PULSE_SECONDS * 0.5);
    EXPECT_GT(cues().diamond_scale(), 1.1f);
    EXPECT_FLOAT_EQ(cues().coin_scale(), 1.0f);
}

}  // namespace
