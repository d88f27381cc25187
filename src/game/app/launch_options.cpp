#include "game/app/launch_options.hpp"

#include <regex>

#include <CLI/CLI.hpp>

namespace game {
namespace {

void describe(CLI::App& app, LaunchOptions& o, std::string& window) {
    app.add_option("--data-dir", o.data_dir, "Folder of the game's data");
    app.add_option("--user-dir", o.user_dir, "Folder for saves and progress");
    app.add_option("--seed", o.seed, "Fixed random seed");
    app.add_option("--scene", o.scene, "Open this screen directly (scenes/NAME)");
    app.add_option("--level", o.level, "Straight into this level's battle")->check(CLI::Range(1, 99));
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    app.add_option("--window", window, "Window size, WxH");
    app.add_flag("--headless", o.headless, "No window and no sound device");
    app.add_option("--frames", o.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "Run this long, then quit")->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", o.screenshot, "Render the last frame into this PNG");
    app.add_option("--input-script", o.input_script, "Timed clicks, touches and keys");
    app.add_option("--report", o.report, "Write a JSON summary of the screen at exit");
    app.add_option("--loadout", o.loadout, "Plants of a --level battle, e.g. eggplant,cactus")
        ->delimiter(',')
        ->expected(1, 4);
    app.footer("Game arguments go after a lone --, e.g. -- --start-wave=5");
}

bool read_window_size(const std::string& text, LaunchOptions& o) {
    static const std::regex pattern(R"((\d{2,5})[xX](\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return false;
    o.window_width = std::stoi(match[1]);
    o.window_height = std::stoi(match[2]);
    return o.window_width >= 160 && o.window_height >= 90;
}

}  // namespace

LaunchOptions::Parsed LaunchOptions::parse(int argc, const char* const* argv) {
    Parsed result;
    LaunchOptions& o = result.options;
    // Everything after a lone "--" belongs to the game.
    std::vector<std::string> engine_args;
    bool user_part = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!user_part && arg == "--") {
            user_part = true;
        } else if (user_part) {
            o.user_args.push_back(arg);
        } else {
            engine_args.push_back(arg);
        }
    }
    std::string window;
    CLI::App app{"蔬菜守城记 (Veggie Keep)", "veggie-keep"};
    describe(app, o, window);
    try {
        std::vector<std::string> reversed(engine_args.rbegin(), engine_args.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        result.exit_code = e.get_exit_code();
        result.message = e.get_name() == "CallForHelp" ? app.help() : std::string(e.what());
        return result;
    }
    if (!window.empty() && !read_window_size(window, o)) {
        result.exit_code = 2;
        result.message = "--window wants WxH, such as 1600x900; got " + window;
    }
    return result;
}

}  // namespace game
