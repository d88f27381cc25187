/*
 * Turns the command line into LaunchOptions, or into an exit code and a message when the program
 * should stop. parse() first splits the arguments at a lone "--", then hands the engine's part to
 * CLI11, whose option callbacks check each value and write it straight into the options. Rules
 * that involve several options, and the window size, are checked after CLI11 has finished, because
 * they need to know what was given. The id, plant and weather lists in help and error texts come
 * from the game's own tables, so they follow those tables when entries are added.
 */
#include "game/app/launch_options.hpp"

#include <spdlog/fmt/fmt.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <regex>
#include <string_view>

#include "game/battle/levels.hpp"
#include "game/battle/starting_funds.hpp"
#include "game/battle/weather.hpp"
#include "game/heroes/hero_roster.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/services/talent_catalog.hpp"

namespace game {
namespace {

constexpr int MIN_WINDOW_WIDTH = 160;
constexpr int MIN_WINDOW_HEIGHT = 90;
// Beyond what a window system or a renderer's texture takes.
constexpr int MAX_WINDOW_SIDE = 16384;
constexpr size_t MAX_LOADOUT = 4;
constexpr int USAGE_ERROR = 2;
constexpr int MIN_DIFFICULTY = 1;
constexpr int MAX_DIFFICULTY = 3;
// The options that shape a battle started with --level; without it they would go unused.
constexpr std::array<const char*, 6> BATTLE_CHOICES = {"--hero",  "--talent",   "--difficulty",
                                                       "--coins", "--diamonds", "--weather"};

// The whole text as one decimal number, or nothing: no hex, no trailing letters, no nan or inf.
template <class Number>
std::optional<Number> read_number(std::string_view text) {
    // Parsing must use up the whole text: "12abc" stops at the "a" and is refused, as are empty
    // text, a leading space or plus sign, and a number too large for the type. "010" reads as
    // plain 10. An unsigned type also refuses "-1" instead of wrapping it round.
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    // from_chars accepts "inf" and "nan" for floating-point types. A nan would also slip past the
    // range test in add_number(), since both of its comparisons would be false.
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value))
            return std::nullopt;
    }
    return value;
}

// A numeric option read by our own rules: CLI11's conversion would take "0x10" and "010".
template <class Number>
void add_number(CLI::App& app, const char* name, std::optional<Number>& target, Number min,
                Number max, const std::string& wanted, const std::string& description) {
    // The callback keeps a reference to the target and the bare name pointer, so the options must
    // outlive the parse and names should be string literals. Min and max are both allowed values.
    app.add_option_function<std::string>(
        name,
        [&target, name, min, max, wanted](const std::string& text) {
            const std::optional<Number> value = read_number<Number>(text);
            if (!value || *value < min || *value > max) {
                throw CLI::ValidationError(name, fmt::format("wants {}; got '{}'", wanted, text));
            }
            target = *value;
        },
        description);
}

std::vector<std::string> split_at_commas(const std::string& text) {
    // Starting with one empty part means the result is never empty: "" gives one empty id, and
    // "a,,b" gives three parts with an empty one in the middle. Empty parts are kept so that the
    // caller's id check sees them.
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == ',') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

std::string plant_names() {
    std::string names;
    for (const PlantDef& plant : PlantRoster::plants())
        names += (names.empty() ? "" : ", ") + std::string(plant.id);
    return names;
}

// One argument of comma-separated plant ids: declared as a single value, so an empty list
// cannot make the option reach for the arguments after it.
void add_loadout(CLI::App& app, std::vector<std::string>& loadout) {
    app.add_option_function<std::string>(
        "--loadout",
        [&loadout](const std::string& text) {
            const std::vector<std::string> ids = split_at_commas(text);
            // The whole list is judged before anything is stored, so one unknown id or a fifth
            // entry leaves the loadout as it was.
            const bool fits = ids.size() <= MAX_LOADOUT &&
                              std::all_of(ids.begin(), ids.end(), PlantRoster::is_known);
            if (!fits) {
                throw CLI::ValidationError(
                    "--loadout", fmt::format("wants 1 to {} plant ids separated by commas, from: "
                                             "{}; got '{}'",
                                             MAX_LOADOUT, plant_names(), text));
            }
            loadout = ids;
        },
        "Plants of a --level battle, e.g. eggplant,cactus");
}

// The ids of a table's records, in its order: "broccoli, cabbage, carrot".
template <class Records>
std::string ids_of(Records records) {
    std::string ids;
    for (const auto& record : records())
        ids += (ids.empty() ? "" : ", ") + std::string(record.id);
    return ids;
}

// An id option: one of the ids `known` takes, all of them named in the help and in the
// refusal of any other value.
template <class Records>
void add_id(CLI::App& app, const char* name, std::string& target, Records records,
            bool (*known)(std::string_view), const char* description) {
    // The help text lists the ids while the option is being described, so the tables must be ready
    // before parse() is called, even if the option is not used.
    app.add_option_function<std::string>(
        name,
        [&target, name, records, known](const std::string& text) {
            if (!known(text)) {
                throw CLI::ValidationError(
                    name, fmt::format("wants one of {}; got '{}'", ids_of(records), text));
            }
            target = text;
        },
        fmt::format("{}: {}", description, ids_of(records)));
}

