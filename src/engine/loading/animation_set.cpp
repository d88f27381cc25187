/*
 * Turns a JSON sprite-sheet description into named animations and answers lookups on them.
 * load_sheet reads and parses the text, checks its outer shape, resolves the picture once and
 * hands each entry to read_animation, which fills the map through the same add_animation and
 * add_frame that callers can use directly. Trouble with the description as a whole gives nullopt,
 * while a bad rate or frame inside one animation leaves the rest of the set usable.
 */
#include "engine/loading/animation_set.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/data/bounded_file.hpp"
#include "engine/data/json_text.hpp"
#include "engine/data/property_value.hpp"
#include "engine/loading/resource_cache.hpp"

namespace engine {
namespace {

// A value of another type counts as absent, so "fps": "12" in quotes gives the fallback.
double number_or(const nlohmann::json& object, const char* key, double fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

bool flag_or(const nlohmann::json& object, const char* key, bool fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The description's text, or nothing with a warning saying why.
std::optional<std::string> sheet_text(const ResourceCache& resources, std::string_view data_path) {
    const std::filesystem::path file = resources.file_of(data_path);
    if (file.empty()) {
        spdlog::warn("AnimationSet: refused sprite sheet {}: it leaves the data folder", data_path);
        return std::nullopt;
    }
    // With an error code, exists() returns false instead of throwing when the path cannot be
    // queried, so that case is reported as missing too.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        spdlog::warn("AnimationSet: missing sprite sheet {}", data_path);
        return std::nullopt;
    }
    std::string error;
    auto text = BoundedFile::read(file, AnimationSet::MAX_SHEET_BYTES, error);
    if (!text)
        spdlog::warn("AnimationSet: cannot read sprite sheet {}: {}", data_path, error);
    return text;
}

}  // namespace

AnimationSet::Animation& AnimationSet::add_animation(const std::string& name, double fps,
                                                     bool loop) {
    // A name already present keeps its frames and only has its rate and loop flag replaced. Map
    // nodes do not move, so the returned reference survives later additions.
    Animation& animation = animations_[name];
    // Keeps the stored rate above zero, since length() divides by it. The MIN_FPS to MAX_FPS range
    // is applied in read_animation, not here.
    animation.fps = fps > 0.0 ? fps : DEFAULT_FPS;
    animation.loop = loop;
    return animation;
}

void AnimationSet::add_frame(const std::string& name, const Frame& frame) {
    // An unknown name creates the animation with the default rate and looping on.
    animations_[name].frames.push_back(frame);
}

const AnimationSet::Animation* AnimationSet::find(std::string_view name) const {
    const auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimationSet::names() const {
    std::vector<std::string> result;
    // The map is ordered by key, so names come out sorted, not in the order added.
    for (const auto& [name, animation] : animations_)
        result.push_back(name);
    return result;
}

double AnimationSet::length(std::string_view name) const {
    const Animation* animation = find(name);
    if (!animation || animation->frames.empty())
        return 0.0;
    // 12 frames at 24 a second last 0.5 s.
    return static_cast<double>(animation->frames.size()) / animation->fps;
}

Vec2 AnimationSet::frame_size() const {
    Vec2 size;
    for (const auto& [name, animation] : animations_) {
        for (const auto& frame : animation.frames) {
            // Width and height are maximised separately: frames of 10x40 and 30x20 give 30x40, a
            // size neither has.
            const Vec2 s = frame.source.size.x > 0 ? frame.source.size : frame.texture_size;
            size = {std::max(size.x, s.x), std::max(size.y, s.y)};
        }
    }
    return size;
}

std::optional<AnimationSet> AnimationSet::load_sheet(ResourceCache& resources,
                                                     std::string_view data_path) {
    const auto text = sheet_text(resources, data_path);
    if (!text)
        return std::nullopt;
    std::string error;
    const auto json = JsonText::parse(*text, error);
    if (!json) {
        spdlog::warn("AnimationSet: broken sprite sheet {}: {}", data_path, error);
        return std::nullopt;
    }
    // The order of the tests matters: a key is indexed only after contains() has found it.
    if (!json->is_object() || !json->contains("image") || !(*json)["image"].is_string() ||
        !json->contains("animations") || !(*json)["animations"].is_object()) {
        spdlog::warn("AnimationSet: broken sprite sheet {}", data_path);
        return std::nullopt;
    }
    const std::filesystem::path folder = std::filesystem::path(data_path).parent_path();
    // An image "ant.png" described by "ui/ant.json" becomes "ui/ant.png".
    const std::string picture = (folder / (*json)["image"].get<std::string>()).generic_string();
    const TextureId texture = resources.texture(picture);
    // Sheet only views data_path, so it must not outlive this call; the frames copy what they need
    // from it.
    const Sheet sheet{data_path, texture, resources.texture_size(texture)};

    AnimationSet set;
    for (const auto& [name, entry] : (*json)["animations"].items())
        set.read_animation(sheet, name, entry);
    return set;
}

void AnimationSet::read_animation(const Sheet& sheet, const std::string& name,
                                  const nlohmann::json& entry) {
    const bool described = entry.is_object();
    const double fps = described ? number_or(entry, "fps", DEFAULT_FPS) : DEFAULT_FPS;
    if (!(fps >= MIN_FPS && fps <= MAX_FPS)) {
        spdlog::warn("AnimationSet: fps {} of animation {} in {} is outside {} to {}; {} is used",
                     fps, name, sheet.path, MIN_FPS, MAX_FPS, DEFAULT_FPS);
    }
    // Registered before its frames are looked at, so an entry without a usable list still exists,
    // with length 0.
    add_animation(name, fps >= MIN_FPS && fps <= MAX_FPS ? fps : DEFAULT_FPS,
                  described ? flag_or(entry, "loop", true) : true);
    const auto frames = described ? entry.find("frames") : entry.end();
    // An object without "frames" stands in for its own list, and the array test below then turns
    // it away.
    const nlohmann::json& list = described ? (frames != entry.end() ? *frames : entry) : entry;
    if (!list.is_array())
        return;
    if (list.size() > MAX_FRAMES) {
        spdlog::warn(
            "AnimationSet: animation {} in {} has more than {} frames; the rest are left out", name,
            sheet.path, MAX_FRAMES);
    }
    // The limit counts list entries, not accepted frames: 10 bad ones among the first 1024 leave
    // 1014.
    for (size_t i = 0; i < std::min(list.size(), MAX_FRAMES); ++i) {
        Rect source;
        if (!PropertyValue::read(list[i], source) || !sheet.holds(source)) {
            spdlog::warn("AnimationSet: bad frame in {} animation {}", sheet.path, name);
            continue;
        }
        add_frame(name, {sheet.texture, sheet.texture_size, source});
    }
}

// Unknown when the picture is missing: then nothing is drawn anyway.
bool AnimationSet::Sheet::holds(const Rect& source) const {
    if (texture_size.x <= 0 || texture_size.y <= 0)
        return true;
    // Touching the far edge is allowed: in a picture 64 wide, x 48 with width 16 fits, x 49 does
    // not.
    return source.position.x >= 0 && source.position.y >= 0 &&
           source.position.x + source.size.x <= texture_size.x &&
           source.position.y + source.size.y <= texture_size.y;
}

}  // namespace engine
