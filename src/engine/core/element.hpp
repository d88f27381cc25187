#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/pause_rule.hpp"
#include "engine/core/tracked.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/transform.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

class Canvas;
class Stage;
struct InputEvent;
class PointerTarget;

// A node of the scene tree. A parent owns its children; an element leaves with
// remove_later() and is destroyed at the end of the frame, taking its children.
class Element : public Tracked {
public:
    explicit Element(std::string name = {});
    ~Element() override;

    // --- tree ---
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    Element* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
    size_t index_in_parent() const;

    template <class T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        attach_child(std::unique_ptr<Element>(std::move(child)));
        return raw;
    }
    template <class T, class... Args>
    T* emplace_child(Args&&... args) {
        return add_child(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Detaches a child at once and hands it back; not while the tree walks this parent.
    std::unique_ptr<Element> take_child(Element* child);
    void move_child(Element* child, size_t new_index);

    // A path of names separated by '/', relative to this element; ".." is the parent.
    Element* find(std::string_view path) const;
    template <class T>
    T* find_as(std::string_view path) const {
        return dynamic_cast<T*>(find(path));
    }
    // The first descendant with this name, depth first.
    Element* find_descendant(std::string_view name) const;
    // "/Root/Screen/Button": names from the top of the tree down.
    std::string path() const;

    void remove_later();
    bool is_removal_pending() const { return removal_pending_; }
    Stage* stage() const { return stage_; }
    bool is_in_tree() const { return stage_ != nullptr; }

    // --- processing ---
    PauseRule pause_rule() const { return pause_rule_; }
    void set_pause_rule(PauseRule rule) { pause_rule_ = rule; }
    PauseRule effective_pause_rule() const;
    // Whether updates, steps, timers and input reach this element now.
    bool can_process() const;

    // --- placement ---
    Vec2 position() const { return position_; }
    void set_position(Vec2 p) {
        position_ = p;
        moved();
    }
    float rotation() const { return rotation_; }
    void set_rotation(float radians) {
        rotation_ = radians;
        moved();
    }
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) {
        scale_ = s;
        moved();
    }
    Transform local_transform() const {
        return Transform::from_parts(position_, rotation_, scale_);
    }
    // Kept until this element or one above it moves: hit tests ask it for hundreds of
    // enemies many times a step.
    Transform global_transform() const;
    Vec2 global_position() const { return global_transform().origin(); }
    void set_global_position(Vec2 p);
    Vec2 to_global(Vec2 local) const { return global_transform().apply(local); }
    Vec2 to_local(Vec2 global) const { return global_transform().inverse().apply(global); }
    // A point in `from`'s coordinates expressed in `to`'s.
    static Vec2 convert_point(Vec2 point, const Element& from, const Element& to);

    // --- looks ---
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    bool is_visible_in_tree() const;
    float opacity() const { return opacity_; }
    void set_opacity(float o) { opacity_ = o; }
    Rgba tint() const { return tint_; }
    void set_tint(Rgba t) { tint_ = t; }
    // Drawing layer, added to the parent's: higher layers draw above lower ones.
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }
    // Opacity and tint multiplied down from the top of the tree.
    Rgba inherited_modulate() const;
    // Draws the element and everything below it displaced by this much, in its parent's
    // coordinates, without moving it: its place and global transform stay, so a shake
    // changes nothing the rules see. Presses land where it is drawn.
    Vec2 shown_offset() const { return shown_offset_; }
    void set_shown_offset(Vec2 offset) { shown_offset_ = offset; }

    // --- named sets ---
    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& groups() const { return groups_; }

    // --- hooks the stage calls ---
    // After the element and its subtree joined a stage's tree; children are told first.
    virtual void entered() {}
    // Before it leaves the tree; children are told first.
    virtual void exiting() {}
    // Once per frame, in battle time (scaled), when it can process.
    virtual void update(double /*dt*/) {}
    // At the fixed rate, 60 steps per real second, step length scaled.
    virtual void step(double /*dt*/) {}
    // Records drawing in this element's local coordinates.
    virtual void draw(Canvas& /*canvas*/) const {}
    // Input no interface element took; set event.handled to stop it.
    virtual void unhandled_input(InputEvent& /*event*/) {}
    // Interface elements answer themselves; the stage asks them about the pointer.
    virtual PointerTarget* pointer_target() { return nullptr; }
    // Timers and tweens: battle time (scaled) and real time since the last frame; the pause
    // rule decides whether it comes at all. Only elements that asked the stage get ticks.
    virtual void tick(double /*battle_dt*/, double /*real_dt*/) {}

private:
    friend class Stage;

    void attach_child(std::unique_ptr<Element> child);
    // The local transform or the parent changed: this element's and its subtree's global
    // transforms are stale. A stale element's whole subtree is stale, so marking stops there.
    void moved() {
        if (!global_stale_)
            mark_subtree_stale();
    }
    void mark_subtree_stale();
    void join_tree(Stage* stage);
    void leave_tree();
    void notify_entered();

    std::string name_;
    Element* parent_ = nullptr;
    Stage* stage_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::string> groups_;

    PauseRule pause_rule_ = PauseRule::inherit;
    bool removal_pending_ = false;

    Vec2 position_;
    float rotation_ = 0.0f;
    Vec2 scale_{1.0f, 1.0f};
    mutable Transform global_;
    mutable bool global_stale_ = true;

    bool visible_ = true;
    float opacity_ = 1.0f;
    Rgba tint_ = Rgba::white();
    Vec2 shown_offset_{};
    int layer_ = 0;
};

}  // namespace engine
