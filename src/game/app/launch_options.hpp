#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// What the command line asked for.
struct LaunchOptions {
    std::filesystem::path data_dir;
    std::filesystem::path user_dir;
    std::optional<uint64_t> seed;
    std::string scene;
    std::optional<int> level;
    // Straight into the saved battle, as the start screen's continue does.
    bool continue_battle = false;
    bool fullscreen = false;
    int window_width = 1600;
    int window_height = 900;
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::filesystem::path screenshot;
    std::filesystem::path input_script;
    std::filesystem::path report;
    // Plant ids for the four slots of a --level battle; empty for the default loadout.
    std::vector<std::string> loadout;
    // The rest of a --level battle's choices; empty or unset keeps the usual start.
    std::string hero;
    std::string talent;
    std::optional<int> difficulty;
    std::optional<int> coins;
    std::optional<int> diamonds;
    // A weather id or "none" instead of the roll; empty rolls.
    std::string weather;
    // The game's own arguments, after a lone "--".
    std::vector<std::string> user_args;

    struct Parsed;
    // Reads argv. On --help or an error the result carries the text to print and the code
    // to exit with.
    static Parsed parse(int argc, const char* const* argv);
};

struct LaunchOptions::Parsed {
    LaunchOptions options;
    std::optional<int> exit_code;  // set when the program should stop at once
    std::string message;
};

}  // namespace game
