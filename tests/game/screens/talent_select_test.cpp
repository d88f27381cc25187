// The talent select on its real layout: the offer drawn from the seeded source, picking a card
// by mouse or touch, confirming into the battle with the talent applied, and the way back,
// which a retry bends for one visit.
#include "game/screens/talent_select.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/layout_source.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/picture.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/battle_overlays.hpp"
#include "game/battle/screen_exit.hpp"
#include "game/services/talent_catalog.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using game::ScreenExit;
using game::TalentSelect;
using vk_test::found_at;

namespace {

// The way back these tests expect when no retry has set another one.
constexpr std::string_view PLANT_LOADOUT = "scenes/plant_loadout";

// The screens back leads to, as bare elements; everything else from the real layouts.
class WaysBackStandIn : public engine::LayoutSource {
public:
    // Keeps only a reference, so the real source has to outlive this one.
    explicit WaysBackStandIn(engine::LayoutSource& real) : real_(real) {}

    // Builds a new element on each call and names it after its path. The tests check only which
    // screen came up, so a bare element is enough; other paths go to the real source unchanged.
    Result instantiate(std::string_view layout_path) override {
        if (layout_path == PLANT_LOADOUT || layout_path == ScreenExit::LEVEL_SELECT)
            return {std::make_unique<engine::Element>(std::string(layout_path)),
                    engine::ScreenError::ok,
                    {}};
        return real_.instantiate(layout_path);
    }

private:
    engine::LayoutSource& real_;
};

// The members' order matters: layouts is initialised from game, so game has to be declared before
// it.
struct TalentSelectFixture : ::testing::Test {
    vk_test::GameStage game;
    vk_test::LogCapture log;
    WaysBackStandIn layouts{game.layouts()};

    void SetUp() override {
        // A fixed seed, so each run of a test draws the same offers. Tests that need another draw
        // reseed before they open the screen.
        game.services().random.reseed(1);
        game.services().attach(game.stage());
        engine::Stage& stage = game.stage();
        // attach takes the whole set of sources at once, so the stage's own resources, sounds,
        // mixer and text measurer are passed back in and only the layouts are swapped.
        stage.attach(&layouts, stage.resources(), stage.sounds(), stage.mixer(),
                     stage.text_measurer());
    }

    game::RunState& run() { return game.services().run_state; }

    // The screen as the loadout opens it, drawn once so its cards are under the pointer.
    TalentSelect& open() {
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function
        // has to return a reference.
        EXPECT_EQ(game.stage().change_screen(ScreenExit::TALENT_SELECT), engine::ScreenError::ok);
        step();
        return shown();
    }
    // The cast gives null when another screen is current, so a test also learns here whether the
    // screen has changed.
    TalentSelect& shown() {
        return vk_test::found(dynamic_cast<TalentSelect*>(game.stage().current_screen()),
                              "the talent select as the screen");
    }
    // One frame at 60 per second. Input is only queued by push_input, so the tests step before
    // they look at its effect.
    void step() { game.advance(1.0 / 60.0); }

    // Cards are numbered from 1, while the pool and picked_index count from 0: card 3 shows
    // pool[2] and is index 2 when picked.
    engine::Picture& card(const TalentSelect& screen, int number) {
        return found_at<engine::Picture>(screen, "Card" + std::to_string(number));
    }
    engine::Button& confirm(const TalentSelect& screen) {
        return found_at<engine::Button>(screen, "ConfirmButton");
    }

