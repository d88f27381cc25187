#include "engine/loading/animation_set.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/data/property_value.hpp"
#include "engine/loading/resource_cache.hpp"

namespace engine {
namespace {

double number_or(const nlohmann::json& object, const char* key, double fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

bool flag_or(const nlohmann::json& object, const char* key, bool fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace

AnimationSet::Animation& AnimationSet::add_animation(const std::string& name, double fps,
                                                     bool loop) {
    Animation& animation = animations_[name];
    animation.fps = fps > 0.0 ? fps : 10.0;
    animation.loop = loop;
    return animation;
}

void AnimationSet::add_frame(const std::string& name, const Frame& frame) {
    animations_[name].frames.push_back(frame);
}

const AnimationSet::Animation* AnimationSet::find(std::string_view name) const {
    const auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimationSet::names() const {
    std::vector<std::string> result;
    for (const auto& [name, animation] : animations_) result.push_back(name);
    return result;
}

double AnimationSet::length(std::string_view name) const {
    const Animation* animation = find(name);
    if (!animation || animation->frames.empty()) return 0.0;
    return static_cast<double>(animation->frames.size()) / animation->fps;
}

Vec2 AnimationSet::frame_size() const {
    Vec2 size;
    for (const auto& [name, animation] : animations_) {
        for (const auto& frame : animation.frames) {
            const Vec2 s = frame.source.size.x > 0 ? frame.source.size : frame.texture_size;
            size = {std::max(size.x, s.x), std::max(size.y, s.y)};
        }
    }
    return size;
}

std::optional<AnimationSet> AnimationSet::load_sheet(ResourceCache& resources,
                                                     std::string_view data_path) {
    std::ifstream in(resources.file_of(data_path), std::ios::binary);
    if (!in) {
        spdlog::warn("AnimationSet: missing sprite sheet {}", data_path);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("image") || !json["image"].is_string() ||
        !json.contains("animations") || !json["animations"].is_object()) {
        spdlog::warn("AnimationSet: broken sprite sheet {}", data_path);
        return std::nullopt;
    }
    const std::filesystem::path folder = std::filesystem::path(data_path).parent_path();
    const std::string picture = (folder / json["image"].get<std::string>()).generic_string();
    const TextureId texture = resources.texture(picture);
    const Vec2 texture_size = resources.texture_size(texture);

    AnimationSet set;
    for (const auto& [name, entry] : json["animations"].items()) {
        const bool described = entry.is_object();
        set.add_animation(name, described ? number_or(entry, "fps", 10.0) : 10.0,
                          described ? flag_or(entry, "loop", true) : true);
        const auto frames = described ? entry.find("frames") : json.end();
        const nlohmann::json& list = described ? (frames != entry.end() ? *frames : entry) : entry;
        if (!list.is_array()) continue;
        for (const auto& rect_json : list) {
            Rect source;
            if (!PropertyValue::read(rect_json, source)) {
                spdlog::warn("AnimationSet: bad frame in {} animation {}", data_path, name);
                continue;
            }
            set.add_frame(name, {texture, texture_size, source});
        }
    }
    return set;
}

}  // namespace engine
