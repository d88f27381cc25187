/*
 * Builds the backend, loaders and mixer, wires them to the stage and drives the frame loop.
 * start() must succeed before run(), which repeats loop_once() until the stage is asked to quit or
 * a limit is reached. Each turn measures the time step, feeds device and then script input to the
 * stage, advances it, and takes the captures that are due. With a window the recorded drawing is
 * then presented if it changed; headless runs draw only for screenshots. Game time in elapsed_
 * drives the script and the seconds limit.
 */
#include "engine/app/runtime.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <thread>

#include "engine/app/element_locator.hpp"
#include "engine/app/engine_types.hpp"
#include "engine/data/atomic_file.hpp"
#include "engine/platform/null/headless_platform.hpp"
#include "engine/platform/sdl/sdl_platform.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/tooltip_presenter.hpp"

namespace engine {
namespace {

uint64_t now_ns() {
    using namespace std::chrono;
    // The steady clock never runs backwards, so unsigned differences between two readings cannot
    // wrap.
    return static_cast<uint64_t>(
        duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

// A long stall (a debugger, a dragged window) must not become one giant step.
constexpr double MAX_FRAME_SECONDS = 0.25;
// A new screen's first frame waits this long at most for its pictures; the last frame stays
// up meanwhile.
constexpr uint64_t MAX_PICTURE_WAIT_NS = 1'000'000'000;
// Without vsync the loop keeps this frame length itself.
constexpr double FRAME_SECONDS = 1.0 / 60.0;

SdlPlatform::WindowRequest window_request(const Runtime::Options& options) {
    SdlPlatform::WindowRequest request;
    request.size = options.window_size;
    request.fullscreen = options.fullscreen;
    request.title = options.window_title;
    // Joining an empty name would give the data folder itself as the icon file.
    if (!options.window_icon.empty())
        request.icon_file = options.data_dir / options.window_icon;
    return request;
}

// FNV-1a over the recorded drawing: an unchanged hash means an unchanged picture.
uint64_t hash_canvas(const Canvas& canvas) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i)
            hash = (hash ^ p[i]) * 1099511628211ull;
    };
    mix(canvas.vertices().data(), canvas.vertices().size() * sizeof(Vertex));
    mix(canvas.indices().data(), canvas.indices().size() * sizeof(uint32_t));
    // Only the fields mixed here count. A new field that alters the picture must be mixed in too,
    // or a change in it would leave the old frame on the window.
    for (const auto& command : canvas.commands()) {
        mix(&command.texture, sizeof(command.texture));
        mix(&command.layer, sizeof(command.layer));
        mix(&command.additive, sizeof(command.additive));
    }
    for (const auto& run : canvas.text_runs()) {
        mix(run.text.data(), run.text.size());
        mix(&run.transform, sizeof(run.transform));
        mix(&run.style.color, sizeof(run.style.color));
    }
    return hash;
}

}  // namespace

// The argument has been moved from by the time stage_ is built, so the mode is read from options_.
// That needs options_ to stay declared before stage_.
Runtime::Runtime(Options options)
    : options_(std::move(options)),
      stage_(options_.headless ? Clock::Mode::simulated : Clock::Mode::real) {
    EngineTypes::register_types(types_);
    find_target_ = [this](std::string_view path) {
        return ElementLocator::centre_of(stage_, path);
    };
    stage_.screen_changed.connect(sigc::mem_fun(*this, &Runtime::screen_changed));
}

Runtime::~Runtime() {
    // The tree goes before the devices its players and pictures live on.
    stage_.set_screen(nullptr);
}

