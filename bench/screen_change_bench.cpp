// Start-up and screen changes as a player meets them, on the built data tree with the game set
// up as main sets it up (every kind, the services, level 7 chosen as --level 7 chooses it).
//
// BM_StartToFirstFrame: a runtime opened, the game attached, the first screen opened and its
// first complete frame drawn (on a window: presented). "first_frame_ms" is the mean,
// "slowest_ms" the slowest start of the run.
// BM_ProcessToFirstFrame: the game binary itself, from spawning it to its log of the first
// frame shown ("first_frame_ms"; headless, which shows none, to its exit after one frame), for
// what a fresh process adds. VK_GAME=path runs another build's binary instead.
// Both start on level 7's battle, as `--level 7` does, or on the start screen, as the game
// opens without options (second argument 0 and 1), with a user folder of their own.
// BM_ChangeToBattle: a stand-in for a menu screen (nothing drawn, the menu music playing) runs
// for a while; then, between two frames as a button press would, the screen changes to level
// 7's battle, and frames run until its first complete
// frame is shown. "longest_frame_ms" is the longest frame from the change on over the whole run
// (the call to change_screen counts into the frame after it), "change_ms" the mean time from
// the change to the new battle's first complete frame, "frames" how many frames that took.
//
// The argument picks the backend: 0 headless (as --headless runs: nothing drawn), 1 the real
// SDL window (needs a display: run under `xvfb-run -a -s "-screen 0 1920x1080x24"`; skipped
// without one). On a window each frame includes the loop's wait for its 60 Hz beat. Sound goes
// to SDL's dummy driver unless SDL_AUDIODRIVER says otherwise, so music and sounds are decoded
// as on a machine with a sound card.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/element.hpp"
#include "game/game_types.hpp"
#include "game/services/services.hpp"
#include "headless/scratch_folder.hpp"

extern char** environ;

namespace {

constexpr int TARGET_LEVEL = 7;
constexpr const char* TARGET_BATTLE = "scenes/battle_map_7";
constexpr const char* START_SCREEN = "scenes/start_screen";
// Frames the menu runs before the change.
constexpr int FRAMES_BEFORE_CHANGE = 30;
// A change that has not shown the new screen by then counts as hung.
constexpr int MAX_FRAMES_AFTER_CHANGE = 600;
constexpr int STARTS_PER_RUN = 5;
constexpr std::string_view FIRST_FRAME_LOG = "Runtime: first frame shown";

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool wants_window(const benchmark::State& state) {
    return state.range(0) == 1;
}

const char* backend_name(bool window) {
    return window ? "window" : "headless";
}

// The first screen of a start: level 7's battle, or the start screen.
bool starts_on_start_screen(const benchmark::State& state) {
    return state.range(1) == 1;
}

std::string start_label(const benchmark::State& state) {
    return std::string(backend_name(wants_window(state))) +
           (starts_on_start_screen(state) ? ", start screen" : ", level 7");
}

bool has_display() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// The game as main builds it, with `level` chosen as --level chooses it.
class Game {
public:
    explicit Game(bool window) : runtime_(options(window)) {}
    ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool start() {
        services_.user_dir = user_dir_.path();
        std::string error;
        if (!runtime_.start(error)) {
            spdlog::error("screen_change_bench: {}", error);
            return false;
        }
        game::GameTypes::register_types(runtime_.types());
        services_.attach(runtime_.stage());
        return true;
    }

    bool open_battle(int level, const char* layout) {
        services_.run_state.selected_level = level;
        return runtime_.stage().change_screen(layout) == engine::ScreenError::ok;
    }
    bool open_start_screen() {
        return runtime_.stage().change_screen(START_SCREEN) == engine::ScreenError::ok;
    }

    // What the coming menu screens will be to a change: a screen with the menu music and
    // none of the battle's pictures.
    void open_menu() {
        runtime_.stage().set_screen(std::make_unique<engine::Element>("Menu"), "menu");
        services_.bgm.play_background();
    }

    // A frame the player sees whole: on a window presented with every picture in.
    bool shows_complete_frame(uint64_t presented_before) const {
        if (!is_window_)
            return true;
        return runtime_.presented_frames() > presented_before;
    }

    engine::Runtime& runtime() { return runtime_; }

private:
    engine::Runtime::Options options(bool window) {
        is_window_ = window;
        engine::Runtime::Options o;
        o.data_dir = VK_DATA_DIR;
        o.headless = !window;
        return o;
    }

