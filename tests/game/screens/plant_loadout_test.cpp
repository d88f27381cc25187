// The plant loadout from its real layout: which plants the progress file opens, filling and
// emptying the slots with the detail panel following, what the start button stores and the
// exits.
#include "game/screens/plant_loadout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/app/run_report.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/services/bgm_player.hpp"
#include "support/found.hpp"
#include "support/game_stage.hpp"
#include "support/log_capture.hpp"

using engine::InputEvent;
using game::PlantLoadout;
using game::PlantRoster;
using Slots = std::vector<std::string>;

namespace {

// The path for change_screen and, unchanged, the value expected from current_screen_path() and the
// report.
constexpr const char* LAYOUT = "scenes/plant_loadout";
// Level 8 opens mushroom and blueberry, and the redeemed list opens the plants bought with stars.
// The two literals join into one text; write_progress puts the section header in front.
constexpr const char* EVERY_PLANT_OPEN =
    "unlocked_level = 8\n"
    "redeemed_plants = [\"tomato\", \"cactus\", \"cucumber\", \"eggplant\"]\n";

// The element name part of a plant: its id capitalised.
std::string part(std::string id) {
    // Needs a non-empty id that starts with a lowercase letter: for "corn", 'c' - 'a' + 'A' is
    // 'C', giving "Corn". The sum is an int, hence the cast. The id is passed by value, so the
    // caller's string is left alone.
    id.front() = static_cast<char>(id.front() - 'a' + 'A');
    return id;
}

// Each test gets a new stage, services and log. Progress is written first, open() brings the
// screen up, pick() and press_slot() work the controls, and shown_slots() and expect_details_of()
// read back what is drawn, so a test can hold the stored slots against the picture on screen.
struct PlantLoadoutFixture : ::testing::Test {
    vk_test::GameStage game;
    vk_test::LogCapture log;

    // Attached before the test body, so a screen opened there finds its services in place.
    void SetUp() override { game.services().attach(game.stage()); }

    // Replaces the whole file on every call, because opening the stream truncates it; keys left
    // out do not carry over from an earlier case.
    void write_progress(std::string_view keys) {
        std::ofstream(game.services().save_game().progress_path()) << "[progress]\n" << keys;
    }

    // Goes through the stage's own change of screen, which takes effect during the next frame;
    // before that frame current_screen() would still be the old one. Nothing can be altered before
    // set-up this way, so the test that edits the layout builds its screen by hand.
    PlantLoadout& open() {
        EXPECT_EQ(game.stage().change_screen(LAYOUT), engine::ScreenError::ok);
        game.stage().frame(0.0);  // swapped in and drawn, so its controls are under the pointer
        return vk_test::found(dynamic_cast<PlantLoadout*>(game.stage().current_screen()), LAYOUT);
    }
    // Searches by name below the current screen instead of by full path, so the names used here
    // have to be unique in the layout. The reference lasts as long as that screen.
    template <class T = engine::UiElement>
    T& element(std::string_view name) {
        return vk_test::found(
            dynamic_cast<T*>(game.stage().current_screen()->find_descendant(name)), name);
    }
    engine::Vec2 centre_of(std::string_view name) {
        const engine::Rect box = element(name).global_rect();
        return box.position + box.size * 0.5f;
    }
    void click(std::string_view name) {
        // Worked out once before the press, so the release hits the same point even if the press
        // changed the layout. Each half has its own frame, and the tests read the outcome right
        // after the second.
        const engine::Vec2 at = centre_of(name);
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, true));
        game.stage().frame(1.0 / 60.0);
        game.stage().push_input(InputEvent::mouse_button(at, InputEvent::left, false));
        game.stage().frame(1.0 / 60.0);
    }
    void tap(std::string_view name) {
        const engine::Vec2 at = centre_of(name);
        game.stage().push_input(InputEvent::touch(at, 0, true));
        game.stage().frame(1.0 / 60.0);
        game.stage().push_input(InputEvent::touch(at, 0, false));
        game.stage().frame(1.0 / 60.0);
    }
    // Plants are picked by mouse and slots are pressed by touch, so the tests drive the screen
    // with both kinds of input.
    void pick(const std::string& id) { click("PlantBtn_" + part(id)); }
    // Slots count from 1 here, as in the element names, while the stored list counts from 0.
    void press_slot(int slot) { tap("SlotBtn" + std::to_string(slot)); }

    // What the slot previews show, as plant ids.
    Slots shown_slots() {
        // Works backwards from each preview's picture to the plant whose record names it, so the
        // result depends on what is drawn and not on what the screen stores.
        Slots shown;
        for (int slot = 1; slot <= 4; ++slot) {
            const std::string& picture =
                element<engine::Picture>("MyLineupPreview" + std::to_string(slot)).picture();
            std::string id;
            for (const game::PlantDef& plant : PlantRoster::plants()) {
                if (plant.picture == picture)
                    id = plant.id;
            }
            // An empty slot has neither picture nor id, and a filled one has both. A picture that
            // belongs to no plant leaves the id empty and fails here, where it would otherwise
            // pass for an empty slot.
            EXPECT_TRUE(id.empty() == picture.empty()) << "slot " << slot << " shows " << picture;
            shown.push_back(id);
        }
        return shown;
    }
    std::string text_of(std::string_view label) { return element<engine::Label>(label).text(); }
    // The detail panel shows this plant: its picture, name and the four texts of its record.
    void expect_details_of(const std::string& id, const std::string& why) {
        // The four texts and the picture are compared with the roster's record, but the name with
        // the label on the plant's own card. `why` names the case and step, since this runs many
        // times in one test.
        const game::PlantDef& plant = vk_test::found(PlantRoster::find(id), id);
        EXPECT_EQ(element<engine::Picture>("DetailImage").picture(), plant.picture) << why;
        EXPECT_EQ(text_of("DetailNameLabel"), text_of(part(id) + "NameLabel")) << why;
        EXPECT_EQ(text_of("AttackStatLabel"), plant.details.attack) << why;
        EXPECT_EQ(text_of("IntervalStatLabel"), plant.details.interval) << why;
        EXPECT_EQ(text_of("RangeStatLabel"), plant.details.range) << why;
        EXPECT_EQ(text_of("DetailDescLabel"), plant.details.description) << why;
    }
    // The order is attack, interval, range, description, and PEPPER_TEXTS has to keep to it.
    std::vector<std::string> detail_texts() {
        return {text_of("AttackStatLabel"), text_of("IntervalStatLabel"), text_of("RangeStatLabel"),
                text_of("DetailDescLabel")};
    }
};

