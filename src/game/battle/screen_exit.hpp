#pragma once

#include <string_view>

namespace engine {
class Stage;
}

namespace game {

// Leaving a battle's overlay for another screen. The change is asked for at once and
// happens at the end of the frame; a screen that cannot start is logged by the writer named
// and changes nothing.
class ScreenExit {
public:
    static constexpr std::string_view START_SCREEN = "scenes/start_screen";
    static constexpr std::string_view LEVEL_SELECT = "scenes/difficulty_select";
    static constexpr std::string_view TALENT_SELECT = "scenes/talent_select";

    // False, with "<writer>: 切换到 '<path>' 失败 (error <code>)。" logged, when the screen
    // cannot start.
    static bool change(engine::Stage& stage, std::string_view layout_path, std::string_view writer);
    // The same after lifting the pause, for an overlay that leaves on its own.
    static bool resume_and_change(engine::Stage& stage, std::string_view layout_path,
                                  std::string_view writer);
};

}  // namespace game
