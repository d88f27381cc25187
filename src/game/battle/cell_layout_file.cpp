/*
 * Reads and writes the rectangles of a level's cells and of the weather icon. load() parses the
 * file at path(), warns about sections that match no cell, then takes each cell's values through
 * stored_point(), which drops unusable ones, and fitted(), which brings the rest onto the screen.
 * The icon goes through load_icon() instead, with size limits of its own. save() writes the
 * present rectangles to the same path(), which may first copy the legacy file and so can touch the
 * disk although it is const.
 */
#include "game/battle/cell_layout_file.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/data/atomic_file.hpp"
#include "engine/data/bounded_file.hpp"
#include "engine/data/value.hpp"
#include "engine/data/value_text.hpp"
#include "game/battle/cell_drag.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/weather_icon.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Long enough for any point; a hostile value does not flood the log.
constexpr size_t MAX_SPELLING = 80;

// The limit leaves out the three dots, so a cut text is 83 bytes long.
std::string shortened(std::string text) {
    if (text.size() > MAX_SPELLING)
        text = text.substr(0, MAX_SPELLING) + "...";
    return text;
}

std::string spelled(const engine::Value& value) {
    std::string out;
    engine::ValueText::write(value, out);
    return shortened(std::move(out));
}

std::string spelled(engine::Vec2 point) {
    return spelled(engine::Value(point));
}

