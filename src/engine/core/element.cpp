/*
 * Keeps the scene tree: ownership, joining and leaving a stage, lookup by name, and values that
 * depend on the elements above. Attaching to a parent on a stage first gives the whole subtree its
 * stage and groups, then calls entered() from the bottom up; leaving calls exiting() in the same
 * order before the stage is cleared. Global transforms are cached and worked out again on demand
 * after a move. Pause rule, visibility and tint are instead looked up through the parents at each
 * call.
 */
#include "engine/core/element.hpp"

#include <algorithm>

#include "engine/core/stage.hpp"

namespace engine {

Element::Element(std::string name) : name_(std::move(name)) {}

Element::~Element() {
    // Children go first so nothing below points at a half-destroyed parent.
    children_.clear();
    // An element that went through leave_tree() has no stage here. One destroyed while still on a
    // stage must be taken off the stage's lists, or they would keep a dangling pointer; exiting()
    // is not called on this path.
    if (stage_) {
        for (const auto& group : groups_)
            stage_->unregister_group_member(group, this);
        stage_->remove_ticker(this);
    }
}

size_t Element::index_in_parent() const {
    if (!parent_)
        return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return i;
    }
    return 0;
}

void Element::attach_child(std::unique_ptr<Element> child) {
    if (!child)
        return;
    Element* raw = child.get();
    raw->parent_ = this;
    // The cached global transform was worked out without this parent.
    raw->moved();
    children_.push_back(std::move(child));
    // Off a stage nothing is told yet; the subtree joins when an element above it is attached to
    // one. Joining is finished before the first entered(), so a hook finds the stage set
    // throughout the subtree.
    if (stage_) {
        raw->join_tree(stage_);
        raw->notify_entered();
    }
}

std::unique_ptr<Element> Element::take_child(Element* child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [child](const auto& c) { return c.get() == child; });
    if (it == children_.end())
        return nullptr;
    // Done while the child is still linked to its parent, so exiting() can still look upwards.
    if (stage_)
        child->leave_tree();
    std::unique_ptr<Element> taken = std::move(*it);
    children_.erase(it);
    taken->parent_ = nullptr;
    taken->moved();
    return taken;
}

void Element::move_child(Element* child, size_t new_index) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [child](const auto& c) { return c.get() == child; });
    if (it == children_.end())
        return;
    std::unique_ptr<Element> moving = std::move(*it);
    children_.erase(it);
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C.
    // Anything past the end puts the child last.
    new_index = std::min(new_index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(new_index), std::move(moving));
}

void Element::join_tree(Stage* stage) {
    stage_ = stage;
    for (const auto& group : groups_)
        stage_->register_group_member(group, this);
    for (auto& child : children_)
        child->join_tree(stage);
}

void Element::notify_entered() {
    // Index loop: set-up may add children, which are told on their own.
    const size_t count = children_.size();
    // The count is taken before the hooks run, as attach_child() already tells children added by
    // them. The second test covers a list that shrank meanwhile.
    for (size_t i = 0; i < count && i < children_.size(); ++i)
        children_[i]->notify_entered();
    entered();
}

void Element::leave_tree() {
    for (auto& child : children_)
        child->leave_tree();
    // Runs before the groups, the ticker and stage_ are dropped, so the hook can still use the
    // stage.
    exiting();
    for (const auto& group : groups_)
        stage_->unregister_group_member(group, this);
    stage_->remove_ticker(this);
    stage_ = nullptr;
}

// Takes one name per turn: "../Hud/Score" goes to the parent, then its child Hud, then Score below
// that. An empty path gives this element, and going above the top gives null. Empty parts are
// skipped, so a leading slash does not start from the top.
Element* Element::find(std::string_view path) const {
    const Element* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            at = at->parent_;
            continue;
        }
        const Element* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        at = next;
    }
    return const_cast<Element*>(at);
}

Element* Element::find_descendant(std::string_view name) const {
    for (const auto& child : children_) {
        // A child is tested before its own subtree, and that subtree before the next sibling.
        if (child->name_ == name)
            return child.get();
        if (Element* found = child->find_descendant(name))
            return found;
    }
    return nullptr;
}

std::string Element::path() const {
    if (!parent_)
        return "/" + name_;
    return parent_->path() + "/" + name_;
}

void Element::remove_later() {
    if (removal_pending_)
        return;
    // Set before scheduling, so repeated calls schedule the element once.
    removal_pending_ = true;
    if (stage_)
        stage_->schedule_removal(this);
}

// The nearest rule other than inherit wins, starting with the element's own; with none up to the
// top, it stops when paused.
PauseRule Element::effective_pause_rule() const {
    for (const Element* at = this; at; at = at->parent_) {
        if (at->pause_rule_ != PauseRule::inherit)
            return at->pause_rule_;
    }
    return PauseRule::stop_when_paused;
}

bool Element::can_process() const {
    const bool paused = stage_ && stage_->paused();
    switch (effective_pause_rule()) {
        case PauseRule::always:
            return true;
        case PauseRule::never:
            return false;
        case PauseRule::only_when_paused:
            return paused;
        // effective_pause_rule() does not return inherit; the case is here to complete the switch.
        case PauseRule::inherit:
        case PauseRule::stop_when_paused:
            return !paused;
    }
    return !paused;
}

Transform Element::global_transform() const {
    if (global_stale_) {
        const Transform local = local_transform();
        // Asking the parent freshens everything above first. So no fresh element sits below a
        // stale one, which is what lets moved() stop at a stale element.
        global_ = parent_ ? parent_->global_transform() * local : local;
        global_stale_ = false;
    }
    return global_;
}

void Element::mark_subtree_stale() {
    global_stale_ = true;
    for (auto& child : children_)
        child->moved();
}

void Element::set_global_position(Vec2 p) {
    // The parent's transform is undone to get a local position; rotation and scale stay as they
    // are.
    position_ = parent_ ? parent_->to_local(p) : p;
    moved();
}

Vec2 Element::convert_point(Vec2 point, const Element& from, const Element& to) {
    return to.to_local(from.to_global(point));
}

bool Element::is_visible_in_tree() const {
    for (const Element* at = this; at; at = at->parent_) {
        if (!at->visible_)
            return false;
    }
    return true;
}

Rgba Element::inherited_modulate() const {
    Rgba m = tint_.faded(opacity_);
    for (const Element* at = parent_; at; at = at->parent_)
        m = m * at->tint_.faded(at->opacity_);
    return m;
}

void Element::add_to_group(const std::string& group) {
    if (is_in_group(group))
        return;
    // Kept off a stage too; join_tree() registers the names later.
    groups_.push_back(group);
    if (stage_)
        stage_->register_group_member(group, this);
}

void Element::remove_from_group(const std::string& group) {
    const auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end())
        return;
    if (stage_)
        stage_->unregister_group_member(group, this);
    // Erased last because `group` may refer to a string inside groups_ itself, which the erase
    // would change.
    groups_.erase(it);
}

bool Element::is_in_group(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

}  // namespace engine
