#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "surface.hpp"

// The frames of one animation set packed into a single picture, row by row: animations in
// name order, each animation's frames in number order, a transparent gap between frames so
// scaled drawing never bleeds a neighbour in.
class SpriteSheet {
public:
    static constexpr int GAP = 2;
    // Larger sheets would not fit in the textures of every graphics driver.
    static constexpr int MAX_SIDE = 8192;

    struct FrameRect {
        int x, y, width, height;
    };

    // Empty when a frame is misnamed, missing from its numbering, unreadable or of another
    // size than the first; the reason is logged.
    static std::optional<SpriteSheet> assemble(const std::vector<std::filesystem::path>& frames);

    // The description names the picture by its file name, as it sits beside it. With
    // `playback` ({"walk": {"name": "...", "fps": 12, "loop": true}}) an animation is listed
    // under the game's name with its frame rate and loop flag; without, as bare rectangles.
    nlohmann::json description(const std::string& picture_name,
                               const nlohmann::json& playback = nullptr) const;
    bool write(const std::filesystem::path& picture, const std::filesystem::path& description,
               const nlohmann::json& playback = nullptr) const;

private:
    using FramesByAnimation = std::map<std::string, std::map<int, std::filesystem::path>>;

    SpriteSheet(Surface picture, int frame_width, int frame_height)
        : picture_(std::move(picture)), frame_width_(frame_width), frame_height_(frame_height) {}

    static std::optional<FramesByAnimation> sort_by_animation(
        const std::vector<std::filesystem::path>& frames);
    static bool numbered_without_gaps(const FramesByAnimation& animations);
    static std::optional<std::vector<Surface>> load_same_size(const FramesByAnimation& animations);
    static int column_count(int frames, int frame_width, int frame_height);

    Surface picture_;
    int frame_width_;
    int frame_height_;
    std::map<std::string, std::vector<FrameRect>> animations_;
};
