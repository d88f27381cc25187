#pragma once

#include <sigc++/trackable.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/frame_beat.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/input/input_script.hpp"
#include "engine/loading/layout_loader.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/math/vec2.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

// Brings a backend and the stage together and runs the frame loop.
class Runtime : public sigc::trackable {
public:
    struct Options {
        std::filesystem::path data_dir;
        bool headless = false;
        Vec2 window_size{1600.0f, 900.0f};
        bool fullscreen = false;
        std::string window_title;
        // A picture under data_dir; none when empty.
        std::filesystem::path window_icon;
        std::optional<int64_t> frame_limit;
        std::optional<double> seconds_limit;
        std::filesystem::path screenshot;
        std::filesystem::path input_script;
    };
    using CaptureReport = std::function<void(const std::filesystem::path& file)>;

    explicit Runtime(Options options);
    ~Runtime();

    // Opens the backend and loads the input script; false with a message when it cannot.
    bool start(std::string& error);
    // Runs until the game quits, the window closes or a limit is reached; returns the exit
    // code (a failed screenshot is an error).
    int run();
    // One turn of the loop: input, the stage's frame, and on a window the frame presented
    // when its picture changed.
    void loop_once();

    Stage& stage() { return stage_; }
    TypeRegistry& types() { return types_; }
    LayoutLoader& layouts() { return *layouts_; }
    ResourceCache& resources() { return *resources_; }
    Mixer& mixer() { return *mixer_; }
    Platform& platform() { return *platform_; }
    const Options& options() const { return options_; }
    // Writes the program's account of the moment beside an input script's capture picture;
    // without one a capture is the picture alone.
    void set_capture_report(CaptureReport report) { capture_report_ = std::move(report); }
    // Seconds of game time the loop has run.
    double elapsed() const { return elapsed_; }
    // Frames drawn on the window so far.
    uint64_t presented_frames() const { return presented_frames_; }

private:
    bool limit_reached() const;
    void feed_script_input();
    void run_frame(double dt);
    void present_if_changed();
    bool holding_new_screen();
    void screen_changed(Element* screen);
    bool write_screenshot(const std::filesystem::path& file);
    void take_captures();
    double measure_frame_time();

    Options options_;
    CaptureReport capture_report_;
    Stage stage_;
    TypeRegistry types_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<LayoutLoader> layouts_;
    std::unique_ptr<ResourceCache> resources_;
    std::unique_ptr<Mixer> mixer_;
    std::optional<InputScript> script_;
    // Where the script's named elements are on the stage now.
    InputScript::FindTarget find_target_;
    std::vector<InputEvent> input_buffer_;
    double elapsed_ = 0.0;
    uint64_t last_frame_ns_ = 0;
    FrameBeat beat_{1'000'000'000ull / 60};
    uint64_t last_canvas_hash_ = 0;
    uint64_t presented_frames_ = 0;
    uint64_t started_ns_ = 0;
    // The current screen has not been presented yet; since when its pictures are awaited.
    bool screen_unshown_ = true;
    uint64_t awaiting_pictures_since_ns_ = 0;
};

}  // namespace engine