    // A press and release a frame apart, as the pointer gives them.
    void tap(engine::Vec2 at, InputEvent press, InputEvent release) {
        // The position is filled in here, so callers can build their events with an empty one and
        // use the same pair for several taps. The events are copies, so the caller's pair stays as
        // it was.
        press.position = at;
        release.position = at;
        game.stage().push_input(press);
        step();
        game.stage().push_input(release);
        step();
    }
    void click(engine::Vec2 at) {
        tap(at, InputEvent::mouse_button({}, InputEvent::left, true),
            InputEvent::mouse_button({}, InputEvent::left, false));
    }
    // Aims at the centre of the element as it is laid out now, so the screen must have been drawn
    // before, as open does.
    void click(const engine::Element& from, std::string_view path) {
        click(found_at<engine::UiElement>(from, path).global_rect().center());
    }
    // Press and release go into the same frame here, unlike in tap.
    void key(const std::string& name) {
        game.stage().push_input(InputEvent::key_event(name, true));
        game.stage().push_input(InputEvent::key_event(name, false));
        step();
    }
    // A running total for the whole test. Where several rounds share it, the count is taken before
    // and after and the difference compared.
    size_t clicks() { return game.audio().play_count("ui_click.mp3"); }
};

TEST_F(TalentSelectFixture, TheOfferIsThreeDifferentTalentsOfTheCatalogInCardOrder) {
    // Four leftover names, one more than an offer holds. Opening must replace them: if it added to
    // them, the pool would have seven entries and the size check would fail.
    run().pending_talent_pool = {"swift_foe", "left", "from", "before"};
    game.services().random.reseed(7);
    TalentSelect& screen = open();

    const std::vector<std::string>& pool = run().pending_talent_pool;
    ASSERT_EQ(pool.size(), 3u);
    // A set drops duplicates, so three entries in it mean three different talents.
    EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), 3u);
    for (int number = 1; number <= 3; ++number) {
        const game::TalentDef* talent = game::TalentCatalog::find(pool[size_t(number - 1)]);
        ASSERT_NE(talent, nullptr) << pool[size_t(number - 1)];
        const engine::Picture& shown_card = card(screen, number);
        EXPECT_EQ(shown_card.picture(), talent->picture) << number;
        // A picture without a size of its own would show nothing although its path is right, so
        // the path check alone is not enough.
        EXPECT_GT(shown_card.natural_size().x, 0.0f) << talent->picture << " is not built";
        EXPECT_EQ(shown_card.tint(), TalentSelect::UNSELECTED_TINT) << number;
        EXPECT_EQ(shown_card.scale(), engine::Vec2(1.0f, 1.0f)) << number;
    }
    EXPECT_EQ(screen.picked_index(), TalentSelect::NONE_PICKED);
    EXPECT_TRUE(confirm(screen).disabled());
    EXPECT_FLOAT_EQ(confirm(screen).inherited_modulate().a, 0.5f);
    // The report must list the offer in the same order as the pool, since JSON arrays compare
    // element by element.
    EXPECT_EQ(game::RunReport::build(game.stage(), 0.0)["menu"]["offered"], nlohmann::json(pool));
    EXPECT_EQ(game.services().bgm.player()->stream_path(), game::BgmPlayer::BACKGROUND_TRACK);
}

// The order on the cards is random too: over many seeds each card shows every talent.
TEST_F(TalentSelectFixture, OverManySeedsEveryTalentAppearsOnEveryCard) {
    // One set for each card, gathering the talents that card has shown.
    std::array<std::set<std::string>, TalentSelect::SLOT_COUNT> seen;
    // Enough draws to make a gap very unlikely: with ten talents drawn evenly, a given one would
    // miss a given card 200 times with odds of 0.9^200, less than one in a billion. The seeds are
    // fixed, so the result does not vary between runs.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        game.services().random.reseed(seed);
        open();
        const std::vector<std::string>& pool = run().pending_talent_pool;
        ASSERT_EQ(pool.size(), seen.size()) << seed;
        EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), pool.size()) << seed;
        for (size_t slot = 0; slot < seen.size(); ++slot)
            seen[slot].insert(pool[slot]);
    }
    // Each set has to reach the size of the catalog, so a talent that never lands on one of the
    // cards fails the test even if the other cards show it.
    for (const auto& slot : seen)
        EXPECT_EQ(slot.size(), game::TalentCatalog::talents().size());
}