void add_weather(CLI::App& app, std::string& weather) {
    app.add_option_function<std::string>(
        "--weather",
        [&weather](const std::string& text) {
            if (!Weather::is_known(text)) {
                throw CLI::ValidationError("--weather", fmt::format("wants one of {}; got '{}'",
                                                                    Weather::ids_text(), text));
            }
            weather = text;
        },
        fmt::format("Weather of a --level battle instead of the roll: {}", Weather::ids_text()));
}

void describe_battle_choices(CLI::App& app, LaunchOptions& o) {
    add_id(app, "--hero", o.hero, HeroRoster::heroes, HeroRoster::is_known,
           "Hero of a --level battle");
    add_id(app, "--talent", o.talent, TalentCatalog::talents, TalentCatalog::is_known,
           "Talent a --level battle starts with");
    add_number(
        app, "--difficulty", o.difficulty, MIN_DIFFICULTY, MAX_DIFFICULTY,
        fmt::format("a difficulty from {} to {}", MIN_DIFFICULTY, MAX_DIFFICULTY),
        fmt::format("Difficulty of a --level battle, {} to {}", MIN_DIFFICULTY, MAX_DIFFICULTY));
    const std::string amount =
        fmt::format("a whole number from 0 to {}", StartingFunds::MAX_AMOUNT);
    add_number(app, "--coins", o.coins, 0, StartingFunds::MAX_AMOUNT, amount,
               "Coins a --level battle's wallet starts with");
    add_number(app, "--diamonds", o.diamonds, 0, StartingFunds::MAX_AMOUNT, amount,
               "Diamonds a --level battle's wallet starts with");
    add_weather(app, o.weather);
}

// The first battle choice given without --level, if any.
// A continued battle brings its own hero, loadout, wallet and level rules from the save.
std::optional<std::string> choice_with_continue(const CLI::App& app) {
    // Names one clashing option, picked in the order of BATTLE_CHOICES and not of the command
    // line, with --loadout looked at last.
    if (app.count("--continue") == 0)
        return std::nullopt;
    for (const char* name : BATTLE_CHOICES) {
        if (app.count(name) > 0)
            return name;
    }
    if (app.count("--loadout") > 0)
        return "--loadout";
    return std::nullopt;
}

// The table's order decides which option is named: "--coins 5 --hero x" without --level reports
// --hero.
std::optional<std::string> choice_without_level(const CLI::App& app) {
    if (app.count("--level") > 0)
        return std::nullopt;
    for (const char* name : BATTLE_CHOICES) {
        if (app.count(name) > 0)
            return name;
    }
    return std::nullopt;
}

// A CLI11 validator accepts by returning an empty string; other text is the refusal. Lowercasing
// lets "shot.PNG" through, while a bare ".png" is refused, because the filesystem library sees it
// as a name without an extension.
const CLI::Validator PNG_FILE(
    [](std::string& text) {
        std::string extension = std::filesystem::path(text).extension().string();
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which the bytes of non-ASCII names can be.
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension == ".png")
            return std::string();
        return fmt::format("wants a file name ending in .png; got '{}'", text);
    },
    "FILE.png");

// Catches "--report=" and "--input-script=", which push_engine_argument() turns into an option
// followed by an empty value.
const CLI::Validator FILE_NAME(
    [](std::string& text) {
        return text.empty() ? std::string("wants a file name") : std::string();
    },
    "FILE");

void describe(CLI::App& app, LaunchOptions& o, std::string& window) {
    app.add_option("--data-dir", o.data_dir, "Folder of the game's data");
    app.add_option("--user-dir", o.user_dir, "Folder for saves and progress");
    // The number type is spelled out because the literal 0 is an int and would clash with the type
    // deduced from the seed. The same goes for --frames below.
    add_number<uint64_t>(app, "--seed", o.seed, 0, std::numeric_limits<uint64_t>::max(),
                         "a whole number, 0 or more", "Fixed random seed");
    app.add_option("--scene", o.scene, "Open this screen directly (scenes/NAME)");
    add_number(app, "--level", o.level, 1, Levels::LEVELS_BUILT,
               fmt::format("a level from 1 to {}", Levels::LEVELS_BUILT),
               "Straight into this level's battle");
    // CLI11 itself refuses --continue together with --scene; the clash with battle options is
    // found later by choice_with_continue(), which can explain the reason.
    app.add_flag("--continue", o.continue_battle, "Continue the saved battle")->excludes("--scene");
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
    // Stored as raw text here; parse() splits it into width and height afterwards.
    app.add_option("--window", window, "Window size, WxH");
    app.add_flag("--headless", o.headless, "No window and no sound device");
    add_number<int64_t>(app, "--frames", o.frames, 0, std::numeric_limits<int64_t>::max(),
                        "a whole number of frames, 0 or more", "Run this many frames, then quit");
    add_number(app, "--seconds", o.seconds, 0.0, std::numeric_limits<double>::max(),
               "a number of seconds, 0 or more", "Run this long, then quit");
    app.add_option("--screenshot", o.screenshot, "Render the last frame into this PNG")
        ->check(PNG_FILE);
    app.add_option("--input-script", o.input_script, "Timed clicks, touches and keys")
        ->check(FILE_NAME);
    app.add_option("--report", o.report, "Write a JSON summary of the screen at exit")
        ->check(FILE_NAME);
    add_loadout(app, o.loadout);
    describe_battle_choices(app, o);
    app.footer("Game arguments go after a lone --, e.g. -- --start-wave=5");
}

