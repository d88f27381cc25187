/*
 * Runs the hero choice as a two-press exchange driven by the id of the last highlighted hero. On
 * entry the roster is walked once to wire each hero's button and fill in its texts. A press then
 * either moves the highlight, swapping the visible panel and fading it in, or confirms, which
 * stores the choice and changes the screen. Controls are looked up by names built from the hero
 * id, and a missing one costs only its own part of the screen.
 */
#include "game/screens/character_select.hpp"

#include <sigc++/adaptors/bind.h>
#include <sigc++/functors/mem_fun.h>
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <cctype>

#include "engine/anim/tween.hpp"
#include "engine/core/stage.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/heroes/hero_roster.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

// "carrot" -> "Carrot": the stem of the hero's element names.
std::string element_stem(std::string_view hero_id) {
    // Only the first letter changes and an empty id stays empty. The cast to unsigned char is
    // needed because toupper is undefined for negative char values.
    std::string stem(hero_id);
    if (!stem.empty())
        stem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(stem[0])));
    return stem;
}

constexpr std::string_view NO_TRAIT = "无";

}  // namespace

CharacterSelect::CharacterSelect()
    : engine::UiElement("CharacterSelect", engine::PointerRule::catch_input) {}

std::string CharacterSelect::button_name(std::string_view hero_id) {
    return element_stem(hero_id) + "Button";
}

std::string CharacterSelect::highlight_name(std::string_view hero_id) {
    return element_stem(hero_id) + "Highlight";
}

void CharacterSelect::entered() {
    engine::UiElement::entered();
    // Cleared so that the first press after entering highlights a hero instead of confirming an
    // old choice.
    highlighted_.clear();
    if (Services* s = services())
        s->bgm.play_background();
    for (const HeroDef& hero : HeroRoster::heroes()) {
        connect_hero(hero);
        fill_texts(hero);
    }
    if (auto* back = find_as<engine::Button>("BackButton"))
        back->pressed.connect(sigc::mem_fun(*this, &CharacterSelect::on_back_pressed));
    else
        spdlog::warn("CharacterSelect: the layout has no BackButton");
}

void CharacterSelect::connect_hero(const HeroDef& hero) {
    const std::string name = button_name(hero.id);
    auto* button = find_as<engine::Button>(name);
    if (!button) {
        spdlog::warn("CharacterSelect: the layout has no {}", name);
        return;
    }
    // The id is bound as a string of its own, so the handler does not depend on the roster's
    // storage.
    button->pressed.connect(
        sigc::bind(sigc::mem_fun(*this, &CharacterSelect::on_hero_pressed), std::string(hero.id)));
}

void CharacterSelect::fill_texts(const HeroDef& hero) {
    if (auto* tag = find_as<engine::Label>(element_stem(hero.id) + "Name"))
        tag->set_text(std::string(hero.name));
    engine::Element* panel = find(highlight_name(hero.id));
    if (!panel)
        return;  // reported when the hero is highlighted
    // Labels are optional: a panel without one of them is filled as far as it goes, with no
    // warning.
    const auto write = [panel](std::string_view label, std::string text) {
        if (auto* found = panel->find_as<engine::Label>(std::string("Info/") += label))
            found->set_text(std::move(text));
    };
    write("Name", std::string(hero.name));
    // The g format drops trailing zeros, so 2.0 reads "2" and 1.5 stays "1.5".
    write("Attack", fmt::format("{}，伤害 {:g}", hero.attack_name, hero.damage));
    write("Speed", fmt::format("每 {:g} 秒一次", hero.attack_interval));
    write("Range", fmt::format("{:g} 像素", hero.range_px));
    write("Skill", std::string(hero.skill_text));
    write("CastleHp", fmt::format("{} 点", hero.castle_max_hp));
    write("Trait", std::string(hero.trait_text.empty() ? NO_TRAIT : hero.trait_text));
}

void CharacterSelect::on_hero_pressed(std::string hero_id) {
    if (hero_id == highlighted_)
        confirm(hero_id);
    else
        highlight(hero_id);
}

void CharacterSelect::highlight(const std::string& hero_id) {
    // Set before the signal, so a listener that asks highlighted() already gets the new hero.
    highlighted_ = hero_id;
    character_highlighted.emit(hero_id);
    for (const HeroDef& hero : HeroRoster::heroes()) {
        const std::string name = highlight_name(hero.id);
        engine::Element* panel = find(name);
        if (!panel) {
            // Only the pressed hero's missing panel is worth a warning; otherwise one gap in the
            // layout would be logged on every highlight.
            if (hero.id == hero_id)
                spdlog::warn("CharacterSelect: the layout has no {}", name);
            continue;
        }
        const bool shown = hero.id == hero_id;
        panel->set_visible(shown);
        if (!shown)
            continue;
        fade_in(*panel);
    }
}

void CharacterSelect::fade_in(engine::Element& panel) {
    // A second hero can be pressed within the 0.12 seconds of a running fade. The stopped fade may
    // leave its panel half opaque, which does no harm: that panel is hidden or restarts from 0
    // here.
    if (engine::Tween* running = fade_.get())
        running->kill();
    // The panel has just become visible, so it must be transparent before the tween first writes
    // to it, or it could flash at full opacity.
    panel.set_opacity(0.0f);
    // Wall time: a 1.5x speed left over from a battle must not hurry the fade.
    engine::Tween* fade = engine::Tween::on(panel, engine::TimeBase::wall);
    fade->property([&panel](float opacity) { panel.set_opacity(opacity); }, 0.0f, 1.0f,
                   HIGHLIGHT_FADE_SECONDS);
    fade_ = fade;
}

void CharacterSelect::confirm(const std::string& hero_id) {
    // Listeners hear of the choice before it is stored. The storing in turn comes before the
    // screen change, so that the next screen can read it.
    character_selected.emit(hero_id);
    if (Services* s = services()) {
        s->run_state.selected_character = hero_id;
        s->hand_over.put(HandOverStore::SELECTED_CHARACTER, engine::Value(hero_id));
    }
    // The choice is already stored at this point; without a path only the move to the next screen
    // is dropped.
    if (next_scene_path.empty()) {
        spdlog::warn(
            "CharacterSelect: next_scene_path is empty; character '{}' selected but no scene to "
            "load.",
            hero_id);
        return;
    }
    if (!stage())
        return;
    const engine::ScreenError error = stage()->change_screen(next_scene_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("CharacterSelect: failed to load gameplay scene '{}' (error {}).",
                      next_scene_path, static_cast<int>(error));
}

void CharacterSelect::on_back_pressed() {
    // Emitted even when there is no path to return to, so a listener can handle going back itself.
    back_requested.emit();
    if (back_scene_path.empty()) {
        spdlog::warn("CharacterSelect: back_scene_path is empty; nothing to go back to.");
        return;
    }
    if (!stage())
        return;
    const engine::ScreenError error = stage()->change_screen(back_scene_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("CharacterSelect: failed to go back to '{}' (error {}).", back_scene_path,
                      static_cast<int>(error));
}

nlohmann::json CharacterSelect::report() const {
    // The hero is an empty string until the first press.
    return {{"hero", highlighted_}};
}

Services* CharacterSelect::services() const {
    // Null while the screen is not on a stage, which is why callers test the result.
    return stage() ? stage()->service<Services>() : nullptr;
}

}  // namespace game
