#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/data/key_value_file.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vec2.hpp"

namespace game {

class PlantCell;
class WeatherIcon;

// The file of one level's cell layout in the user folder: a section per cell, named as the
// level data names the cell, with its "position" (top-left in GridLayer) and "size", and a
// section WeatherIcon for the weather's icon. Whatever a file holds, the battle starts with
// cells inside the screen and at least MIN_SIZE: a value that is missing, not a point or not
// finite keeps the level's own, and the rest is clamped into the screen (logged).
class CellLayoutFile {
public:
    static constexpr std::string_view LAYOUT_PATH_FMT = "battle_map_layout_l{}.cfg";
    // The older single file, which only ever seeds level 1.
    static constexpr std::string_view LEGACY_LAYOUT_PATH = "battle_map_layout.cfg";
    static constexpr std::string_view WEATHER_SECTION = "WeatherIcon";
    static constexpr std::string_view POSITION_KEY = "position";
    static constexpr std::string_view SIZE_KEY = "size";

    CellLayoutFile(std::filesystem::path user_dir, int level);

    // The level's file; for level 1 the legacy file is first copied to it when only the
    // legacy file exists.
    std::filesystem::path path() const;
    static std::filesystem::path path_of(const std::filesystem::path& user_dir, int level);

    // Puts the cells, and the icon when there is one, where the file says, inside `screen`.
    // A missing or unreadable file changes nothing. The icon's placement comes from the
    // level-1 file instead whenever a level above 1 reads a file of its own and the level-1
    // file reads too.
    void load(const std::vector<PlantCell*>& cells, WeatherIcon* icon, engine::Vec2 screen) const;
    // Writes every cell's rectangle and the icon's, replacing the file; logged either way.
    bool save(const std::vector<PlantCell*>& cells, const WeatherIcon* icon) const;

    // The rectangle the stored values give a cell whose own is `own`, inside `screen`.
    static engine::Rect fitted(engine::Rect stored, engine::Vec2 screen);

private:
    void seed_from_legacy(const std::filesystem::path& level_one) const;
    void load_icon(const engine::KeyValueFile& own, WeatherIcon& icon, engine::Vec2 screen) const;
    static void warn_of_unknown_sections(const engine::KeyValueFile& file,
                                         const std::vector<PlantCell*>& cells);
    static void apply_to_cell(const engine::KeyValueFile& file, PlantCell& cell,
                              engine::Vec2 screen);
    // A finite point stored under the key, or nothing (a wrong value logged).
    static std::optional<engine::Vec2> stored_point(const engine::KeyValueFile& file,
                                                    std::string_view section, std::string_view key);

    std::filesystem::path user_dir_;
    int level_;
};

}  // namespace game