// Written out instead of read from the roster, so the opening test also notices a change to the
// record itself.
const std::vector<std::string> PEPPER_TEXTS = {"1", "0.5秒", "远", "会发射激光持续攻击敌人"};

TEST_F(PlantLoadoutFixture, OpensOnEmptySlotsWithPepperInTheDetailsAndTheMenuMusic) {
    // Starts other music first; otherwise the check below could not tell whether opening the
    // screen switches the track.
    game.services().bgm.play_battle();
    PlantLoadout& loadout = open();
    // With round brackets this is four empty strings; braces would be read as a list of elements.
    EXPECT_EQ(loadout.loadout(), Slots(4, ""));
    EXPECT_EQ(shown_slots(), Slots(4, ""));
    EXPECT_EQ(detail_texts(), PEPPER_TEXTS);
    EXPECT_EQ(text_of("DetailNameLabel"), "辣椒炸弹");
    EXPECT_EQ(game.services().bgm.player()->stream_path(), game::BgmPlayer::BACKGROUND_TRACK);
    EXPECT_FALSE(log.contains("PlantLoadout")) << "the layout has every element the screen uses";
}

// The first four plants are always there; the progress file opens the others. A locked
// plant leaves only its silhouette, which cannot be picked.
TEST_F(PlantLoadoutFixture, TheProgressFileDecidesWhichPlantsArePickable) {
    // `opened` names only the plants beyond the first four, which are expected in every case.
    struct Case {
        const char* what;
        const char* progress;  // null: no file
        std::set<std::string> opened;
    };
    // Level 3 brings mushroom, and by level 8 blueberry has joined it. Eggplant is open with no
    // stars left, because having been redeemed is what counts and not the present balance.
    const Case cases[] = {
        {"no progress file", nullptr, {}},
        {"level 3 open", "unlocked_level = 3\n", {"mushroom"}},
        {"eggplant redeemed", "star_count = 0\nredeemed_plants = [\"eggplant\"]\n", {"eggplant"}},
        {"level 8 and tomato",
         "unlocked_level = 8\nredeemed_plants = [\"tomato\"]\n",
         {"mushroom", "blueberry", "tomato"}},
    };
    for (const Case& c : cases) {
        // Removes the file of the previous pass, so a case with none really starts without it. A
        // missing file is no error.
        std::filesystem::remove(game.services().save_game().progress_path());
        if (c.progress)
            write_progress(c.progress);
        open();
        for (size_t index = 0; index < PlantRoster::plants().size(); ++index) {
            const std::string id(PlantRoster::plants()[index].id);
            const std::string why = std::string(c.what) + ": " + id;
            // Relies on the roster's order: index 0 to 3 are the plants that are always there.
            const bool shown = index < 4 || c.opened.count(id) > 0;
            const auto& button = element<engine::Button>("PlantBtn_" + part(id));
            EXPECT_EQ(button.is_visible_in_tree(), shown) << why;
            EXPECT_EQ(button.disabled(), !shown) << why;
            // The picture, name panel and price have to come and go with the button, or a locked
            // plant would leave parts of its card behind.
            for (const std::string& name :
                 {"Plant" + part(id), part(id) + "NamePanel", "PriceLabel_" + part(id)})
                EXPECT_EQ(element(name).is_visible_in_tree(), shown) << why << " " << name;
            // Only the later plants have a silhouette to look up; it is shown exactly when the
            // card is not.
            if (index >= 4) {
                EXPECT_EQ(element("Locked" + part(id)).is_visible_in_tree(), !shown) << why;
            }
        }
        // A press on a silhouette picks nothing.
        click("LockedCactus");
        // Cactus is in none of the `opened` sets, so its silhouette is on screen in each case.
        EXPECT_EQ(shown_slots(), Slots(4, "")) << c.what;
    }
}

