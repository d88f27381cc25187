// The hero select from its real layout, opened as the game opens it: a first press highlights,
// a second on the same hero chooses it and moves on, back writes nothing, and each way out
// stays put with its log line when it cannot leave.
#include "game/screens/character_select.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/label.hpp"
#include "game/app/run_report.hpp"
#include "game/heroes/hero_roster.hpp"
#include "game/services/bgm_player.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using game::CharacterSelect;
using game::HandOverStore;
using game::HeroRoster;

namespace {

// Also the path the stage reports while this screen is up, which is how the tests tell that it has
// not been left.
constexpr const char* LAYOUT = "scenes/character_select";
// A layout that exists, standing in for the screens before and after this one.
constexpr const char* REACHABLE = "scenes/settings";

// Holds a game stage, a log capture and a record of the three events the screen sends. The record
// runs on across all screens opened in one test, so a test that opens several resets the parts it
// checks.
struct CharacterSelectFixture : ::testing::Test {
    vk_test::GameStage game;
    vk_test::LogCapture log;
    std::vector<std::string> highlighted;
    std::vector<std::string> selected;
    int back_requests = 0;

    // The run state and the hand-over store live in the services and not in the screen, so a
    // choice can still be read after the screen has gone.
    void SetUp() override { game.services().attach(game.stage()); }

