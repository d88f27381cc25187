/*
 * Passes a screen change on to the stage and turns a refusal into a log line and a false result.
 * The variant for overlays wraps the same call in lifting the pause.
 */
#include "game/battle/screen_exit.hpp"

#include <spdlog/spdlog.h>

#include "engine/core/stage.hpp"

namespace game {

bool ScreenExit::change(engine::Stage& stage, std::string_view layout_path,
                        std::string_view writer) {
    const engine::ScreenError error = stage.change_screen(layout_path);
    if (error == engine::ScreenError::ok)
        return true;
    spdlog::error("{}: 切换到 '{}' 失败 (error {})。", writer, layout_path,
                  static_cast<int>(error));
    return false;
}

bool ScreenExit::resume_and_change(engine::Stage& stage, std::string_view layout_path,
                                   std::string_view writer) {
    const bool was_paused = stage.paused();
    stage.set_paused(false);
    if (change(stage, layout_path, writer))
        return true;
    // Puts back the state found on entry rather than a plain true, so a refused change does not
    // pause a stage that was running.
    stage.set_paused(was_paused);
    return false;
}

}  // namespace game