// Picks fill the first empty slot and show the plant; a slot press empties it and shows the
// first plant still in a slot, or pepper when none is. The previews and the cards' marks show
// what is stored.
TEST_F(PlantLoadoutFixture, PicksAndSlotPressesFillAndEmptyTheSlots) {
    // One press and the state expected after it. `slot` is read only when `pick` is null, so the
    // picks carry a 0 there.
    struct Step {
        const char* pick;  // a plant id, or null to press `slot`
        int slot;
        Slots slots;
        const char* detail;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Slots full = {"pepper", "pumpkin", "onion", "corn"};
    // Fills the four slots in order with plants that are always available; the longer cases build
    // on it.
    const std::vector<Step> fill = {{"pepper", 0, {"pepper", "", "", ""}, "pepper"},
                                    {"pumpkin", 0, {"pepper", "pumpkin", "", ""}, "pumpkin"},
                                    {"onion", 0, {"pepper", "pumpkin", "onion", ""}, "onion"},
                                    {"corn", 0, full, "corn"}};
    // Copies `fill` before adding to it, so each case gets its own list and the shared beginning
    // stays as it is.
    auto then = [&fill](std::vector<Step> more) {
        std::vector<Step> steps = fill;
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    // With all slots full, another pick still shows its plant, but picking one that is already in
    // a slot changes nothing: the details stay on mushroom. In the case with gaps, slots 3 and 1
    // are emptied in that order, yet eggplant goes into 1 and tomato into 3. Pressing the empty
    // slot 2 beside blueberry leaves blueberry shown.
    const Case cases[] = {
        {"a fifth pick only shows the plant", then({{"cactus", 0, full, "cactus"}})},
        {"slot 1 emptied, refilled, emptied",
         then({{nullptr, 1, {"", "pumpkin", "onion", "corn"}, "pumpkin"},
               {"pepper", 0, full, "pepper"},
               {nullptr, 1, {"", "pumpkin", "onion", "corn"}, "pumpkin"}})},
        {"a plant in a slot cannot be picked again",
         {{"pepper", 0, {"pepper", "", "", ""}, "pepper"},
          {"mushroom", 0, {"pepper", "mushroom", "", ""}, "mushroom"},
          {"pepper", 0, {"pepper", "mushroom", "", ""}, "mushroom"}}},
        {"gaps fill from the front",
         then({{nullptr, 3, {"pepper", "pumpkin", "", "corn"}, "pepper"},
               {nullptr, 1, {"", "pumpkin", "", "corn"}, "pumpkin"},
               {"eggplant", 0, {"eggplant", "pumpkin", "", "corn"}, "eggplant"},
               {"tomato", 0, {"eggplant", "pumpkin", "tomato", "corn"}, "tomato"}})},
        {"emptying every slot shows pepper",
         {{"blueberry", 0, {"blueberry", "", "", ""}, "blueberry"},
          {nullptr, 2, {"blueberry", "", "", ""}, "blueberry"},
          {nullptr, 1, {"", "", "", ""}, "pepper"},
          {nullptr, 4, {"", "", "", ""}, "pepper"}}},
    };
    // Written once, before the loop, since nothing in the loop changes the file; each open() then
    // starts with empty slots and the same plants.
    write_progress(EVERY_PLANT_OPEN);
    for (const Case& c : cases) {
        PlantLoadout& loadout = open();
        const size_t clicks_before = game.audio().play_count("ui_click.mp3");
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            const std::string why = std::string(c.what) + ", step " + std::to_string(i + 1);
            if (step.pick)
                pick(step.pick);
            else
                press_slot(step.slot);
            // Checked apart from the previews on the next line, so a stored change that is not
            // drawn, or the reverse, shows up.
            EXPECT_EQ(loadout.loadout(), step.slots) << why;
            EXPECT_EQ(shown_slots(), step.slots) << why;
            for (const game::PlantDef& plant : PlantRoster::plants()) {
                // Every plant's mark is checked after every step, which also catches one left on
                // after its plant was taken out.
                const bool slotted = std::count(step.slots.begin(), step.slots.end(), plant.id) > 0;
                EXPECT_EQ(
                    element("InLineupMark_" + part(std::string(plant.id))).is_visible_in_tree(),
                    slotted)
                    << why << ": " << plant.id;
            }
            expect_details_of(step.detail, why);
        }
        // One sound for each step, including those that change nothing, such as a refused pick or
        // a press on an empty slot.
        EXPECT_EQ(game.audio().play_count("ui_click.mp3") - clicks_before, c.steps.size())
            << c.what;
    }
}

// The start button stores the slots as they stand, empty ones included, and goes on; back
// stores nothing. Either stays put, saying why, when it has nowhere to go.
TEST_F(PlantLoadoutFixture, TheExitsStoreTheLoadoutOnlyOnTheWayToTheBattle) {
    // `target` is put into the next or back path according to `start`. An empty `logged` means no
    // message is looked for, and `level` is then unused.
    struct Case {
        const char* what;
        bool start;  // else back
        const char* target;
        const char* screen_after;
        spdlog::level::level_enum level;
        std::string logged;
    };
    // Kept in a variable because two cases hold a pointer into it.
    const std::string missing = "scenes/no_such_screen";
    const std::string not_found = std::to_string(static_cast<int>(engine::ScreenError::not_found));
    const Case cases[] = {
        {"start", true, "scenes/settings", "scenes/settings", spdlog::level::info, ""},
        {"start, nowhere", true, "", LAYOUT, spdlog::level::warn,
         "PlantLoadout: next_scene_path is empty; nowhere to start."},
        {"start, screen missing", true, missing.c_str(), LAYOUT, spdlog::level::err,
         "PlantLoadout: failed to start battle via '" + missing + "' (error " + not_found + ")."},
        {"back", false, "scenes/settings", "scenes/settings", spdlog::level::info, ""},
        {"back, nowhere", false, "", LAYOUT, spdlog::level::warn,
         "PlantLoadout: back_scene_path is empty; nowhere to go."},
        {"back, screen missing", false, missing.c_str(), LAYOUT, spdlog::level::err,
         "PlantLoadout: failed to go back to '" + missing + "' (error " + not_found + ")."},
    };
    for (const Case& c : cases) {
        // Cactus is never picked here, so it shows both outcomes: the start button has to
        // overwrite it and back has to leave it.
        game.services().run_state.selected_loadout = {"cactus"};
        log.clear();
        PlantLoadout& loadout = open();
        (c.start ? loadout.next_scene_path : loadout.back_scene_path) = c.target;
        std::vector<Slots> confirmed;
        int back_requests = 0;
        loadout.loadout_confirmed.connect([&confirmed](const Slots& s) { confirmed.push_back(s); });
        loadout.back_requested.connect([&back_requests] { ++back_requests; });
        // Three of the plants that are always available, so no progress file is needed.
        pick("pepper");
        pick("pumpkin");
        pick("corn");
        // Takes pumpkin out again, which leaves a hole in the middle: the later slots do not move
        // up, and the stored list keeps the empty string in second place.
        press_slot(2);
        click(c.start ? "StartBattleButton" : "BackButton");

        const Slots stored = {"pepper", "", "corn", ""};
        // Holds for all three start cases: the slots are stored before the way on is tried, so a
        // missing or empty target does not undo it.
        EXPECT_EQ(game.services().run_state.selected_loadout, c.start ? stored : Slots{"cactus"})
            << c.what;
        // Each exit sends its own signal once, whether or not the screen then changes, and never
        // the other one's.
        EXPECT_EQ(confirmed, c.start ? std::vector<Slots>{stored} : std::vector<Slots>{}) << c.what;
        EXPECT_EQ(back_requests, c.start ? 0 : 1) << c.what;
        EXPECT_EQ(game.stage().current_screen_path(), c.screen_after) << c.what;
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.contains(c.level, c.logged)) << c.what;
        }
    }
}

