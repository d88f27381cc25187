// Veggie Keep: command line, services, first screen.
#include <spdlog/spdlog.h>

#include <cstdio>

#include "engine/app/runtime.hpp"
#include "engine/data/data_paths.hpp"
#include "game/app/launch_options.hpp"
#include "game/app/quick_battle.hpp"
#include "game/app/run_report.hpp"
#include "game/game_types.hpp"
#include "game/services/saved_battle.hpp"
#include "game/services/services.hpp"

namespace {

constexpr const char* PRODUCT = "veggie-keep";
constexpr const char* TITLE = "蔬菜守城记";
constexpr const char* ICON = "assets/app/icon.png";
constexpr const char* FIRST_SCREEN = "scenes/start_screen";

engine::Runtime::Options runtime_options(const game::LaunchOptions& o,
                                         const std::filesystem::path& data_dir) {
    engine::Runtime::Options r;
    r.data_dir = data_dir;
    r.headless = o.headless;
    r.window_size = {static_cast<float>(o.window_width), static_cast<float>(o.window_height)};
    r.fullscreen = o.fullscreen;
    r.window_title = TITLE;
    r.window_icon = ICON;
    r.frame_limit = o.frames;
    r.seconds_limit = o.seconds;
    r.screenshot = o.screenshot;
    r.input_script = o.input_script;
    return r;
}

// --continue: the saved battle's level, its run state and snapshot handed over; empty when
// there is no save to continue.
std::string continued_battle(const game::LaunchOptions& o, game::Services& services) {
    // Checked before anything is handed over, so a failed load leaves the run state untouched.
    const auto saved = game::SavedBattle::load(services.save_game());
    if (!saved)
        return {};
    std::string battle = game::SavedBattle::hand_over(services, *saved);
    spdlog::info("veggie-keep: 恢复存档: {}", game::SavedBattle::summary(*saved));
    // hand_over has already set selected_level, so this compares --level with the restored level;
    // the saved one wins, and equal numbers stay silent.
    if (o.level && *o.level != services.run_state.selected_level)
        spdlog::warn("veggie-keep: --continue opens the saved battle's level {}, not --level {}",
                     services.run_state.selected_level, *o.level);
    return battle;
}

// A named scene wins over a level, and a level over the start screen. With both given, the level
// is not looked at here and QuickBattle::choose does not run.
std::string first_screen(const game::LaunchOptions& o, game::Services& services) {
    if (!o.scene.empty())
        return o.scene;
    if (!o.level)
        return FIRST_SCREEN;
    // Has to come before the path is read, since battle_scene_path answers from the run state.
    game::QuickBattle::choose(services, o, *o.level);
    return services.run_state.battle_scene_path();
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = game::LaunchOptions::parse(argc, argv);
    // A set exit code ends the run here, even when it is 0; only then does the message go to
    // stdout, otherwise to stderr.
    if (parsed.exit_code) {
        std::fputs((parsed.message + "\n").c_str(), *parsed.exit_code == 0 ? stdout : stderr);
        return *parsed.exit_code;
    }
    const game::LaunchOptions& options = parsed.options;
    const auto data_dir = engine::DataPaths::find_data_dir(
        engine::DataPaths::running_binary(argv[0]), options.data_dir, PRODUCT);
    // Exit code 2 stands for a missing data folder or saved battle, 1 for a runtime, screen or
    // report that failed.
    if (data_dir.empty()) {
        spdlog::error("veggie-keep: no data folder found; pass --data-dir");
        return 2;
    }

    // Declared before the runtime and so destroyed after it: the stage is given a pointer to these
    // services in attach and must not outlive them.
    game::Services services;
    services.user_dir = engine::DataPaths::user_dir(options.user_dir, PRODUCT);
    services.user_args = options.user_args;
    if (options.seed)
        services.random.reseed(*options.seed);
    // Needs user_dir from above, where the save is looked for. It runs before the runtime is
    // created, so a missing save ends the program before anything is started.
    const std::string continued =
        options.continue_battle ? continued_battle(options, services) : "";
    if (options.continue_battle && continued.empty()) {
        std::fprintf(stderr, "--continue: no valid saved battle to continue in %s\n",
                     services.save_game().save_path().c_str());
        return 2;
    }

    engine::Runtime runtime(runtime_options(options, data_dir));
    std::string error;
    if (!runtime.start(error)) {
        spdlog::error("veggie-keep: {}", error);
        return 1;
    }
    game::GameTypes::register_types(runtime.types());
    // The reference to runtime stays good because the callback is held by the runtime itself,
    // which lives until main returns.
    runtime.set_capture_report([&runtime](const std::filesystem::path& file) {
        game::RunReport::write(file, game::RunReport::build(runtime.stage(), runtime.elapsed()));
    });
    services.attach(runtime.stage());

    // continued is empty here only when --continue was not given, as the check above has ended the
    // run otherwise. So --continue goes before a named scene as well as before --level.
    const std::string screen = continued.empty() ? first_screen(options, services) : continued;
    const auto screen_error = runtime.stage().change_screen(screen);
    if (screen_error != engine::ScreenError::ok) {
        spdlog::error("veggie-keep: cannot open {} ({})", screen,
                      engine::screen_error_name(screen_error));
        return 1;
    }

    int exit_code = runtime.run();
    // Built after the loop has ended but while the stage still exists. A report that cannot be
    // written turns exit code 0 into 1; a code that already tells of a failure is kept, so 3 stays
    // 3.
    if (!options.report.empty() &&
        !game::RunReport::write(options.report,
                                game::RunReport::build(runtime.stage(), runtime.elapsed()))) {
        exit_code = exit_code == 0 ? 1 : exit_code;
    }
    return exit_code;
}