bool finite(engine::Vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The status is that of the name itself, not of a link's target, so a dangling link counts as
// there and is not seeded over. A lookup that fails counts as absent and does not throw.
bool is_there(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// When the limits cross, the least wins: with least 60 and most 40 the result is 60. Without the
// max, clamp would be called with its bounds reversed, which is undefined.
float clamped_side(float side, float least, float most) {
    return std::clamp(side, least, std::max(least, most));
}

}  // namespace

CellLayoutFile::CellLayoutFile(fs::path user_dir, int level)
    : user_dir_(std::move(user_dir)), level_(level) {}

fs::path CellLayoutFile::path_of(const fs::path& user_dir, int level) {
    return user_dir / fmt::format(fmt::runtime(LAYOUT_PATH_FMT), level);
}

fs::path CellLayoutFile::path() const {
    const fs::path own = path_of(user_dir_, level_);
    // Once level 1 has a file of its own the legacy file is no longer read, so a later change to
    // it has no effect.
    if (level_ == 1 && !is_there(own) && is_there(user_dir_ / LEGACY_LAYOUT_PATH))
        seed_from_legacy(own);
    return own;
}

// Copied through a bounded read and an atomic write, so a FIFO or a huge file stands in
// for nothing, and a crash leaves no half file under the new name.
void CellLayoutFile::seed_from_legacy(const fs::path& level_one) const {
    std::string error;
    const auto contents = engine::BoundedFile::read(user_dir_ / LEGACY_LAYOUT_PATH,
                                                    engine::KeyValueFile::MAX_FILE_BYTES, error);
    // A failed read skips the write. The failure is only logged: path() still returns the new
    // name, and load() leaves the cells alone if nothing can be read there.
    if (!contents || !engine::AtomicFile::write(level_one, *contents, error))
        spdlog::warn("[BattleMap] migrate legacy layout to {} failed: {}", level_one.string(),
                     error);
}

void CellLayoutFile::load(const std::vector<PlantCell*>& cells, WeatherIcon* icon,
                          engine::Vec2 screen) const {
    engine::KeyValueFile file;
    // This return covers the icon too, so a level without a readable file does not take the icon's
    // place from level 1 either.
    if (file.load(path()) != engine::KeyValueFile::Error::none)
        return;
    warn_of_unknown_sections(file, cells);
    for (PlantCell* cell : cells) {
        if (cell && file.has_section(cell->name()))
            apply_to_cell(file, *cell, screen);
    }
    if (icon)
        load_icon(file, *icon, screen);
}

void CellLayoutFile::warn_of_unknown_sections(const engine::KeyValueFile& file,
                                              const std::vector<PlantCell*>& cells) {
    // The names are counted and reported in one line, so a file full of strange sections costs a
    // single warning. The count goes up only for unknown names, and the first of them is kept as
    // the sample.
    size_t unknown = 0;
    std::string first;
    for (const std::string& section : file.sections()) {
        const bool known = section == WEATHER_SECTION ||
                           std::any_of(cells.begin(), cells.end(), [&](const PlantCell* cell) {
                               return cell && cell->name() == section;
                           });
        if (!known && unknown++ == 0)
            first = section;
    }
    if (unknown > 0) {
        spdlog::warn("[BattleMap] layout has {} section(s) naming no cell, such as '{}'; skipped",
                     unknown, shortened(first));
    }
}

void CellLayoutFile::apply_to_cell(const engine::KeyValueFile& file, PlantCell& cell,
                                   engine::Vec2 screen) {
    const std::string& name = cell.name();
    // Position and size fall back separately: a section with only a size resizes the cell and
    // leaves it where it is.
    const engine::Rect stored{stored_point(file, name, POSITION_KEY).value_or(cell.position()),
                              stored_point(file, name, SIZE_KEY).value_or(cell.size())};
    const engine::Rect placed = fitted(stored, screen);
    if (placed != stored) {
        spdlog::warn("[BattleMap] layout '{}' clamped {}/{} -> {}/{} (viewport {})", name,
                     spelled(stored.position), spelled(stored.size), spelled(placed.position),
                     spelled(placed.size), spelled(screen));
    }
    cell.set_position(placed.position);
    cell.set_size(placed.size);
}

// The size is settled first, because the room left for the position depends on it. On a 1000 by
// 600 screen, a stored position (980, -20) with size 40 by 700 becomes size 60 by 600, leaving
// room 940 by 0, so the position ends at (940, 0).
engine::Rect CellLayoutFile::fitted(engine::Rect stored, engine::Vec2 screen) {
    const engine::Vec2 size{clamped_side(stored.size.x, CellDrag::MIN_SIZE.x, screen.x),
                            clamped_side(stored.size.y, CellDrag::MIN_SIZE.y, screen.y)};
    const engine::Vec2 room{std::max(0.0f, screen.x - size.x), std::max(0.0f, screen.y - size.y)};
    return {
        {std::clamp(stored.position.x, 0.0f, room.x), std::clamp(stored.position.y, 0.0f, room.y)},
        size};
}

// The icon sits where it was put on level 1, on every level that has a file of its own.
void CellLayoutFile::load_icon(const engine::KeyValueFile& own, WeatherIcon& icon,
                               engine::Vec2 screen) const {
    engine::KeyValueFile level_one;
    // path_of() is used rather than path(), so reading another level's file never starts the
    // legacy copy. If level 1 has no readable file, the level's own file serves.
    const bool from_level_one =
        level_ > 1 && level_one.load(path_of(user_dir_, 1)) == engine::KeyValueFile::Error::none;
    const engine::KeyValueFile& file = from_level_one ? level_one : own;
    // Only the chosen file is asked: when level 1's file reads but has no icon section, the icon
    // stays as it is, even if the level's own file has one.
    if (!file.has_section(WEATHER_SECTION))
        return;
    const engine::Vec2 size = stored_point(file, WEATHER_SECTION, SIZE_KEY).value_or(icon.size());
    const engine::Vec2 side{clamped_side(size.x, WeatherIcon::MIN_SIDE, WeatherIcon::MAX_SIDE),
                            clamped_side(size.y, WeatherIcon::MIN_SIDE, WeatherIcon::MAX_SIDE)};
    // Kept on the screen, so edit mode can always reach it again.
    const engine::Vec2 at =
        stored_point(file, WEATHER_SECTION, POSITION_KEY).value_or(icon.position());
    // The position limits below use the clamped side, not the stored size, so they match the icon
    // as it is shown.
    icon.set_size(side);
    icon.set_position({std::clamp(at.x, 0.0f, std::max(0.0f, screen.x - side.x)),
                       std::clamp(at.y, 0.0f, std::max(0.0f, screen.y - side.y))});
}

std::optional<engine::Vec2> CellLayoutFile::stored_point(const engine::KeyValueFile& file,
                                                         std::string_view section,
                                                         std::string_view key) {
    const engine::Value* value = file.find(section, key);
    if (!value)
        return std::nullopt;
    // Infinity and NaN stop here because the clamping further on cannot mend a NaN: it compares
    // false with both bounds and would come out unchanged. A missing key is normal and stays
    // silent; a wrong value is logged.
    if (!value->is_point() || !finite(value->as_point())) {
        spdlog::warn("[BattleMap] layout '{}' {} = {} is not a finite point; kept as it was",
                     section, key, spelled(*value));
        return std::nullopt;
    }
    return value->as_point();
}

bool CellLayoutFile::save(const std::vector<PlantCell*>& cells, const WeatherIcon* icon) const {
    // Built from nothing rather than from the file on disk, so sections that name no present cell
    // are not carried over.
    engine::KeyValueFile file;
    for (const PlantCell* cell : cells) {
        if (!cell)
            continue;
        file.set(cell->name(), POSITION_KEY, cell->position());
        file.set(cell->name(), SIZE_KEY, cell->size());
    }
    if (icon) {
        file.set(WEATHER_SECTION, POSITION_KEY, icon->position());
        file.set(WEATHER_SECTION, SIZE_KEY, icon->size());
    }
    const fs::path target = path();
    if (const auto result = file.save(target); result != engine::KeyValueFile::Error::none) {
        spdlog::error("[BattleMap] failed to save layout: {}",
                      engine::KeyValueFile::error_name(result));
        return false;
    }
    spdlog::info("[BattleMap] layout saved to {}", target.string());
    return true;
}

}  // namespace game
