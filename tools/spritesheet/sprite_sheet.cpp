/*
 * Packs equally sized frames into one sheet and records where each one landed. assemble checks the
 * names, then the numbering, and only then loads pictures, so a naming mistake costs no decoding.
 * The nested maps fix the order that pictures, slots and rectangles share. write saves the picture
 * first and then the JSON that description builds from the rectangles.
 */
#include "sprite_sheet.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "frame_name.hpp"

std::optional<SpriteSheet> SpriteSheet::assemble(const std::vector<std::filesystem::path>& frames) {
    if (frames.empty()) {
        spdlog::error("no frames given");
        return std::nullopt;
    }
    const auto animations = sort_by_animation(frames);
    if (!animations || !numbered_without_gaps(*animations))
        return std::nullopt;
    const auto pictures = load_same_size(*animations);
    if (!pictures)
        return std::nullopt;

    // There is at least one picture here: the frame list was not empty, and each frame was either
    // loaded or ended the call.
    const int frame_width = pictures->front().width();
    const int frame_height = pictures->front().height();
    const int count = static_cast<int>(pictures->size());
    const int columns = column_count(count, frame_width, frame_height);
    // Rounds up: 10 frames in 3 columns need (10 + 3 - 1) / 3 = 4 rows. Gaps lie only between
    // frames, so frames of 100x50 make a sheet of 3 * 100 + 2 * 2 = 304 by 4 * 50 + 3 * 2 = 206.
    const int rows = (count + columns - 1) / columns;
    const int width = columns * frame_width + (columns - 1) * GAP;
    const int height = rows * frame_height + (rows - 1) * GAP;
    if (width > MAX_SIDE || height > MAX_SIDE) {
        spdlog::error("sheet of {} frames would be {}x{}, more than {} on a side", count, width,
                      height, MAX_SIDE);
        return std::nullopt;
    }

    SpriteSheet sheet(Surface::blank(width, height), frame_width, frame_height);
    if (!sheet.picture_.valid()) {
        spdlog::error("cannot make a {}x{} sheet", width, height);
        return std::nullopt;
    }
    // The slot runs on across animations and is not reset, because load_same_size filled the
    // pictures by walking the same map in the same order.
    int slot = 0;
    for (const auto& [animation, numbered] : *animations) {
        auto& rects = sheet.animations_[animation];
        for (std::size_t i = 0; i < numbered.size(); ++i, ++slot) {
            // With 3 columns of 100x50 frames, slot 4 lands at x = 1 * 102 and y = 1 * 52.
            const int x = (slot % columns) * (frame_width + GAP);
            const int y = (slot / columns) * (frame_height + GAP);
            sheet.picture_.copy_from((*pictures)[static_cast<std::size_t>(slot)], x, y);
            rects.push_back({x, y, frame_width, frame_height});
        }
    }
    return sheet;
}

std::optional<SpriteSheet::FramesByAnimation> SpriteSheet::sort_by_animation(
    const std::vector<std::filesystem::path>& frames) {
    FramesByAnimation animations;
    for (const auto& file : frames) {
        const auto name = FrameName::parse(file);
        if (!name) {
            spdlog::error("{}: frame files are named <animation>_<nn>.png", file.string());
            return std::nullopt;
        }
        // emplace keeps the first entry and reports false for a second. The number counts, not its
        // spelling, so walk_3.png and walk_03.png clash.
        if (!animations[name->animation].emplace(name->index, file).second) {
            spdlog::error("{}: frame {} of '{}' is given twice", file.string(), name->index,
                          name->animation);
            return std::nullopt;
        }
    }
    return animations;
}

// The inner map is sorted by number, so a running counter finds the first hole: 0, 1, 3 stops at 3
// with 2 expected.
bool SpriteSheet::numbered_without_gaps(const FramesByAnimation& animations) {
    for (const auto& [animation, numbered] : animations) {
        int expected = 0;
        for (const auto& [index, file] : numbered) {
            if (index != expected) {
                spdlog::error("'{}' has no frame {}: frames are numbered from 00 without gaps",
                              animation, expected);
                return false;
            }
            ++expected;
        }
    }
    return true;
}

std::optional<std::vector<Surface>> SpriteSheet::load_same_size(
    const FramesByAnimation& animations) {
    std::vector<Surface> pictures;
    for (const auto& [animation, numbered] : animations) {
        for (const auto& [index, file] : numbered) {
            Surface picture = Surface::load(file);
            if (!picture.valid())
                return std::nullopt;
            // The first picture is compared with itself, passes and becomes the measure for the
            // rest.
            const Surface& first = pictures.empty() ? picture : pictures.front();
            if (picture.width() != first.width() || picture.height() != first.height()) {
                spdlog::error(
                    "{} is {}x{}, the frames before it {}x{}: all frames of a set "
                    "share one size",
                    file.string(), picture.width(), picture.height(), first.width(),
                    first.height());
                return std::nullopt;
            }
            pictures.push_back(std::move(picture));
        }
    }
    return pictures;
}

// Solves columns * width = rows * height for the column count. 10 frames of 100x50 give sqrt(10 *
// 50 / 100) = 2.24, rounded up to 3. The clamp keeps at least one column, which assemble divides
// by, and no more columns than frames; it needs frames to be 1 or more.
int SpriteSheet::column_count(int frames, int frame_width, int frame_height) {
    // Close to square sheets keep both sides well under the texture limit.
    const double columns =
        std::ceil(std::sqrt(static_cast<double>(frames) * frame_height / frame_width));
    return std::clamp(static_cast<int>(columns), 1, frames);
}

nlohmann::json SpriteSheet::description(const std::string& picture_name,
                                        const nlohmann::json& playback) const {
    nlohmann::json animations = nlohmann::json::object();
    for (const auto& [animation, rects] : animations_) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& r : rects)
            list.push_back({r.x, r.y, r.width, r.height});
        const auto entry = playback.is_object() ? playback.find(animation) : playback.end();
        // Bare rectangles are the fallback when there is no playback, when it lacks this
        // animation, or when its entry is not an object.
        if (!playback.is_object() || entry == playback.end() || !entry->is_object()) {
            animations[animation] = std::move(list);
            continue;
        }
        // Each missing key has its own default: the name from the files, 10 frames a second,
        // looping.
        const std::string name = entry->value("name", animation);
        animations[name] = {{"fps", entry->value("fps", 10.0)},
                            {"loop", entry->value("loop", true)},
                            {"frames", std::move(list)}};
    }
    // nlohmann reads a list of pairs that each start with a string as an object, while a pair of
    // numbers such as frame_size stays an array.
    return {{"image", picture_name},
            {"frame_size", {frame_width_, frame_height_}},
            {"sheet_size", {picture_.width(), picture_.height()}},
            {"animations", animations}};
}

bool SpriteSheet::write(const std::filesystem::path& picture,
                        const std::filesystem::path& description_file,
                        const nlohmann::json& playback) const {
    std::error_code ignored;
    std::filesystem::create_directories(picture.parent_path(), ignored);
    std::filesystem::create_directories(description_file.parent_path(), ignored);
    // If the picture cannot be saved, no description is written for it.
    if (!picture_.save_png(picture))
        return false;
    std::ofstream out(description_file);
    out << description(picture.filename().string(), playback).dump() << '\n';
    // Flushing here brings out a failed open or write while it can still be reported; the stream's
    // destructor would drop the error silently.
    if (out.flush())
        return true;
    spdlog::error("cannot write {}", description_file.string());
    return false;
}
