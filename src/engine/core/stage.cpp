/*
 * Runs the scene tree one frame at a time: queued input, updates, fixed steps, ticks, then
 * removals, a pending screen change and drawing. Changes to the tree's top level are queued during
 * the frame and applied near its end, so walks over the tree do not lose the screen beneath them.
 * Drawing also collects the pointer targets that the next frame's input is tested against. Lists
 * that outlast an element's life, such as overlays and removals, hold handles and skip those that
 * no longer resolve.
 */
#include "engine/core/stage.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/layout_source.hpp"
#include "engine/input/pointer_target.hpp"

namespace engine {
namespace {

// More steps than this in one frame means the machine fell behind; drop the rest rather
// than spiral.
constexpr int MAX_STEPS_PER_FRAME = 8;

}  // namespace

Stage::Stage(Clock::Mode clock_mode)
    : root_(std::make_unique<Element>("Root")), clock_(clock_mode) {
    root_->set_pause_rule(PauseRule::stop_when_paused);
    root_->join_tree(this);
}

// root_ is declared before the groups and tickers, so left to itself it would be destroyed after
// them, while its elements still need them to unregister.
Stage::~Stage() {
    // Leave the tree while the stage still stands, so every element can unregister.
    while (!root_->children().empty())
        root_->take_child(root_->children().back().get());
    root_->leave_tree();
}

ScreenError Stage::change_screen(std::string_view layout_path) {
    if (!layouts_)
        return ScreenError::no_loader;
    // Loading happens at once, even inside a frame; only the swap waits. A failure returns before
    // anything pending is touched.
    auto loaded = layouts_->instantiate(layout_path);
    if (!loaded.element) {
        spdlog::error("Stage: cannot change screen to {}: {}", layout_path, loaded.message);
        return loaded.error;
    }
    set_screen(std::move(loaded.element), std::string(layout_path));
    return ScreenError::ok;
}

// A second call before the swap replaces the first pending screen, which is destroyed unused. A
// null screen is accepted and leaves the stage without one.
void Stage::set_screen(std::unique_ptr<Element> screen, std::string layout_path) {
    pending_screen_ = std::move(screen);
    pending_screen_path_ = std::move(layout_path);
    screen_change_pending_ = true;
    // Outside a frame (start-up, tests) the change happens at once.
    if (!in_frame_)
        apply_screen_change();
}

void Stage::apply_screen_change() {
    if (!screen_change_pending_)
        return;
    // Cleared first, so a change requested by a screen_changed listener during a frame stays
    // pending for the next frame.
    screen_change_pending_ = false;
    // The old screen and every overlay go; the new screen comes in first in the root.
    for (auto& overlay : overlays_) {
        if (overlay)
            root_->take_child(overlay.get());
    }
    overlays_.clear();
    if (screen_)
        root_->take_child(screen_);
    screen_ = nullptr;
    // Presses and hovering belong to the old screen. The pause is lifted as well, while the time
    // scale carries over.
    input_.reset();
    paused_ = false;
    screen_path_ = std::move(pending_screen_path_);
    if (pending_screen_) {
        screen_ = root_->add_child(std::move(pending_screen_));
        root_->move_child(screen_, 0);
        screen_changed.emit(screen_);
    }
}

Element* Stage::add_overlay(std::unique_ptr<Element> overlay) {
    if (!overlay)
        return nullptr;
    overlay->set_pause_rule(PauseRule::always);
    // Counts only overlays not awaiting removal: the first gets 1000, the second 1001. If the
    // first then closes, a new one also gets 1001, and the drawing order breaks the tie for input.
    overlay->set_layer(OVERLAY_LAYER + static_cast<int>(overlays().size()));
    Element* raw = root_->add_child(std::move(overlay));
    // Overlays sit above the screen, below the persistent elements.
    root_->move_child(raw, (screen_ ? 1 : 0) + overlays_.size());
    overlays_.emplace_back(raw);
    return raw;
}

std::vector<Element*> Stage::overlays() const {
    std::vector<Element*> result;
    for (const auto& overlay : overlays_) {
        if (overlay && !overlay->is_removal_pending())
            result.push_back(overlay.get());
    }
    return result;
}

// Left out of overlays_, which is why a screen change does not take it away.
Element* Stage::add_persistent(std::unique_ptr<Element> element) {
    if (!element)
        return nullptr;
    element->set_pause_rule(PauseRule::always);
    element->set_layer(PERSISTENT_LAYER);
    return root_->add_child(std::move(element));
}

// Only records the request: the current frame runs to its end, and advance starts no further one.
void Stage::quit(int exit_code) {
    quit_requested_ = true;
    exit_code_ = exit_code;
}

void Stage::push_input(InputEvent event) {
    pending_input_.push_back(std::move(event));
}

void Stage::frame(double real_dt) {
    real_dt = std::max(0.0, real_dt);
    in_frame_ = true;
    clock_.advance(real_dt);
    // Updates and ticks get scaled time. The fixed steps get real time and scale each step's
    // length instead, so their rate stays the same.
    const double battle_dt = real_dt * time_scale_;
    dispatch_input();
    update_tree(*root_, battle_dt);
    run_fixed_steps(real_dt);
    run_tickers(battle_dt, real_dt);
    apply_removals();
    apply_screen_change();
    in_frame_ = false;
    draw();
    ++frame_count_;
}

void Stage::advance(double seconds) {
    // Rounds to the nearest whole frame: 0.51 s is 30.6 frames and runs 31. A negative time runs
    // none.
    const auto frames = static_cast<long>(seconds * STEPS_PER_SECOND + 0.5);
    for (long i = 0; i < frames && !quit_requested_; ++i)
        frame(STEP);
}

void Stage::dispatch_input() {
    // Swapping first means events pushed by a handler wait for the next frame instead of growing
    // the list being walked.
    input_batch_.swap(pending_input_);
    pending_input_.clear();
    for (auto& event : input_batch_) {
        if (!input_.route(event))
            deliver_unhandled(*root_, event);
        if (!event.handled)
            input_unhandled.emit(event);
    }
    input_batch_.clear();
}

// Children are asked before their parent, and the walk stops as soon as one marks the event
// handled.
void Stage::deliver_unhandled(Element& element, InputEvent& event) {
    // Topmost first: later siblings and their children draw above earlier ones.
    const auto& children = element.children_;
    for (size_t i = children.size(); i-- > 0 && !event.handled;) {
        // A handler may have removed siblings, so the index is checked again before use.
        if (i < children.size())
            deliver_unhandled(*children[i], event);
    }
    if (!event.handled && !element.removal_pending_ && element.can_process()) {
        element.unhandled_input(event);
    }
}

void Stage::update_tree(Element& element, double dt) {
    if (element.removal_pending_)
        return;
    // An element that may not process is skipped alone; its children are still visited, since
    // their own pause rule may let them run.
    if (element.can_process())
        element.update(dt);
    auto& children = element.children_;
    // Indexing with a fresh size keeps the loop valid when an update adds children; those appended
    // are updated in this same pass.
    for (size_t i = 0; i < children.size(); ++i)
        update_tree(*children[i], dt);
}

void Stage::step_tree(Element& element, double dt) {
    if (element.removal_pending_)
        return;
    if (element.can_process())
        element.step(dt);
    auto& children = element.children_;
    for (size_t i = 0; i < children.size(); ++i)
        step_tree(*children[i], dt);
}

// Turns uneven frame times into whole steps and carries the remainder over. A frame of 0.25 s owes
// 15 steps: 8 run and the other 7 are discarded.
void Stage::run_fixed_steps(double real_dt) {
    step_accumulator_ += real_dt;
    int steps = 0;
    // A hair of tolerance keeps 60 frames of 1/60 s at exactly 60 steps.
    while (step_accumulator_ + 1e-9 >= STEP) {
        // Subtracted before the limit is checked, so dropped steps are paid off too and do not
        // pile up for the next frame.
        step_accumulator_ -= STEP;
        if (steps++ >= MAX_STEPS_PER_FRAME)
            continue;
        // At time scale 0 the steps still run and are counted, with a length of zero.
        step_tree(*root_, STEP * time_scale_);
        ++step_count_;
    }
    // The tolerance can leave the remainder a hair below zero.
    step_accumulator_ = std::max(0.0, step_accumulator_);
}

void Stage::add_ticker(Element* element) {
    if (std::find(tickers_.begin(), tickers_.end(), element) == tickers_.end()) {
        tickers_.push_back(element);
    }
}

void Stage::remove_ticker(Element* element) {
    std::erase(tickers_, element);
}

// An element destroyed by an earlier tick resolves to null here, and a ticker added during the
// pass first runs in the next frame.
void Stage::run_tickers(double battle_dt, double real_dt) {
    // A tick may start or end timers: walk a copy made of handles.
    ticker_batch_.assign(tickers_.begin(), tickers_.end());
    for (auto& handle : ticker_batch_) {
        Element* element = handle.get();
        if (element && !element->removal_pending_ && element->can_process()) {
            element->tick(battle_dt, real_dt);
        }
    }
    ticker_batch_.clear();
}

// Scheduling an element twice does no harm: by the second entry its handle is null.
void Stage::schedule_removal(Element* element) {
    removals_.emplace_back(element);
}

void Stage::apply_removals() {
    // Removal may trigger more removals (a dying element ending its children): repeat.
    while (!removals_.empty()) {
        // Requests made while this batch is destroyed collect in removals_ and form the next
        // round.
        removal_batch_.swap(removals_);
        removals_.clear();
        for (auto& handle : removal_batch_) {
            Element* element = handle.get();
            if (!element)
                continue;
            Element* parent = element->parent();
            // screen_ is a raw pointer, so it must be cleared before the element goes.
            if (element == screen_)
                screen_ = nullptr;
            if (parent)
                parent->take_child(element);  // destroyed here, with its children
        }
        removal_batch_.clear();
        std::erase_if(overlays_, [](const Handle<Element>& overlay) { return !overlay; });
    }
}

// Turns recording on for this one draw, even in a headless run, then restores the setting. The
// pointer targets are collected again too.
void Stage::redraw() {
    const bool recording = recording_;
    recording_ = true;
    draw();
    recording_ = recording;
}

void Stage::draw() {
    canvas_.clear();
    input_.begin_collect();
    draw_sequence_ = 0;
    draw_tree(*root_, Transform::identity(), Rgba::white(), 0);
    input_.end_collect();
}

// Transform, tint and layer accumulate from parent to child: layer 2 inside a summed layer of 1000
// becomes 1002. An invisible element hides its whole subtree, which then gets no pointer input
// either.
void Stage::draw_tree(Element& element, const Transform& parent_transform, Rgba parent_modulate,
                      int parent_layer) {
    if (!element.visible_)
        return;
    const Transform shown_parent =
        element.shown_offset_ == Vec2{}
            ? parent_transform
            : parent_transform * Transform::translation(element.shown_offset_);
    const Transform transform = shown_parent * element.local_transform();
    const Rgba modulate = parent_modulate * element.tint_.faded(element.opacity_);
    const int layer = parent_layer + element.layer_;
    if (recording_) {
        canvas_.begin_element(&element, transform, modulate, layer);
        element.draw(canvas_);
    }
    if (PointerTarget* target = element.pointer_target()) {
        input_.collect(&element, target, transform, layer, draw_sequence_);
    }
    // Advances for each visible element, drawn or not, so targets on the same layer keep their
    // drawing order.
    ++draw_sequence_;
    for (auto& child : element.children_)
        draw_tree(*child, transform, modulate, layer);
}

// Returns a copy, so a caller can loop over it while elements join or leave the group. The
// pointers in it are raw and do not outlive their elements.
std::vector<Element*> Stage::group(std::string_view name) const {
    const auto it = groups_.find(name);
    if (it == groups_.end())
        return {};
    return it->second;
}

size_t Stage::group_size(std::string_view name) const {
    const auto it = groups_.find(name);
    return it == groups_.end() ? 0 : it->second.size();
}

void Stage::register_group_member(const std::string& group, Element* element) {
    auto& members = groups_[group];
    if (std::find(members.begin(), members.end(), element) == members.end()) {
        members.push_back(element);
    }
}

// An emptied group keeps its entry in the map and reports size 0.
void Stage::unregister_group_member(const std::string& group, Element* element) {
    const auto it = groups_.find(group);
    if (it != groups_.end())
        std::erase(it->second, element);
}

// Keeps plain pointers without owning them, and replaces all five together, so a null argument
// clears that service.
void Stage::attach(LayoutSource* layouts, ResourceCache* resources, SoundSource* sounds,
                   Mixer* mixer, TextMeasurer* text) {
    layouts_ = layouts;
    resources_ = resources;
    sounds_ = sounds;
    mixer_ = mixer;
    text_ = text;
}

}  // namespace engine