bool Runtime::start(std::string& error) {
    started_ns_ = now_ns();
    // Loaded before the backend, so a script that cannot be read fails the start before a window
    // opens.
    if (!options_.input_script.empty()) {
        script_ = InputScript::load(options_.input_script, error);
        if (!script_)
            return false;
    }
    if (options_.headless) {
        platform_ = std::make_unique<HeadlessPlatform>();
    } else {
        auto sdl = SdlPlatform::create(window_request(options_), error);
        if (!sdl)
            return false;
        platform_ = std::move(sdl);
    }
    layouts_ = std::make_unique<LayoutLoader>(types_, options_.data_dir);
    // The cache and the mixer take plain pointers to the platform's devices, so platform_ must
    // exist first and stay declared above them to be destroyed last.
    resources_ = std::make_unique<ResourceCache>(options_.data_dir, &platform_->renderer(),
                                                 &platform_->audio());
    mixer_ = std::make_unique<Mixer>(&platform_->audio());
    stage_.attach(layouts_.get(), resources_.get(), resources_.get(), mixer_.get(),
                  &platform_->renderer());
    stage_.add_persistent(std::make_unique<TooltipPresenter>());
    // Nothing is shown headless: the drawing is recorded only for the screenshot.
    stage_.set_recording(!options_.headless);
    return true;
}

bool Runtime::limit_reached() const {
    if (options_.frame_limit &&
        static_cast<int64_t>(stage_.frame_count()) >= *options_.frame_limit) {
        return true;
    }
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost one
    // extra frame. A limit of 0 seconds ends the run before its first frame.
    return options_.seconds_limit && elapsed_ + 1e-9 >= *options_.seconds_limit;
}

void Runtime::feed_script_input() {
    if (!script_)
        return;
    input_buffer_.clear();
    // elapsed_ is still the time at the end of the previous frame, and named targets are looked up
    // on the stage as that frame left it.
    const bool placed = script_->events_until(elapsed_, input_buffer_, find_target_);
    for (auto& event : input_buffer_)
        stage_.push_input(std::move(event));
    if (!placed) {
        // As a malformed line does: the run stops, naming the file and line.
        spdlog::error("Runtime: {}", script_->failure());
        // The failure takes precedence over a quit that is due in the same frame, so the exit code
        // stays 1.
        stage_.quit(1);
    } else if (script_->quit_due(elapsed_)) {
        stage_.quit();
    }
}

double Runtime::measure_frame_time() {
    // A fixed step makes headless runs independent of how fast the machine is.
    if (platform_->is_headless())
        return FRAME_SECONDS;
    const uint64_t now = now_ns();
    // The first frame has no predecessor and counts as one sixtieth. A stall of 2 s is cut to 0.25
    // s below, so game time then falls behind the wall clock.
    const double dt =
        last_frame_ns_ == 0 ? FRAME_SECONDS : static_cast<double>(now - last_frame_ns_) * 1e-9;
    last_frame_ns_ = now;
    return std::min(dt, MAX_FRAME_SECONDS);
}

void Runtime::run_frame(double dt) {
    input_buffer_.clear();
    platform_->poll_input(input_buffer_);
    for (auto& event : input_buffer_)
        stage_.push_input(std::move(event));
    if (platform_->close_requested())
        stage_.quit();
    feed_script_input();
    stage_.canvas().set_units_per_pixel(platform_->renderer().units_per_pixel());
    stage_.frame(dt);
    // Headless frames are exact sixtieths; counting them keeps sums like 90.0 exact.
    elapsed_ = platform_->is_headless() ? static_cast<double>(stage_.frame_count()) * FRAME_SECONDS
                                        : elapsed_ + dt;
    mixer_->update(dt);
    platform_->set_pointer_shape(stage_.pointer_shape());
    // Taken after elapsed_ has moved on, so a capture shows the frame that reached its time.
    take_captures();
}

void Runtime::take_captures() {
    if (!script_)
        return;
    for (const std::string& name : script_->captures_until(elapsed_)) {
        write_screenshot(name + ".png");
        if (capture_report_)
            capture_report_(name + ".json");
    }
}

