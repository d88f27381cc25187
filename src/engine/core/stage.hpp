#pragma once

#include <sigc++/signal.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/input_router.hpp"
#include "engine/core/screen_error.hpp"
#include "engine/input/input_event.hpp"
#include "engine/render/canvas.hpp"

namespace engine {

class LayoutSource;
class Mixer;
class ResourceCache;
class SoundSource;
class TextMeasurer;

// The top of the scene tree and its frame loop: the current screen, the overlays above it,
// pause, time scale, the fixed-rate steps, timers and tweens, removals and drawing.
class Stage {
public:
    static constexpr double STEPS_PER_SECOND = 60.0;
    static constexpr double STEP = 1.0 / STEPS_PER_SECOND;
    // Overlays draw above every layer a screen uses.
    static constexpr int OVERLAY_LAYER = 1000;
    static constexpr int PERSISTENT_LAYER = 100000;

    explicit Stage(Clock::Mode clock_mode = Clock::Mode::real);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Element& root() { return *root_; }

    // --- screens and overlays ---
    // Loads the layout now and swaps it in at the end of the frame; the old screen goes,
    // overlays too. On an error nothing changes.
    ScreenError change_screen(std::string_view layout_path);
    void set_screen(std::unique_ptr<Element> screen, std::string layout_path = {});
    Element* current_screen() const { return screen_; }
    const std::string& current_screen_path() const { return screen_path_; }
    Element* add_overlay(std::unique_ptr<Element> overlay);
    std::vector<Element*> overlays() const;
    // Stays across screen changes, above everything (the tooltip, debug readouts).
    Element* add_persistent(std::unique_ptr<Element> element);
    void quit(int exit_code = 0);
    bool quit_requested() const { return quit_requested_; }
    int exit_code() const { return exit_code_; }

    // --- time ---
    bool paused() const { return paused_; }
    void set_paused(bool paused) { paused_ = paused; }
    double time_scale() const { return time_scale_; }
    void set_time_scale(double scale) { time_scale_ = scale > 0.0 ? scale : 0.0; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    uint64_t frame_count() const { return frame_count_; }
    uint64_t step_count() const { return step_count_; }

    // --- the frame loop ---
    void push_input(InputEvent event);
    // One frame: input, update, fixed steps, timers and tweens, removals, drawing.
    void frame(double real_dt);
    // Runs frames of exactly 1/60 s until `seconds` have passed: deterministic.
    void advance(double seconds);
    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }
    // Headless runs that show nothing skip recording the drawing; pointer targets are still
    // collected, so input goes where it would on screen.
    void set_recording(bool recording) { recording_ = recording; }
    bool recording() const { return recording_; }
    // Records the current tree into the canvas again, as for a screenshot.
    void redraw();

    // --- named sets of elements ---
    std::vector<Element*> group(std::string_view name) const;
    size_t group_size(std::string_view name) const;

    // --- what elements reach through the stage ---
    // The resource cache usually serves the sounds too; audio elements see only that part.
    void attach(LayoutSource* layouts, ResourceCache* resources, SoundSource* sounds, Mixer* mixer,
                TextMeasurer* text);
    LayoutSource* layouts() const { return layouts_; }
    ResourceCache* resources() const { return resources_; }
    SoundSource* sounds() const { return sounds_; }
    Mixer* mixer() const { return mixer_; }
    TextMeasurer* text_measurer() const { return text_; }
    // Services of the program above the engine, by type; null when not provided.
    template <class T>
    void provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* service() const {
        const auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : std::any_cast<T*>(it->second);
    }

    InputRouter& input() { return input_; }
    PointerShape pointer_shape() const { return input_.pointer_shape(); }

    // Timers and tweens ask for ticks while they are in the tree.
    void add_ticker(Element* element);
    void remove_ticker(Element* element);

    // Input that no element handled.
    sigc::signal<void(const InputEvent&)> input_unhandled;
    // A control was pressed, before it acts: the game's click sound listens here.
    sigc::signal<void(Element*)> control_pressed;
    // After a new screen came in.
    sigc::signal<void(Element*)> screen_changed;

private:
    friend class Element;

    void register_group_member(const std::string& group, Element* element);
    void unregister_group_member(const std::string& group, Element* element);
    void dispatch_input();
    void deliver_unhandled(Element& element, InputEvent& event);
    void update_tree(Element& element, double dt);
    void step_tree(Element& element, double dt);
    void run_fixed_steps(double real_dt);
    void run_tickers(double battle_dt, double real_dt);
    void apply_removals();
    void apply_screen_change();
    void draw();
    void draw_tree(Element& element, const Transform& parent_transform, Rgba parent_modulate,
                   int parent_layer);
    void schedule_removal(Element* element);

    // The root holds the current screen first, then the overlays in the order they came, and
    // the persistent elements.
    std::unique_ptr<Element> root_;
    Element* screen_ = nullptr;
    std::vector<Handle<Element>> overlays_;
    std::string screen_path_;
    std::unique_ptr<Element> pending_screen_;
    std::string pending_screen_path_;
    bool screen_change_pending_ = false;
    bool in_frame_ = false;
    bool recording_ = true;
    uint32_t draw_sequence_ = 0;

    bool quit_requested_ = false;
    int exit_code_ = 0;
    bool paused_ = false;
    double time_scale_ = 1.0;
    double step_accumulator_ = 0.0;
    uint64_t frame_count_ = 0;
    uint64_t step_count_ = 0;
    Clock clock_;

    std::vector<InputEvent> pending_input_;
    std::vector<InputEvent> input_batch_;
    std::vector<Handle<Element>> removals_;
    std::vector<Handle<Element>> removal_batch_;
    std::vector<Element*> tickers_;
    std::vector<Handle<Element>> ticker_batch_;
    std::map<std::string, std::vector<Element*>, std::less<>> groups_;
    std::unordered_map<std::type_index, std::any> services_;

    Canvas canvas_;
    InputRouter input_;
    LayoutSource* layouts_ = nullptr;
    ResourceCache* resources_ = nullptr;
    SoundSource* sounds_ = nullptr;
    Mixer* mixer_ = nullptr;
    TextMeasurer* text_ = nullptr;
};

}  // namespace engine
