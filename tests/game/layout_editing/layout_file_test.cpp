/*
 * Each test opens real battles, changes cells by dragging or by writing a layout file, and
 * compares the resulting rectangles, captions and log lines. Opening a level is what applies its
 * stored layout, so a file has to be in place before open runs. A LogCapture likewise has to exist
 * before the step whose messages it checks. Opening also replaces the map, so cells and the icon
 * are looked up again afterwards and only copied rectangles are carried across.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/key_value_file.hpp"
#include "engine/ui/label.hpp"
#include "layout_editing_fixture.hpp"
#include "support/log_capture.hpp"

using engine::Rect;
using engine::Vec2;
namespace fs = std::filesystem;

namespace {

class LayoutFileTest : public vk_test::LayoutEditingFixture {
protected:
    // Every cell of the open battle can be reached and tapped.
    void expect_reachable_cells() const {
        // These are design coordinates, the full 2560 x 1440 screen. The 60 below is the shortest
        // side a stored cell is brought up to, so a cell can touch an edge but never shrink out of
        // reach.
        const Rect screen{{0, 0}, {2560, 1440}};
        for (const game::PlantCell* c : map->get_cells()) {
            const Rect r{c->position(), c->size()};
            EXPECT_GE(r.left(), screen.left()) << c->name();
            EXPECT_GE(r.top(), screen.top()) << c->name();
            EXPECT_LE(r.right(), screen.right()) << c->name();
            EXPECT_LE(r.bottom(), screen.bottom()) << c->name();
            EXPECT_GE(r.size.x, 60.0f) << c->name();
            EXPECT_GE(r.size.y, 60.0f) << c->name();
        }
    }

    // Derived from the open map's HpLabel, so a battle must be open before this is called.
    Vec2 default_icon_position() const {
        return vk_test::found_at<engine::Label>(*map, "HpLabel").position() +
               game::Weather::ICON_OFFSET;
    }
};

}  // namespace

TEST_F(LayoutFileTest, ASavedLayoutStartsTheNextBattleOfThatLevelAndNoOther) {
    open(2);
    // Kept by value, because the next open replaces the map this cell belongs to.
    const Rect level_two_cell = rect_of(cell("Cell1"));

    open(1);
    switch_editing();
    // The grabs differ on purpose: the first is 20 in from the cell's top left corner, the second
    // 140 in, and the icon is taken by its centre.
    drag(cell("Cell1").global_rect().position + Vec2{20, 20}, {300, 200});
    drag(cell("Cell2").global_rect().position + Vec2{140, 140}, {40, 30});
    drag(icon().global_rect().center(), {500, 400});
    const Rect moved = rect_of(cell("Cell1"));
    const Rect resized = rect_of(cell("Cell2"));
    const Rect icon_rect = rect_of(icon());
    // Capture starts after the edits, so the message found below comes from the save.
    vk_test::LogCapture log;
    click(save_button().global_rect().center());
    EXPECT_TRUE(log.contains("[BattleMap] layout saved to " + layout_path(1).string()));
    EXPECT_EQ(save_button().text(), "已保存");
    // The two checks bracket the caption's return: it still confirms after 0.9 seconds and is back
    // to normal after 1.1.
    game.advance(0.9);
    EXPECT_EQ(save_button().text(), "已保存");
    game.advance(0.2);
    EXPECT_EQ(save_button().text(), "保存布局");

    open(1);
    EXPECT_EQ(rect_of(cell("Cell1")), moved);
    EXPECT_EQ(rect_of(cell("Cell2")), resized);
    EXPECT_EQ(rect_of(icon()), icon_rect);
    // Edit mode is not part of the stored layout, so a new battle starts with it off.
    EXPECT_FALSE(cell("Cell1").editable());

    open(2);
    EXPECT_EQ(rect_of(cell("Cell1")), level_two_cell);
    // Playing level 2 without saving leaves no file behind, not even after a save on level 1.
    EXPECT_FALSE(fs::exists(layout_path(2)));
}

TEST_F(LayoutFileTest, AFailedWriteIsLoggedAndTheButtonStillSaysSaved) {
    // A directory with something in it now occupies the layout file's path, so the path can
    // neither be opened for writing nor simply be replaced by a file.
    fs::create_directories(layout_path(1) / "in_the_way");
    open(1);
    vk_test::LogCapture log;
    click(save_button().global_rect().center());
    EXPECT_TRUE(
        log.contains(spdlog::level::err, "[BattleMap] failed to save layout: cannot_write"));
    // The caption answers the click, not the outcome. The failure shows in the error log and in
    // the false that save_layout returns.
    EXPECT_EQ(save_button().text(), "已保存");
    EXPECT_FALSE(map->save_layout());
}

TEST_F(LayoutFileTest, TheLegacyFileSeedsLevelOneOnly) {
    const fs::path legacy = user_dir() / game::CellLayoutFile::LEGACY_LAYOUT_PATH;
    write_file(legacy, "[Cell1]\nposition = (500.0, 600.0)\n");

    // Level 2 goes first, while level 1 has no file yet: it must neither take the legacy position
    // nor trigger the copy for level 1.
    open(2);
    EXPECT_NE(cell("Cell1").position(), Vec2(500, 600));
    EXPECT_FALSE(fs::exists(layout_path(1)));

    open(1);
    EXPECT_EQ(cell("Cell1").position(), Vec2(500, 600));
    // Reading level 1's own file back shows that the legacy values were copied to disk and not
    // just applied to this battle.
    engine::KeyValueFile copied;
    ASSERT_EQ(copied.load(layout_path(1)), engine::KeyValueFile::Error::none);
    EXPECT_EQ(copied.get("Cell1", "position"), engine::Value(Vec2(500, 600)));

    // Once level 1 has a file of its own the legacy one is left alone.
    write_file(legacy, "[Cell1]\nposition = (700.0, 700.0)\n");
    open(1);
    EXPECT_EQ(cell("Cell1").position(), Vec2(500, 600));
}

TEST_F(LayoutFileTest, ALegacyFileThatCannotBeCopiedIsWarnedAboutAndTheLevelKeepsItsCells) {
    const fs::path legacy = user_dir() / game::CellLayoutFile::LEGACY_LAYOUT_PATH;
    // A directory in place of the legacy file makes the path exist while leaving nothing that can
    // be copied as a file.
    fs::create_directories(legacy);
    open(1, "none");
    // The first open supplies the level's own rectangle. The failed copy leaves level 1 without a
    // file, so the second open tries again, this time with the log captured.
    const Rect own = rect_of(cell("Cell1"));
    vk_test::LogCapture log;
    open(1, "none");
    EXPECT_TRUE(log.contains(spdlog::level::warn, "[BattleMap] migrate legacy layout to " +
                                                      layout_path(1).string() + " failed: "));
    EXPECT_EQ(rect_of(cell("Cell1")), own);
}

TEST_F(LayoutFileTest, TheWeatherIconSitsWhereLevelOnePutItOnLevelsWithAFileOfTheirOwn) {
    write_file(layout_path(1),
               "[Cell1]\nposition = (10.0, 10.0)\n"
               "[WeatherIcon]\nposition = (300.0, 310.0)\nsize = (100.0, 100.0)\n");
    write_file(layout_path(2),
               "[Cell1]\nposition = (800.0, 810.0)\n"
               "[WeatherIcon]\nposition = (1500.0, 900.0)\n");
    // Level 2 takes its cells from its own file but the icon from level 1's, so the (1500, 900)
    // stored here is ignored.
    open(2);
    EXPECT_EQ(cell("Cell1").position(), Vec2(800, 810));
    EXPECT_EQ(rect_of(icon()), Rect(300, 310, 100, 100));

    // Without a file of its own the level falls back to the default icon place, although level 1's
    // file still holds an icon section.
    fs::remove(layout_path(2));
    open(2);
    EXPECT_EQ(rect_of(icon()), Rect(default_icon_position(), game::Weather::ICON_SIZE));
}

TEST_F(LayoutFileTest, StoredRectanglesAreClampedIntoTheScreenWithAWarningNamingBoth) {
    write_file(layout_path(1), "[Cell1]\nposition = (100.0, 50.0)\nsize = (900.0, 40.0)\n");
    open(1);
    vk_test::LogCapture log;
    // Loading directly allows a viewport smaller than the real screen. Width 900 is cut to 800 and
    // height 40 raised to 60; with the full width used, x has no room left and goes from 100 to 0,
    // while y stays at 50.
    game::CellLayoutFile(user_dir(), 1).load(map->get_cells(), &icon(), {800, 600});
    EXPECT_EQ(rect_of(cell("Cell1")), Rect(0, 50, 800, 60));
    EXPECT_TRUE(log.contains(spdlog::level::warn,
                             "[BattleMap] layout 'Cell1' clamped (100, 50)/(900, 40) -> "
                             "(0, 50)/(800, 60) (viewport (800, 600))"));
}

namespace {

// One damaged layout file, the rectangle Cell1 must end up with, and a fragment of the warning it
// must cause.
struct BrokenFile {
    std::string what;
    std::string text;
    // Cell1 stands at (141, 167), 150 x 150, in the level's own data.
    Rect cell1;
    // Matched as a part of a message logged at warn level.
    std::string logged;
};

// The expected result when stored values are dropped instead of clamped.
const Rect OWN{141, 167, 150, 150};

// Size is settled before position: 9000 x 40 becomes 2560 x 60, which forces x to 0, and a y of
// 99999 ends at 1440 - 150 = 1290. A point with one bad component is dropped whole, so (200, nan)
// does not leave a width of 200. A bad section for an unknown cell does not stop the good one
// beside it.
const std::vector<BrokenFile> BROKEN_FILES = {
    {"too wide and too flat", "[Cell1]\nsize = (9000.0, 40.0)\n", {0, 167, 2560, 60}, "clamped"},
    {"off the screen", "[Cell1]\nposition = (-500.0, 99999.0)\n", {0, 1290, 150, 150}, "clamped"},
    {"huge",
     "[Cell1]\nposition = (1e30, 1e30)\nsize = (1e30, 1e30)\n",
     {0, 0, 2560, 1440},
     "clamped"},
    {"zero size", "[Cell1]\nsize = (0.0, 0.0)\n", {141, 167, 60, 60}, "clamped"},
    {"negative size", "[Cell1]\nsize = (-30.0, -45.0)\n", {141, 167, 60, 60}, "clamped"},
    {"not a number", "[Cell1]\nposition = (nan, 10.0)\nsize = (200.0, nan)\n", OWN,
     "not a finite point"},
    {"infinite", "[Cell1]\nsize = (inf, 100.0)\n", OWN, "not a finite point"},
    {"a text for a point", "[Cell1]\nposition = \"far away\"\n", OWN, "not a finite point"},
    {"a list for a point", "[Cell1]\nposition = [400, 500]\nsize = 90\n", OWN,
     "not a finite point"},
    {"an unknown cell beside a good one",
     "[NoSuchCell]\nposition = (1.0, 1.0)\n[Cell1]\nposition = (400.0, 500.0)\n",
     {400, 500, 150, 150},
     "naming no cell, such as 'NoSuchCell'"},
    {"not the file's format", "position = (1.0, 2.0)\n[Cell1\n", OWN, "[KeyValueFile]"},
};

}  // namespace

TEST_F(LayoutFileTest, ABrokenFileIsLoggedAndTheBattleStartsWithReachableCells) {
    for (const BrokenFile& c : BROKEN_FILES) {
        SCOPED_TRACE(c.what);
        write_file(layout_path(1), c.text);
        // Created before open, since the file is read and complained about while the battle
        // starts. A fresh capture for each case keeps an earlier warning from satisfying a later
        // one.
        vk_test::LogCapture log;
        open(1);
        EXPECT_EQ(rect_of(cell("Cell1")), c.cell1);
        EXPECT_TRUE(log.contains(spdlog::level::warn, c.logged));
        expect_reachable_cells();
    }
}

TEST_F(LayoutFileTest, ABrokenIconSectionKeepsTheIconOnTheScreenAtASizeItCanHave) {
    write_file(layout_path(1), "[WeatherIcon]\nposition = (nan, nan)\nsize = (1000.0, 2.0)\n");
    open(1);
    // The unusable position falls back to the default while the size is clamped on its own: width
    // 1000 comes down to 320 and height 2 goes up to 48.
    EXPECT_EQ(rect_of(icon()), Rect(default_icon_position(), {320, 48}));

    write_file(layout_path(1), "[WeatherIcon]\nposition = (-4000.0, 9000.0)\n");
    open(1);
    // Clamped to the bottom left corner: the icon is 160 high, so its lowest y is 1440 - 160 =
    // 1280.
    EXPECT_EQ(rect_of(icon()), Rect({0, 1440 - 160}, game::Weather::ICON_SIZE));
}