void Runtime::present_if_changed() {
    Renderer& renderer = platform_->renderer();
    const Renderer::PictureProgress pictures = renderer.take_decoded_pictures(false);
    // Only a screen not yet shown waits for its pictures. On a screen already up, a late picture
    // triggers a redraw through `arrived` instead.
    const bool ready = !screen_unshown_ || (renderer.prepare(stage_.canvas()) && pictures.complete);
    // The order matters: holding_new_screen() starts the waiting time as a side effect, so it is
    // asked only when something is not ready.
    if (!ready && holding_new_screen()) {
        // The loop keeps its pace while holding, so the stage goes on advancing behind the old
        // picture.
        std::this_thread::sleep_for(std::chrono::nanoseconds(beat_.sleep_before_next(now_ns())));
        return;
    }
    // A still screen is not drawn again, so the game idles near zero load.
    const uint64_t hash = hash_canvas(stage_.canvas());
    // The hash covers the drawing commands, not the pixels of the pictures, so a picture that has
    // just arrived has to force a redraw by itself.
    if (hash == last_canvas_hash_ && !pictures.arrived && !platform_->needs_redraw()) {
        platform_->wait_for_input(FRAME_SECONDS);
        // The wait can end at any moment, so the old beat no longer fits.
        beat_.restart();
        return;
    }
    last_canvas_hash_ = hash;
    renderer.render(stage_.canvas(), Rgba::black());
    screen_unshown_ = false;
    awaiting_pictures_since_ns_ = 0;
    if (++presented_frames_ == 1) {
        spdlog::info("Runtime: first frame shown {} ms after start",
                     (now_ns() - started_ns_) / 1'000'000);
    }
    // With the next beat 16.7 ms away and 5 ms of work done since, this sleeps for about 11.7 ms.
    if (!platform_->has_vsync())
        std::this_thread::sleep_for(std::chrono::nanoseconds(beat_.sleep_before_next(now_ns())));
}

// A screen is first shown whole: the frame before stays up while its pictures decode.
bool Runtime::holding_new_screen() {
    if (!screen_unshown_)
        return false;
    const uint64_t now = now_ns();
    // Zero means no wait has begun. The time runs from the first frame that was not ready, not
    // from the change of screen; once it is used up the screen is shown with the pictures it has.
    if (awaiting_pictures_since_ns_ == 0)
        awaiting_pictures_since_ns_ = now;
    return now - awaiting_pictures_since_ns_ < MAX_PICTURE_WAIT_NS;
}

void Runtime::screen_changed(Element* /*screen*/) {
    screen_unshown_ = true;
    // Each new screen gets the full wait, even when it replaces one that was still being held.
    awaiting_pictures_since_ns_ = 0;
}

void Runtime::loop_once() {
    run_frame(measure_frame_time());
    if (!platform_->is_headless())
        present_if_changed();
}

int Runtime::run() {
    // Without a successful start() there is no platform to run on.
    if (!platform_)
        return 1;
    while (!stage_.quit_requested() && !limit_reached())
        loop_once();
    int code = stage_.exit_code();
    // A failed screenshot turns exit code 0 into 1, but a code the game has already set, such as
    // 3, is kept.
    if (!options_.screenshot.empty() && !write_screenshot(options_.screenshot))
        code = code == 0 ? 1 : code;
    return code;
}

bool Runtime::write_screenshot(const std::filesystem::path& file) {
    Renderer& renderer = platform_->renderer();
    // Headless frames leave no recorded drawing behind, so the current state is drawn into the
    // canvas here before it is rendered.
    stage_.redraw();
    renderer.take_decoded_pictures(true);
    renderer.render(stage_.canvas(), Rgba::black());
    // A reader never sees half a picture, and the folder asked for is made.
    std::string error;
    const bool saved = AtomicFile::write_with(
        file,
        [&renderer](const std::filesystem::path& temporary) {
            // The picture goes to the temporary path handed in, not to `file`, which AtomicFile
            // puts in place afterwards.
            return renderer.save_screenshot(temporary);
        },
        error);
    if (!saved) {
        spdlog::error("Runtime: cannot write screenshot {}: {}", file.string(), error);
        return false;
    }
    spdlog::info("Runtime: screenshot written to {}", file.string());
    return true;
}

}  // namespace engine