// The last pick counts: only that card is tinted and grown about its centre, and each pick
// clicks. A touch picks as a left click does; a right click and a press beside the cards
// change nothing.
TEST_F(TalentSelectFixture, TheLastPickAloneIsTintedAndGrownAndEnablesConfirm) {
    // The events carry no position; tap sets it for each place it presses.
    struct Pointer {
        const char* name;
        InputEvent press;
        InputEvent release;
        bool picks;
    };
    const Pointer pointers[] = {
        {"mouse", InputEvent::mouse_button({}, InputEvent::left, true),
         InputEvent::mouse_button({}, InputEvent::left, false), true},
        {"touch", InputEvent::touch({}, 0, true), InputEvent::touch({}, 0, false), true},
        {"right button", InputEvent::mouse_button({}, InputEvent::right, true),
         InputEvent::mouse_button({}, InputEvent::right, false), false},
    };
    for (const Pointer& pointer : pointers) {
        SCOPED_TRACE(pointer.name);
        // Opened again for each pointer, so a pick from the round before does not count in this
        // one.
        TalentSelect& screen = open();
        // Measured before any pick. Growing about a corner would move the centre, which the
        // comparison at the end of the round would catch.
        const engine::Vec2 centre_before = card(screen, 3).global_rect().center();
        const size_t clicks_before = clicks();
        tap(card(screen, 2).global_rect().center(), pointer.press, pointer.release);
        tap(card(screen, 3).global_rect().center(), pointer.press, pointer.release);
        tap({1280.0f, 1420.0f}, pointer.press, pointer.release);  // below the cards

        // A card number, with 0 for no card. One less is the expected index: 3 gives 2, and 0
        // gives -1 for nothing picked.
        const int picked = pointer.picks ? 3 : 0;
        EXPECT_EQ(screen.picked_index(), picked - 1);
        // Three taps but two clicks: the tap below the cards is silent and also leaves card 3
        // picked.
        EXPECT_EQ(clicks() - clicks_before, pointer.picks ? 2u : 0u);
        for (int number = 1; number <= 3; ++number) {
            const bool is_picked = number == picked;
            const engine::Picture& shown_card = card(screen, number);
            EXPECT_EQ(shown_card.tint(),
                      is_picked ? TalentSelect::SELECTED_TINT : TalentSelect::UNSELECTED_TINT)
                << number;
            const float scale = is_picked ? TalentSelect::SELECTED_SCALE : 1.0f;
            EXPECT_EQ(shown_card.scale(), engine::Vec2(scale, scale)) << number;
        }
        const engine::Vec2 centre_after = card(screen, 3).global_rect().center();
        EXPECT_NEAR(centre_after.x, centre_before.x, 0.01f);
        EXPECT_NEAR(centre_after.y, centre_before.y, 0.01f);
        EXPECT_EQ(confirm(screen).disabled(), !pointer.picks);
        EXPECT_FLOAT_EQ(confirm(screen).inherited_modulate().a, pointer.picks ? 1.0f : 0.5f);
    }
}

TEST_F(TalentSelectFixture, TheMouseShowsAHandOverTheCardsOnly) {
    TalentSelect& screen = open();
    struct Spot {
        const char* name;
        engine::Vec2 at;
        engine::PointerShape shape;
    };
    // The centres are taken from the freshly opened screen, with no card grown. The average of two
    // neighbouring centres lies in the gap between the cards.
    const Spot spots[] = {
        {"card 1", card(screen, 1).global_rect().center(), engine::PointerShape::hand},
        {"between the cards",
         (card(screen, 1).global_rect().center() + card(screen, 2).global_rect().center()) * 0.5f,
         engine::PointerShape::arrow},
        {"card 3", card(screen, 3).global_rect().center(), engine::PointerShape::hand},
        {"below the cards", {1280.0f, 1420.0f}, engine::PointerShape::arrow},
    };
    for (const Spot& spot : spots) {
        game.stage().push_input(InputEvent::mouse_motion(spot.at, {}));
        // The shape is read after a frame, once the queued motion has been handled.
        step();
        EXPECT_EQ(game.stage().pointer_shape(), spot.shape) << spot.name;
    }
}

TEST_F(TalentSelectFixture, ConfirmStoresThePickAndOpensTheLevelsBattleWithTheTalentApplied) {
    run().selected_level = 2;
    TalentSelect& screen = open();
    // A copy, because confirming empties the pool and a reference into it would dangle.
    const std::string offered = run().pending_talent_pool[1];
    click(card(screen, 2).global_rect().center());
    click(screen, "ConfirmButton");

    EXPECT_EQ(game.stage().current_screen_path(), run().battle_scene_path());
    // The literal path pins the level: the comparison above would also pass if the screen and the
    // run state agreed on a wrong battle.
    EXPECT_EQ(game.stage().current_screen_path(), "scenes/battle_map_2");
    EXPECT_TRUE(run().pending_talent_pool.empty());
    const nlohmann::json battle = game::RunReport::build(game.stage(), 0.0)["battle"];
    EXPECT_EQ(battle["talent"], offered);
    // The battle took it: the next battle starts without a talent.
    EXPECT_EQ(run().selected_talent, "");
}