// The other tests put their own targets in place of these, so this one pins what the layout itself
// says.
TEST_F(PlantLoadoutFixture, TheLayoutLeadsOnToTheTalentsAndBackToTheHeroes) {
    PlantLoadout& loadout = open();
    EXPECT_EQ(loadout.next_scene_path, "scenes/talent_select");
    EXPECT_EQ(loadout.back_scene_path, "scenes/character_select");
}

TEST_F(PlantLoadoutFixture, EscapeGoesBackWithoutStoring) {
    PlantLoadout& loadout = open();
    loadout.back_scene_path = "scenes/settings";
    // Gives the slots something that could be stored; without it the empty loadout at the end
    // would prove nothing.
    pick("onion");
    // The key press alone is enough; the screen goes back within the same frame, without waiting
    // for a release.
    game.stage().push_input(InputEvent::key_event("Escape", true));
    game.stage().frame(1.0 / 60.0);
    EXPECT_EQ(game.stage().current_screen_path(), "scenes/settings");
    EXPECT_TRUE(game.services().run_state.selected_loadout.empty());
}

TEST_F(PlantLoadoutFixture, TheReportListsTheSlots) {
    open();
    pick("pepper");
    const nlohmann::json report = game::RunReport::build(game.stage(), 1.0);
    EXPECT_EQ(report["screen"], LAYOUT);
    // All four slots are listed, the empty ones as "", so a position in the list stands for the
    // slot.
    EXPECT_EQ(report["menu"], nlohmann::json::parse(R"({"slots": ["pepper", "", "", ""]})"));
}