    // The screen as the level select opens it.
    CharacterSelect& open_as_laid_out() {
        // Throws because the fatal gtest asserts need a function returning void, and this one
        // returns a reference. The test then fails at once instead of going on without a screen.
        if (game.stage().change_screen(LAYOUT) != engine::ScreenError::ok)
            throw std::runtime_error("cannot open " + std::string(LAYOUT));
        game.stage().frame(0.0);  // swapped in and drawn, so its controls are under the pointer
        // The cast to a reference throws if the layout builds some other kind of screen.
        auto& screen = dynamic_cast<CharacterSelect&>(*game.stage().current_screen());
        // The handlers are connected once the screen is up, so the record holds only what happens
        // from here on.
        screen.character_highlighted.connect(
            [this](const std::string& id) { highlighted.push_back(id); });
        screen.character_selected.connect(
            [this](const std::string& id) { selected.push_back(id); });
        screen.back_requested.connect([this] { ++back_requests; });
        return screen;
    }
    // The same with its ways out pointed at `next` and `back`.
    CharacterSelect& open(const std::string& next = REACHABLE,
                          const std::string& back = REACHABLE) {
        // The paths may be replaced after opening because the screen reads them when it leaves.
        CharacterSelect& screen = open_as_laid_out();
        screen.next_scene_path = next;
        screen.back_scene_path = back;
        return screen;
    }
    // Presses and releases at the centre of the control, which is looked up on the screen now
    // showing. Each half gets its own frame, so a click takes 1/30 s of game time, and a screen
    // change it causes has happened by the time this returns.
    void click(std::string_view name) {
        const engine::Rect box =
            vk_test::found_at<engine::UiElement>(*game.stage().current_screen(), name)
                .global_rect();
        const engine::Vec2 at = box.position + box.size * 0.5f;
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        game.stage().frame(1.0 / 60.0);
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        game.stage().frame(1.0 / 60.0);
    }
    // Takes the roster's id, such as "carrot", and lets the screen translate it into the name of
    // the control.
    void click_hero(std::string_view hero_id) { click(CharacterSelect::button_name(hero_id)); }
    // Unlike click, this queues press and release together and runs one frame for both.
    void press_escape() {
        game.stage().push_input(InputEvent::key_event("Escape", true));
        game.stage().push_input(InputEvent::key_event("Escape", false));
        game.stage().frame(1.0 / 60.0);
    }
    // The heroes whose highlight panel shows.
    static std::vector<std::string> shown_panels(const CharacterSelect& screen) {
        // Collects the ids in roster order. Callers compare the whole list, so a second panel left
        // showing fails the test as surely as a missing one.
        std::vector<std::string> shown;
        for (const game::HeroDef& hero : HeroRoster::heroes()) {
            if (vk_test::found_at<engine::Element>(screen, CharacterSelect::highlight_name(hero.id))
                    .visible())
                shown.emplace_back(hero.id);
        }
        return shown;
    }
    // Paths go down through the children with slashes, as in "CarrotHighlight/Info/Name".
    static std::string text(const CharacterSelect& screen, const std::string& path) {
        return vk_test::found_at<engine::Label>(screen, path).text();
    }
    game::RunState& run() { return game.services().run_state; }
    // Tells only whether a choice was left in the store, not which one.
    bool handed_over() { return game.services().hand_over.has(HandOverStore::SELECTED_CHARACTER); }
};

TEST_F(CharacterSelectFixture, OpensWithNothingHighlightedToTheMenuMusic) {
    // Starts the battle track first, so the menu track checked below can only come from opening
    // the screen.
    game.services().bgm.play_battle();
    CharacterSelect& screen = open();
    EXPECT_EQ(screen.highlighted(), "");
    EXPECT_TRUE(shown_panels(screen).empty());
    EXPECT_EQ(game.services().bgm.player()->stream_path(), game::BgmPlayer::BACKGROUND_TRACK);
    const nlohmann::json report = game::RunReport::build(game.stage(), 0.0);
    EXPECT_EQ(report["screen"], LAYOUT);
    // Compared as a whole object, so an extra entry in the menu part would fail as well.
    EXPECT_EQ(report["menu"], (nlohmann::json{{"hero", ""}}));
    EXPECT_FALSE(log.contains(spdlog::level::warn, "CharacterSelect:")) << "layout complete";
}

// Each hero's button is its own: the first press highlights that hero and fades its panel in
// alone, the second stores it and leaves; each press clicks once.
TEST_F(CharacterSelectFixture, ASecondPressOnTheHighlightedHeroChoosesItAndMovesOn) {
    for (const game::HeroDef& hero : HeroRoster::heroes()) {
        const std::string id(hero.id);
        // The run state and the store keep the previous hero's choice from one round to the next.
        // Without this reset the checks that a first press stores nothing would fail from the
        // second hero on.
        run().selected_character = "";
        game.services().hand_over.remove(HandOverStore::SELECTED_CHARACTER);
        highlighted.clear();
        selected.clear();
        CharacterSelect& screen = open();
        // The count grows through the whole test, so each round measures the difference from here.
        const size_t clicks_before = game.audio().play_count("ui_click.mp3");

        click_hero(id);
        EXPECT_EQ(highlighted, std::vector<std::string>{id});
        EXPECT_TRUE(selected.empty()) << id;
        EXPECT_EQ(shown_panels(screen), std::vector<std::string>{id});
        engine::Element& panel =
            vk_test::found_at<engine::Element>(screen, CharacterSelect::highlight_name(id));
        // Only the frames of the click have passed, so the panel is visible but still mostly
        // transparent.
        EXPECT_LT(panel.opacity(), 0.5f) << id << ": fading in";
        game.advance(CharacterSelect::HIGHLIGHT_FADE_SECONDS);
        EXPECT_FLOAT_EQ(panel.opacity(), 1.0f) << id;
        // A highlight alone leaves no trace: neither the run state nor the store is touched until
        // the second press.
        EXPECT_EQ(run().selected_character, "") << id;
        EXPECT_FALSE(handed_over()) << id;
        EXPECT_EQ(game.stage().current_screen_path(), LAYOUT) << id;
        EXPECT_EQ(game::RunReport::build(game.stage(), 0.0)["menu"]["hero"], id);

        click_hero(id);
        EXPECT_EQ(selected, std::vector<std::string>{id});
        // The second press is a choice and not another highlight, so the count stays at one.
        EXPECT_EQ(highlighted.size(), 1u) << id;
        EXPECT_EQ(run().selected_character, id);
        // The choice goes to two places, the run state and the hand-over store, and both must hold
        // the same id.
        EXPECT_EQ(game.services().hand_over.get(HandOverStore::SELECTED_CHARACTER).as_text(), id);
        // The stage now shows another screen, so screen and panel must not be used after the
        // second press.
        EXPECT_EQ(game.stage().current_screen_path(), REACHABLE) << id;
        EXPECT_EQ(game.audio().play_count("ui_click.mp3") - clicks_before, 2u) << id;
    }
}

TEST_F(CharacterSelectFixture, PressingOtherHeroesOnlyMovesTheHighlight) {
    // Starts with a hero already chosen, so that any write, even of an empty id, would be noticed.
    run().selected_character = "cabbage";
    CharacterSelect& screen = open();
    // Broccoli is pressed twice, but with carrot in between. Only a press on the hero highlighted
    // at that moment chooses, so coming back to broccoli counts as a first press again.
    for (const char* id : {"broccoli", "carrot", "broccoli"})
        click_hero(id);
    EXPECT_EQ(highlighted, (std::vector<std::string>{"broccoli", "carrot", "broccoli"}));
    EXPECT_TRUE(selected.empty());
    // Gives the last panel its full fade, so that it can be checked as opaque and as the only one
    // showing.
    game.advance(CharacterSelect::HIGHLIGHT_FADE_SECONDS);
    EXPECT_EQ(shown_panels(screen), std::vector<std::string>{"broccoli"});
    EXPECT_FLOAT_EQ(vk_test::found_at<engine::Element>(screen, "BroccoliHighlight").opacity(),
                    1.0f);
    EXPECT_EQ(screen.highlighted(), "broccoli");
    EXPECT_EQ(run().selected_character, "cabbage");
    EXPECT_EQ(game.stage().current_screen_path(), LAYOUT);
}

// The back button and Escape leave alike, after a highlight too, and write nothing.
TEST_F(CharacterSelectFixture, GoingBackStoresNothing) {
    // The first round leaves with the back button, the second with Escape.
    for (const bool by_key : {false, true}) {
        run().selected_character = "cabbage";
        back_requests = 0;
        open();
        // Leaves a highlight standing before going back, to show that it is dropped and not taken
        // for a choice.
        click_hero("carrot");
        if (by_key)
            press_escape();
        else
            click("BackButton");
        EXPECT_EQ(back_requests, 1) << by_key;
        EXPECT_EQ(game.stage().current_screen_path(), REACHABLE) << by_key;
        EXPECT_EQ(run().selected_character, "cabbage") << by_key;
        // Nothing in this test ever chooses a hero, so the store needs no clearing between rounds.
        EXPECT_FALSE(handed_over()) << by_key;
        EXPECT_TRUE(selected.empty()) << by_key;
    }
}

// A way out that is empty or cannot start leaves the screen up with its log line; a choice
// is stored all the same.
TEST_F(CharacterSelectFixture, AWayOutThatCannotLeaveStaysWithItsLogLine) {
    // The log line prints the error as a number. Taking it from the enum keeps the expected text
    // right if the values are reordered.
    const std::string not_found = std::to_string(static_cast<int>(engine::ScreenError::not_found));
    struct Case {
        const char* target;
        bool choosing;  // the choice's way out, else back's
        spdlog::level::level_enum level;
        std::string line;
    };
    // An empty path is only a warning, since there is nowhere to go, while a path that cannot be
    // opened is an error with its code. Both ways out are tried with both kinds.
    const Case cases[] = {
        {"", true, spdlog::level::warn,
         "CharacterSelect: next_scene_path is empty; character 'cabbage' selected but no "
         "scene to load."},
        {"scenes/nowhere", true, spdlog::level::err,
         "CharacterSelect: failed to load gameplay scene 'scenes/nowhere' (error " + not_found +
             ")."},
        {"", false, spdlog::level::warn,
         "CharacterSelect: back_scene_path is empty; nothing to go back to."},
        {"scenes/nowhere", false, spdlog::level::err,
         "CharacterSelect: failed to go back to 'scenes/nowhere' (error " + not_found + ")."},
    };
    for (const Case& c : cases) {
        log.clear();
        run().selected_character = "";
        // Only the way out under test is broken. The other stays reachable, so a press that took
        // the wrong one would leave the screen and fail the checks.
        CharacterSelect& screen =
            c.choosing ? open(c.target, REACHABLE) : open(REACHABLE, c.target);
        click_hero("cabbage");
        // The hero is already highlighted here, so one more press chooses it.
        if (c.choosing)
            click_hero("cabbage");
        else
            click("BackButton");
        EXPECT_TRUE(log.contains(c.level, c.line)) << c.line;
        // Compares the screen object itself, because the path alone would look the same if the
        // screen had been closed and opened again.
        EXPECT_EQ(game.stage().current_screen(), &screen) << c.line;
        EXPECT_EQ(game.stage().current_screen_path(), LAYOUT) << c.line;
        // A choice is kept even though the move to the next screen failed, while a failed way back
        // still writes nothing.
        EXPECT_EQ(run().selected_character, c.choosing ? "cabbage" : "") << c.line;
    }
}

TEST_F(CharacterSelectFixture, TheLayoutLeadsToTheLoadoutAndBackToTheLevelSelect) {
    // Opened without open(), which would replace the two paths this test is about.
    CharacterSelect& screen = open_as_laid_out();
    EXPECT_EQ(screen.back_scene_path, "scenes/difficulty_select");
    // The way forward is checked by taking it: the first press highlights and the second leaves
    // for the loadout.
    click_hero("carrot");
    click_hero("carrot");
    EXPECT_EQ(game.stage().current_screen_path(), "scenes/plant_loadout");
    EXPECT_EQ(run().selected_character, "carrot");
}

// The panels tell what the battle will do with each hero.
TEST_F(CharacterSelectFixture, EachPanelDescribesItsOwnHero) {
    // The stem starts the names of a hero's controls: "Carrot" gives the label "CarrotName" and
    // the panel "CarrotHighlight". The remaining texts are what the labels must show, word for
    // word.
    struct Case {
        const char* stem;
        const char* name;
        const char* attack;
        const char* range;
        const char* castle_hp;
        bool has_trait;
    };
    const Case cases[] = {
        {"Broccoli", "西兰花", "近战挥砍，伤害 2", "350 像素", "12 点", true},
        {"Cabbage", "卷心菜", "远程法球，伤害 1", "450 像素", "10 点", true},
        {"Carrot", "胡萝卜", "远程弓箭，伤害 2", "450 像素", "10 点", false},
    };
    // No hero is pressed, so the labels are read while their panels are hidden. The texts have to
    // be in place as soon as the screen opens.
    const CharacterSelect& screen = open();
    for (const Case& c : cases) {
        const std::string info = std::string(c.stem) + "Highlight/Info/";
        EXPECT_EQ(text(screen, std::string(c.stem) + "Name"), c.name);
        EXPECT_EQ(text(screen, info + "Name"), c.name);
        EXPECT_EQ(text(screen, info + "Attack"), c.attack);
        EXPECT_EQ(text(screen, info + "Speed"), "每 2 秒一次") << c.stem;
        EXPECT_EQ(text(screen, info + "Range"), c.range);
        EXPECT_EQ(text(screen, info + "CastleHp"), c.castle_hp);
        // A hero without a trait shows the word for none. Only the carrot does, so the check
        // compares whether the label differs from that word with has_trait.
        EXPECT_EQ(text(screen, info + "Trait") != "无", c.has_trait) << c.stem;
        EXPECT_NE(text(screen, info + "Skill"), "") << c.stem;
    }
}

}  // namespace