TEST_F(TalentSelectFixture, ConfirmStaysWhenNothingIsPickedTheOfferIsGoneOrTheBattleCannotStart) {
    // An empty logged text means the log is not checked for that case.
    struct Case {
        const char* name;
        bool pick;
        bool empty_the_pool;
        const char* next_scene;
        const char* logged;
    };
    const Case cases[] = {
        {"nothing picked", false, false, "", ""},
        {"offer gone", true, true, "", "[TalentSelect] selected_index 0 out of pool size 0"},
        {"battle missing", true, false, "scenes/no_such_battle",
         "[TalentSelect] failed to load scene 'scenes/no_such_battle' (error 1)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a message from an earlier one cannot satisfy the check.
        log.clear();
        // Reset because a case can leave a talent stored, as the last one does.
        run().selected_talent = "";
        TalentSelect& screen = open();
        const std::string first_card = run().pending_talent_pool[0];
        screen.next_scene_path = c.next_scene;
        if (c.pick)
            click(card(screen, 1).global_rect().center());
        // Emptied after the pick, so the screen still holds index 0 while the pool has no entries,
        // which is the mismatch the expected message reports.
        if (c.empty_the_pool)
            run().pending_talent_pool.clear();
        // Pressed by a call and not by the pointer, which also reaches the handler's side of the
        // button in the first case, where it is disabled.
        confirm(screen).press();
        step();

        // Compares addresses, since a check of the type alone would not tell this screen from
        // another talent select.
        EXPECT_EQ(&shown(), &screen);
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
        // True for the missing battle too: the pick is stored before the battle is loaded, and it
        // stays stored when loading fails.
        const bool stored = c.pick && !c.empty_the_pool;
        EXPECT_EQ(run().selected_talent, stored ? first_card : "");
    }
}

// A defeat's retry leads here with the level select as the way back, for that visit only:
// the next visit, from the loadout, goes back to the loadout. Leaving empties the offer and
// keeps the talent chosen before.
TEST_F(TalentSelectFixture, TheWayBackARetryGivesServesOneVisit) {
    ASSERT_EQ(game.stage().change_screen("scenes/battle_map"), engine::ScreenError::ok);
    step();
    auto& map =
        vk_test::found(dynamic_cast<game::BattleMap*>(game.stage().current_screen()), "the battle");
    // Damage equal to all the hit points left brings the defeat whatever the castle starts with.
    map.apply_castle_damage(map.get_castle_hp());
    step();
    engine::Element* defeat = map.overlays().overlay(game::OverlayKind::defeat);
    ASSERT_NE(defeat, nullptr);
    click(*defeat, "Center/Panel/Buttons/RetryButton");
    step();

    TalentSelect& after_retry = shown();
    EXPECT_EQ(after_retry.back_target(), ScreenExit::LEVEL_SELECT);
    // The run state's path is already empty while the screen still knows its target. The screen
    // has taken it over, and that is what limits it to one visit.
    EXPECT_EQ(run().talent_back_scene_path, "");
    EXPECT_EQ(run().pending_talent_pool.size(), 3u);
    // Set while the screen is open, to show that leaving clears the offer but not this.
    run().selected_talent = "tough_shield";
    key("Escape");
    EXPECT_EQ(game.stage().current_screen_path(), ScreenExit::LEVEL_SELECT);
    EXPECT_TRUE(run().pending_talent_pool.empty());
    EXPECT_EQ(run().selected_talent, "tough_shield");

    // Opened without a path in the run state, so Back falls to the loadout.
    TalentSelect& from_loadout = open();
    click(from_loadout, "BackButton");
    EXPECT_EQ(game.stage().current_screen_path(), PLANT_LOADOUT);
    EXPECT_TRUE(run().pending_talent_pool.empty());
}

}  // namespace