bool read_window_size(const std::string& text, LaunchOptions& o) {
    // At most five digits a side keeps stoi far from overflow, and the two-digit minimum still
    // allows the least height, 90. "1600x900" gives 1600 and 900; signs, spaces and a missing side
    // fail the match.
    static const std::regex pattern(R"((\d{2,5})[xX](\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return false;
    o.window_width = std::stoi(match[1]);
    o.window_height = std::stoi(match[2]);
    // The sizes are already written when the range is tested, so after a false result they must
    // not be used; parse() reports a usage error in that case.
    return o.window_width >= MIN_WINDOW_WIDTH && o.window_height >= MIN_WINDOW_HEIGHT &&
           o.window_width <= MAX_WINDOW_SIDE && o.window_height <= MAX_WINDOW_SIDE;
}

// CLI11 reads "--name=" as "the value follows" and takes the next argument, whatever it is;
// here it is the empty value it looks like, for the option's own check to judge.
void push_engine_argument(std::vector<std::string>& engine_args, const std::string& arg) {
    const size_t equals = arg.find('=');
    // The first "=" must also be the last character: "--report=" is split, while "--report=a="
    // passes through whole. The "--" test has to come first, because for an empty argument both
    // find() and size() - 1 give the same huge value and would compare equal.
    if (arg.starts_with("--") && equals == arg.size() - 1) {
        engine_args.push_back(arg.substr(0, equals));
        engine_args.emplace_back();
    } else {
        engine_args.push_back(arg);
    }
}

}  // namespace

LaunchOptions::Parsed LaunchOptions::parse(int argc, const char* const* argv) {
    Parsed result;
    LaunchOptions& o = result.options;
    // Everything after a lone "--" belongs to the game.
    std::vector<std::string> engine_args;
    bool user_part = false;
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The first lone "--" is dropped as the separator; later ones belong to the game. "--level
        // 3 -- a -- b" leaves "a", "--" and "b" in user_args.
        if (!user_part && arg == "--") {
            user_part = true;
        } else if (user_part) {
            o.user_args.push_back(arg);
        } else {
            push_engine_argument(engine_args, arg);
        }
    }
    std::string window;
    CLI::App app{"蔬菜守城记 (Veggie Keep)", "veggie-keep"};
    // The options are bound by reference to o and window, so both have to stay alive until
    // app.parse() is done.
    describe(app, o, window);
    try {
        // CLI11's parse() for a vector takes the arguments from the back, so they must be handed
        // over in reverse order.
        std::vector<std::string> reversed(engine_args.rbegin(), engine_args.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a request for help as an exception too, with exit code 0. Its various
        // error codes, including refusals thrown by the callbacks above, are folded into
        // USAGE_ERROR.
        const bool help = e.get_exit_code() == 0;
        result.exit_code = help ? 0 : USAGE_ERROR;
        // The help exception carries just a short note as its text, so the full help is taken from
        // the app.
        result.message = e.get_name() == "CallForHelp" ? app.help() : std::string(e.what());
        return result;
    }
    // The first failing check is the one reported. The count test keeps the default size when
    // --window is absent, while "--window=" counts as given and fails the pattern. The --continue
    // check comes before the --level one, so "--continue --hero x" is told to drop --hero and not
    // to add --level.
    if (app.count("--window") > 0 && !read_window_size(window, o)) {
        result.exit_code = USAGE_ERROR;
        result.message = fmt::format(
            "--window wants WxH from {}x{} to {}x{}, such as 1600x900; got {}", MIN_WINDOW_WIDTH,
            MIN_WINDOW_HEIGHT, MAX_WINDOW_SIDE, MAX_WINDOW_SIDE, window);
    } else if (const auto saved_choice = choice_with_continue(app)) {
        result.exit_code = USAGE_ERROR;
        result.message =
            fmt::format("{} does not go with --continue: the saved battle brings its own; drop {}",
                        *saved_choice, *saved_choice);
    } else if (const auto choice = choice_without_level(app)) {
        result.exit_code = USAGE_ERROR;
        result.message =
            fmt::format("{} shapes a battle started with --level N; add --level", *choice);
    }
    // When the checks pass, exit_code and message are left as Parsed set them up.
    return result;
}

}  // namespace game
