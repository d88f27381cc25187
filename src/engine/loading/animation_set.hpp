#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/texture_id.hpp"

namespace engine {

class ResourceCache;

// Named animations: frames (a picture and the part of it to show), a frame rate and whether
// the animation loops.
class AnimationSet {
public:
    static constexpr double DEFAULT_FPS = 10.0;
    static constexpr double MIN_FPS = 0.1;
    static constexpr double MAX_FPS = 240.0;
    static constexpr size_t MAX_FRAMES = 1024;
    static constexpr uint64_t MAX_SHEET_BYTES = 1024 * 1024;

    struct Frame {
        TextureId texture = NO_TEXTURE;
        Vec2 texture_size;
        Rect source;  // in texels; empty for the whole picture
    };
    struct Animation {
        std::vector<Frame> frames;
        double fps = DEFAULT_FPS;
        bool loop = true;
    };

    Animation& add_animation(const std::string& name, double fps, bool loop);
    void add_frame(const std::string& name, const Frame& frame);
    const Animation* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;
    // Seconds one pass of the animation lasts; 0 when it does not exist.
    double length(std::string_view name) const;
    // The biggest frame, for sizing the picture.
    Vec2 frame_size() const;

    // Reads a sprite-sheet description (JSON beside the sheet picture):
    // {"image": "ant.png", "frame_size": [w, h],
    //  "animations": {"蚂蚁行动": {"fps": 12, "loop": true, "frames": [[x, y, w, h], ...]},
    //                 "idle": [[x, y, w, h], ...]}}
    // A bare list of frames plays at 10 frames a second and loops. The picture path is
    // relative to the description. Missing or broken: nullopt and a warning naming the file.
    // A rate outside MIN_FPS to MAX_FPS warns and plays at 10; a frame off the picture (when its
    // size is known) warns and is left out, as are frames past MAX_FRAMES.
    static std::optional<AnimationSet> load_sheet(ResourceCache& resources,
                                                  std::string_view data_path);

private:
    // What every animation of one sprite-sheet description shares.
    struct Sheet {
        std::string_view path;
        TextureId texture = NO_TEXTURE;
        Vec2 texture_size;
        bool holds(const Rect& source) const;
    };

    void read_animation(const Sheet& sheet, const std::string& name, const nlohmann::json& entry);

    std::map<std::string, Animation, std::less<>> animations_;
};

}  // namespace engine