// The layout's slot pictures say what the slots start with: a pickable plant's picture puts
// it there once, any other picture is taken off. A plant the layout gives no picture stays
// out.
TEST_F(PlantLoadoutFixture, TheLayoutsPicturesSetTheStartingSlotsAndWhatCanBePicked) {
    // Built by hand and not through open(), because the pictures have to be changed before set-up
    // reads them.
    auto built = game.layouts().instantiate(LAYOUT);
    auto* screen = dynamic_cast<PlantLoadout*>(built.element.get());
    ASSERT_NE(screen, nullptr) << built.message;
    // The return type is spelled out because a lambda would otherwise deduce a value and try to
    // copy the picture instead of referring to the one in the layout.
    auto picture = [screen](const std::string& name) -> engine::Picture& {
        return vk_test::found(dynamic_cast<engine::Picture*>(screen->find_descendant(name)), name);
    };
    auto preview = [&picture](int slot) {
        return &picture("MyLineupPreview" + std::to_string(slot));
    };
    preview(1)->set_picture(std::string(PlantRoster::texture_for("corn")));
    // No progress file is written in this test, so cactus is not open and its picture has to be
    // taken off.
    preview(2)->set_picture(std::string(PlantRoster::texture_for("cactus")));  // locked
    // A picture that belongs to no plant.
    preview(3)->set_picture("assets/ui/panel.png");
    preview(4)->set_picture(std::string(PlantRoster::texture_for("corn")));  // corn again
    // Onion is normally always available; clearing the picture on its card is what keeps it out.
    picture("PlantOnion").set_picture({});
    // Ownership goes to the stage, but the object stays where it is, so `screen` can still be used
    // below.
    game.stage().set_screen(std::move(built.element), LAYOUT);
    game.stage().frame(0.0);

    // Of the four pictures only the first corn counts: the others are locked, no plant and a
    // repeat. The previews are checked as well, since the rejected pictures have to vanish from
    // view too.
    EXPECT_EQ(screen->loadout(), (Slots{"corn", "", "", ""}));
    EXPECT_EQ(shown_slots(), (Slots{"corn", "", "", ""}));
    // Expected to do nothing. Had onion been taken it would fill slot 2 and push pepper into slot
    // 3, so pepper in slot 2 proves the refusal.
    pick("onion");
    pick("pepper");
    EXPECT_EQ(screen->loadout(), (Slots{"corn", "pepper", "", ""}));
}

}  // namespace
