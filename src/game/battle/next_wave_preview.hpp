#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/tracked.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"

namespace engine {
class Element;
class Label;
class Panel;
class Picture;
}  // namespace engine

namespace game {

class BattleWaves;

// The heads-up display's look ahead: a small panel hanging below the right end of the top
// bar, where no level has a cell, with a head icon and a count for each kind of enemy the
// coming wave brings, taken from the counts that wave will be spawned with. Hidden during
// the last wave and after it; the pointer passes through it. Report key "next_wave"
// (kind → count).
class NextWavePreview : public engine::Tracked {
public:
    static constexpr const char* CAPTION = "下一波";
    // Below the top bar, right edges flush; without a TopBar, the map's top right corner.
    static constexpr float GAP_BELOW_BAR = 6.0f;
    static constexpr float DESIGN_WIDTH = 2560.0f;
    static constexpr float HEIGHT = 66.0f;
    static constexpr float PADDING_X = 16.0f;
    static constexpr float CAPTION_SIZE = 28.0f;
    static constexpr float CAPTION_GAP = 10.0f;
    // A tile per kind: the icon with its count in the lower right corner.
    static constexpr float TILE_WIDTH = 78.0f;
    static constexpr float ICON_SIZE = 54.0f;
    static constexpr engine::Vec2 COUNT_OFFSET{30.0f, 32.0f};
    static constexpr engine::Vec2 COUNT_SIZE{46.0f, 36.0f};
    static constexpr float COUNT_FONT_SIZE = 30.0f;
    static constexpr engine::Rgba CAPTION_COLOR{0.94f, 0.96f, 1.0f, 1.0f};
    static constexpr engine::Rgba COUNT_COLOR{1.0f, 0.86f, 0.36f, 1.0f};

    explicit NextWavePreview(BattleWaves& waves) : waves_(waves) {}

    // Start-up, before the wave system is hooked: the panel goes onto the map right after
    // the top bar and follows every wave start and the end of the waves.
    void attach(engine::Element& map);

    // The coming wave by kind name; an empty object when nothing is to come.
    nlohmann::json report() const;

private:
    struct Tile {
        engine::Handle<engine::Picture> icon;
        engine::Handle<engine::Label> count;
    };

    void build_panel(engine::Element& map);
    void add_tile(engine::Panel& panel);
    void refresh();

    BattleWaves& waves_;
    engine::Handle<engine::Panel> panel_;
    engine::Handle<engine::Label> caption_;
    std::vector<Tile> tiles_;
    // The point the panel's top right corner keeps.
    engine::Vec2 anchor_;
};

}  // namespace game
