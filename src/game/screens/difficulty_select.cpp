/*
 * Turns saved progress into level buttons, a star count and a chest of plants to buy, and starts a
 * run from an open level. On entry the progress is read first, then the level buttons are
 * collected and sorted, because locking and wiring both take a level from a button's place in that
 * list. A level press ends in a locked dialog, a coming-soon dialog or the run state being written
 * before the screen changes. The chest keeps no totals of its own: each refresh and each purchase
 * goes back to the save. Without services the screen still works, with level 1 unlocked and no
 * stars.
 */
#include "game/screens/difficulty_select.hpp"

#include <fmt/format.h>
#include <sigc++/adaptors/bind.h>
#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/layout_source.hpp"
#include "engine/core/stage.hpp"
#include "engine/ui/ack_dialog.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/screens/settings.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

// The whole number after "Level_", if the name is a level button's.
std::optional<int> level_number(std::string_view name) {
    // "Level_12" gives 12, while "Level_", "Level_x" and "Level_3b" give nothing: the digits must
    // be present and be used up to the end of the name.
    if (!name.starts_with(DifficultySelect::LEVEL_BUTTON_PREFIX))
        return std::nullopt;
    const std::string_view digits = name.substr(DifficultySelect::LEVEL_BUTTON_PREFIX.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

}  // namespace

DifficultySelect::DifficultySelect()
    : engine::UiElement("DifficultySelect", engine::PointerRule::catch_input) {}

template <class T>
T* DifficultySelect::child(std::string_view path) const {
    // For controls the layout is expected to have: a missing one is logged and returned as null,
    // so callers still have to test it.
    T* found = find_as<T>(path);
    if (!found)
        spdlog::warn("DifficultySelect: the layout has no {} here", path);
    return found;
}

bool DifficultySelect::is_open(int level, int unlocked_level) {
    // Both limits count: with level 12 unlocked, level 10 is open but level 11 is not, because
    // OPEN_LEVELS is 10.
    return level <= unlocked_level && level <= OPEN_LEVELS;
}

bool DifficultySelect::chest_open() const {
    const engine::UiElement* chest = chest_.get();
    // A layout without the overlay counts as a closed chest.
    return chest && chest->visible();
}

void DifficultySelect::entered() {
    engine::UiElement::entered();
    if (Services* s = services())
        s->bgm.play_background();
    const std::optional<SaveGame> save = save_game();
    // With no save to read, only the first level is unlocked.
    unlocked_level_ = save ? save->load_unlocked_level() : 1;

    star_count_label_ = child<engine::Label>("StarCountLabel");
    chest_ = child<engine::UiElement>("StarChestOverlay");
    coming_soon_ = child<engine::AckDialog>("ComingSoonDialog");
    // Must come before the lock states and the wiring, which both walk the list built here.
    collect_level_buttons();
    apply_lock_states();
    apply_difficulty_highlight();
    show_star_count(save ? save->load_star_count() : 0);
    connect_controls();
    if (engine::UiElement* chest = chest_.get())
        chest->set_visible(false);
    refresh_chest();
}

void DifficultySelect::connect_controls() {
    for (size_t index = 0; index < level_buttons_.size(); ++index) {
        // The level is the button's position in the sorted list, counted from 1, and not the
        // number in its name. apply_lock_states counts the same way, so the two must change
        // together.
        const int level = static_cast<int>(index) + 1;
        level_buttons_[index]->pressed.connect(
            sigc::bind(sigc::mem_fun(*this, &DifficultySelect::on_level_pressed), level));
    }
    connect_button("EasyButton", &DifficultySelect::on_easy_pressed);
    // Hard and endless only open the dialog and leave the selected difficulty as it was.
    connect_button("HardButton", &DifficultySelect::show_coming_soon);
    connect_button("EndlessButton", &DifficultySelect::show_coming_soon);
    connect_button("BackButton", &DifficultySelect::on_back_pressed);
    connect_button("ChestButton", &DifficultySelect::on_chest_pressed);
    connect_button("StarButton", &DifficultySelect::on_star_pressed);
    connect_button("SettingsButton", &DifficultySelect::on_settings_pressed);
    connect_button("StarChestOverlay/CloseButton", &DifficultySelect::on_chest_close_pressed);
    for (size_t row = 0; row < STAR_PLANTS.size(); ++row) {
        // The row is bound rather than the plant, and redeem uses it as an index into STAR_PLANTS;
        // it is in range because it comes from this loop.
        if (auto* button = child<engine::Button>(STAR_PLANTS[row].redeem_button))
            button->pressed.connect(
                sigc::bind(sigc::mem_fun(*this, &DifficultySelect::redeem), row));
    }
}

void DifficultySelect::connect_button(std::string_view path, void (DifficultySelect::*on_press)()) {
    if (auto* button = child<engine::Button>(path))
        button->pressed.connect(sigc::mem_fun(*this, on_press));
}

void DifficultySelect::collect_level_buttons() {
    // The numbers are kept beside the buttons only for sorting; afterwards the order alone carries
    // the level.
    std::vector<std::pair<int, engine::Button*>> found;
    for (const auto& element : children()) {
        auto* button = dynamic_cast<engine::Button*>(element.get());
        if (!button)
            continue;
        if (const std::optional<int> number = level_number(button->name()))
            found.emplace_back(*number, button);
    }
    // Sorting by number puts Level_10 after Level_9, where sorting by name would put it before
    // Level_2. Equal numbers keep their order in the layout.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    level_buttons_.clear();
    for (const auto& [number, button] : found)
        level_buttons_.emplace_back(button);
    if (level_buttons_.empty())
        spdlog::error("DifficultySelect: 场景里没有任何 Level_N 按钮节点。");
}

void DifficultySelect::apply_lock_states() {
    for (size_t index = 0; index < level_buttons_.size(); ++index) {
        engine::Button* button = level_buttons_[index].get();
        const bool open = is_open(static_cast<int>(index) + 1, unlocked_level_);
        // Locked buttons are dimmed but not disabled, since a press on one has to reach
        // on_level_pressed to be explained.
        button->set_opacity(open ? 1.0f : LOCKED_ALPHA);
        if (engine::Element* lock = button->find("Lock"))
            lock->set_visible(!open);
    }
}

void DifficultySelect::apply_difficulty_highlight() {
    const std::pair<std::string_view, int> buttons[] = {{"EasyButton", DIFFICULTY_NORMAL},
                                                        {"HardButton", DIFFICULTY_HARD},
                                                        {"EndlessButton", DIFFICULTY_ENDLESS}};
    for (const auto& [path, difficulty] : buttons) {
        // Looked up without a warning, because connect_controls already reports these same three
        // buttons when they are missing.
        if (auto* button = find_as<engine::Button>(path))
            button->set_opacity(difficulty == selected_difficulty_ ? 1.0f
                                                                   : UNSELECTED_DIFFICULTY_ALPHA);
    }
}

void DifficultySelect::show_star_count(int stars) {
    // Stored even without a label, as report() reads the number from here.
    star_count_ = stars;
    if (engine::Label* label = star_count_label_.get())
        label->set_text(std::to_string(stars));
}

void DifficultySelect::on_level_pressed(int level) {
    // The progress test comes first. With level 5 unlocked, level 11 gets the locked dialog; with
    // level 11 unlocked, it passes here and gets the coming-soon dialog below.
    if (level > unlocked_level_) {
        show_locked_dialog(level);
        return;
    }
    if (level > OPEN_LEVELS) {
        show_coming_soon();
        return;
    }
    selected_level_ = level;
    start_run();
}

void DifficultySelect::show_locked_dialog(int level) {
    // Built on the first locked press and reused afterwards, so only the text changes from press
    // to press.
    if (!locked_dialog_) {
        auto* dialog = emplace_child<engine::AckDialog>("LockedDialog");
        dialog->set_title(std::string(LOCKED_TITLE));
        dialog->set_button_text(std::string(LOCKED_BUTTON_TEXT));
        locked_dialog_ = dialog;
    }
    // Names the level to clear first: pressing level 7 asks for level 6.
    locked_dialog_->set_text(fmt::format("尚未解锁！通关第 {} 关后开启", level - 1));
    locked_dialog_->popup();
}

void DifficultySelect::show_coming_soon() {
    if (engine::AckDialog* dialog = coming_soon_.get())
        dialog->popup();
}

void DifficultySelect::start_run() {
    // The field is -1 until an open level is pressed, so a start without one falls back to level
    // 1.
    const int level = selected_level_ > 0 ? selected_level_ : 1;
    if (Services* s = services()) {
        RunState& run = s->run_state;
        run.selected_level = level;
        run.selected_difficulty = selected_difficulty_;
        // An earlier hero choice is kept; the default only fills an empty one.
        if (run.selected_character.empty())
            run.selected_character = std::string(DEFAULT_HERO);
    }
    // Despite its name, the signal carries the level and not the difficulty. It is emitted after
    // the run state is written, so listeners can read both there.
    difficulty_selected.emit(level);
    if (next_scene_path.empty()) {
        spdlog::warn("DifficultySelect: next_scene_path 为空,没有可加载的下一场景。");
        return;
    }
    if (!stage())
        return;
    const engine::ScreenError error = stage()->change_screen(next_scene_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("DifficultySelect: 加载场景 '{}' 失败 (error {})。", next_scene_path,
                      static_cast<int>(error));
}

void DifficultySelect::on_easy_pressed() {
    if (selected_difficulty_ == DIFFICULTY_NORMAL)
        return;
    selected_difficulty_ = DIFFICULTY_NORMAL;
    apply_difficulty_highlight();
}

void DifficultySelect::on_chest_pressed() {
    // Refreshed before it is shown, so the chest opens with the current stars and purchases.
    refresh_chest();
    if (engine::UiElement* chest = chest_.get())
        chest->set_visible(true);
}

void DifficultySelect::on_chest_close_pressed() {
    if (engine::UiElement* chest = chest_.get())
        chest->set_visible(false);
}

void DifficultySelect::refresh_chest() {
    const std::optional<SaveGame> save = save_game();
    // Without a save there are 0 stars and nothing is redeemed. As every plant costs at least 1,
    // all the redeem buttons end up disabled.
    const int stars = save ? save->load_star_count() : 0;
    if (auto* total = find_as<engine::Label>("StarChestOverlay/StarTotal"))
        total->set_text(std::to_string(stars));
    // Rebuilt from the save each time; without the clear, every refresh would add the same ids
    // again.
    redeemed_.clear();
    for (const StarPlant& plant : STAR_PLANTS) {
        const bool redeemed = save && save->has_redeemed_star_plant(plant.plant_id);
        if (redeemed)
            redeemed_.emplace_back(plant.plant_id);
        if (auto* cost = find_as<engine::Label>(plant.cost_label)) {
            cost->set_text(std::to_string(plant.cost));
            // A redeemed plant keeps the normal colour however few stars are left. With 2 stars
            // and nothing redeemed, the cactus at 2 has the normal colour and the cucumber at 3
            // the short one.
            cost->set_color(redeemed || stars >= plant.cost ? COST_COLOR : SHORT_COST_COLOR);
            cost->set_visible(true);
        }
        auto* button = find_as<engine::Button>(plant.redeem_button);
        if (!button)
            continue;
        // The card shows what it buys; the button itself names nothing.
        button->set_text({});
        const bool affordable = stars >= plant.cost;
        // Disabled for two different reasons, which the card tells apart: an owned plant keeps its
        // bright picture and shows Owned, one out of reach is darkened.
        button->set_disabled(redeemed || !affordable);
        if (auto* icon = button->find_as<engine::Picture>("Icon")) {
            icon->set_picture(std::string(PlantRoster::texture_for(plant.plant_id)));
            icon->set_tint(redeemed || affordable ? engine::Rgba::white() : OUT_OF_REACH_TINT);
        }
        if (engine::Element* owned = button->find("Owned"))
            owned->set_visible(redeemed);
    }
}

void DifficultySelect::redeem(size_t row) {
    const StarPlant& plant = STAR_PLANTS[row];
    const std::optional<SaveGame> save = save_game();
    // The save decides whether the purchase goes through. If it refuses, neither the run state nor
    // the display changes.
    if (!save || !save->redeem_star_plant(plant.plant_id, plant.cost))
        return;
    // services() needs no test here, because save_game() only returns a value when services exist.
    services()->run_state.owned_plants[std::string(plant.plant_id)] = 1;
    // The count is read back from the save instead of subtracting the cost, so the label shows
    // what is stored. The chest is refreshed next to update what the remaining stars can buy.
    show_star_count(save->load_star_count());
    refresh_chest();
}

void DifficultySelect::on_star_pressed() {
    spdlog::warn("DifficultySelect: 左下角小星星按钮已按下,每日任务尚未实现。");
}

void DifficultySelect::on_settings_pressed() {
    if (settings_scene_path.empty()) {
        spdlog::warn("DifficultySelect: settings_scene_path 为空,无法打开设置。");
        return;
    }
    if (!stage() || !stage()->layouts())
        return;
    // Loaded by hand instead of through change_screen, because the way back has to be set on the
    // Settings object before it becomes the current screen.
    engine::LayoutSource::Result loaded = stage()->layouts()->instantiate(settings_scene_path);
    if (!loaded.element) {
        spdlog::error("DifficultySelect: 加载 settings 场景 '{}' 失败。", settings_scene_path);
        return;
    }
    auto* settings = dynamic_cast<Settings*>(loaded.element.get());
    if (!settings) {
        spdlog::error("DifficultySelect: settings 场景根节点不是 Settings 类型。");
        return;
    }
    // Closing the settings opens a fresh level select.
    settings->back_scene_path = own_layout();
    // Ownership moves to the stage here, so everything that needs this screen to be current, such
    // as own_layout(), has to run before this line.
    stage()->set_screen(std::move(loaded.element), settings_scene_path);
}

void DifficultySelect::on_back_pressed() {
    // Emitted before the path is checked, so listeners hear of the press even when there is
    // nowhere to go.
    back_requested.emit();
    if (back_scene_path.empty()) {
        spdlog::warn("DifficultySelect: back_scene_path 为空,没有可返回的场景。");
        return;
    }
    if (!stage())
        return;
    const engine::ScreenError error = stage()->change_screen(back_scene_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("DifficultySelect: 返回 '{}' 失败 (error {})。", back_scene_path,
                      static_cast<int>(error));
}

nlohmann::json DifficultySelect::report() const {
    return {{"unlocked_level", unlocked_level_}, {"stars", star_count_}, {"redeemed", redeemed_}};
}

std::string DifficultySelect::own_layout() const {
    const engine::Stage* on_stage = stage();
    // The stage's path describes this screen only while it is the current one. In other cases, or
    // when the path is empty, the default layout is used.
    if (on_stage && on_stage->current_screen() == this && !on_stage->current_screen_path().empty())
        return on_stage->current_screen_path();
    return std::string(LAYOUT);
}

Services* DifficultySelect::services() const {
    return stage() ? stage()->service<Services>() : nullptr;
}

std::optional<SaveGame> DifficultySelect::save_game() const {
    const Services* s = services();
    // Built anew on each call and empty without services, so callers test it before reading
    // progress.
    return s ? std::optional<SaveGame>(s->save_game()) : std::nullopt;
}

}  // namespace game