    bool is_window_ = false;
    ScratchFolder user_dir_;
    game::Services services_;
    engine::Runtime runtime_;
};

bool skip_without_display(benchmark::State& state) {
    if (!wants_window(state) || has_display())
        return false;
    state.SkipWithError("no display: run under xvfb-run -a");
    return true;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    if (skip_without_display(state))
        return;
    const bool window = wants_window(state);
    double total_ms = 0.0;
    double slowest_ms = 0.0;
    double platform_ms = 0.0;
    double open_ms = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Game game(window);
        if (!game.start()) {
            state.SkipWithError("cannot start the game");
            return;
        }
        platform_ms += ms_since(start);
        const auto open_start = Clock::now();
        const bool opened = starts_on_start_screen(state)
                                ? game.open_start_screen()
                                : game.open_battle(TARGET_LEVEL, TARGET_BATTLE);
        if (!opened) {
            state.SkipWithError("cannot open the first screen");
            return;
        }
        open_ms += ms_since(open_start);
        int frames = 0;
        do {
            game.runtime().loop_once();
        } while (!game.shows_complete_frame(0) && ++frames < MAX_FRAMES_AFTER_CHANGE);
        const double ms = ms_since(start);
        state.SetIterationTime(ms / 1000.0);
        total_ms += ms;
        slowest_ms = std::max(slowest_ms, ms);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = total_ms / runs;
    state.counters["slowest_ms"] = slowest_ms;
    // Where the mean start went: opening the backend, opening the screen, the rest drawing.
    state.counters["backend_ms"] = platform_ms / runs;
    state.counters["open_ms"] = open_ms / runs;
    state.SetLabel(start_label(state));
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(STARTS_PER_RUN)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// This build's game, or the one VK_GAME names (to compare two builds on the same data).
std::string game_binary() {
    const char* other = std::getenv("VK_GAME");
    return other && *other ? other : VK_GAME_BINARY;
}

// The game binary run once, its output read until it exits.
class GameProcess {
public:
    // Milliseconds from spawning the game to `marker` showing in its output, after which it
    // is asked to quit, or, without a marker, to its exit; nothing when it did not run, failed
    // or never wrote the marker.
    static std::optional<double> run(const std::vector<std::string>& args,
                                     std::string_view marker) {
        int out[2];
        if (pipe(out) != 0)
            return std::nullopt;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> owned = args;
        std::vector<char*> argv;
        for (auto& arg : owned)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const auto start = Clock::now();
        pid_t child = 0;
        const bool spawned =
            posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::optional<double> ms;
        std::string seen;
        char buffer[4096];
        ssize_t got = 0;
        while (spawned && (got = read(out[0], buffer, sizeof buffer)) > 0) {
            seen.append(buffer, static_cast<size_t>(got));
            if (!marker.empty() && !ms && seen.find(marker) != std::string::npos) {
                ms = ms_since(start);
                kill(child, SIGTERM);
            }
        }
        close(out[0]);
        int status = 0;
        if (!spawned || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            return std::nullopt;
        }
        if (marker.empty())
            ms = ms_since(start);
        return ms;
    }
};

void BM_ProcessToFirstFrame(benchmark::State& state) {
    if (skip_without_display(state))
        return;
    const bool window = wants_window(state);
    const ScratchFolder user_dir;
    std::vector<std::string> args = {game_binary(), "--data-dir", VK_DATA_DIR, "--user-dir",
                                     user_dir.path().string()};
    if (!starts_on_start_screen(state)) {
        args.push_back("--level");
        args.push_back(std::to_string(TARGET_LEVEL));
    }
    // A window runs until its first frame is shown; headless shows none and runs one frame.
    const std::vector<std::string> run_for =
        window ? std::vector<std::string>{"--seconds", "10"}
               : std::vector<std::string>{"--frames", "1", "--headless"};
    args.insert(args.end(), run_for.begin(), run_for.end());
    double total_ms = 0.0;
    double slowest_ms = 0.0;
    for (auto _ : state) {
        const auto ms = GameProcess::run(args, window ? FIRST_FRAME_LOG : "");
        if (!ms) {
            state.SkipWithError("the game did not run or showed no frame");
            break;
        }
        state.SetIterationTime(*ms / 1000.0);
        total_ms += *ms;
        slowest_ms = std::max(slowest_ms, *ms);
    }
    const auto runs = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["first_frame_ms"] = total_ms / runs;
    state.counters["slowest_ms"] = slowest_ms;
    state.SetLabel(start_label(state));
}
BENCHMARK(BM_ProcessToFirstFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(STARTS_PER_RUN)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ChangeToBattle(benchmark::State& state) {
    if (skip_without_display(state))
        return;
    const bool window = wants_window(state);
    double longest_ms = 0.0;
    double change_ms = 0.0;
    double frames = 0.0;
    for (auto _ : state) {
        Game game(window);
        if (!game.start()) {
            state.SkipWithError("cannot start the game");
            return;
        }
        game.open_menu();
        for (int i = 0; i < FRAMES_BEFORE_CHANGE; ++i)
            game.runtime().loop_once();

        const uint64_t presented_before = game.runtime().presented_frames();
        const auto change_start = Clock::now();
        auto frame_start = change_start;
        if (!game.open_battle(TARGET_LEVEL, TARGET_BATTLE)) {
            state.SkipWithError("cannot change to the battle");
            return;
        }
        int count = 0;
        do {
            game.runtime().loop_once();
            longest_ms = std::max(longest_ms, ms_since(frame_start));
            frame_start = Clock::now();
        } while (!game.shows_complete_frame(presented_before) && ++count < MAX_FRAMES_AFTER_CHANGE);
        const double ms = ms_since(change_start);
        state.SetIterationTime(ms / 1000.0);
        change_ms += ms;
        frames += count + 1;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["longest_frame_ms"] = longest_ms;
    state.counters["change_ms"] = change_ms / runs;
    state.counters["frames"] = frames / runs;
    state.SetLabel(backend_name(window));
}
BENCHMARK(BM_ChangeToBattle)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(STARTS_PER_RUN)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    spdlog::set_level(spdlog::level::warn);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
