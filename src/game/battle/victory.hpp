#pragma once

#include <sigc++/signal.h>

#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/ui/ui_element.hpp"

namespace engine {
class Button;
}

namespace game {

// The overlay of a won battle: HomeButton and NextLevelButton, anywhere below it. Whoever
// opened it hears the presses; with nobody listening it leaves for the screens itself.
// Without a next level NextLevelButton is disabled and dimmed.
class Victory : public engine::UiElement {
public:
    static constexpr float NO_NEXT_LEVEL_OPACITY = 0.5f;

    Victory();

    bool has_next_level() const { return has_next_level_; }
    void set_has_next_level(bool has_next_level);
    const std::string& home_scene_path() const { return home_scene_path_; }
    void set_home_scene_path(std::string path) { home_scene_path_ = std::move(path); }

    void entered() override;

    sigc::signal<void()> home_requested;
    sigc::signal<void()> next_level_requested;

private:
    void on_home_pressed();
    void on_next_level_pressed();
    void show_next_level();

    bool has_next_level_ = true;
    std::string home_scene_path_ = "scenes/start_screen";
    engine::Handle<engine::Button> next_level_button_;
};

}  // namespace game
