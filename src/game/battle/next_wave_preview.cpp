/*
 * Builds one panel with a caption and a fixed row of icon-and-count tiles, then refills it from
 * the wave system's list whenever a wave starts or the waves end. A refresh moves, shows or hides
 * the existing tiles and never creates any. The element tree owns the widgets and this class keeps
 * handles to them, so a refresh does nothing before the panel is built or after it is gone.
 */
#include "game/battle/next_wave_preview.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/fmt/fmt.h>

#include <string>

#include "engine/core/element.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/picture.hpp"
#include "game/battle/battle_waves.hpp"
#include "game/battle/notice_panel.hpp"
#include "game/enemies/enemy_kinds.hpp"

namespace game {

void NextWavePreview::attach(engine::Element& map) {
    build_panel(map);
    // The two numbers the signal carries are dropped, since refresh reads the whole list anew.
    waves_.wave_started.connect([this](int, int) { refresh(); });
    waves_.all_waves_completed.connect(sigc::mem_fun(*this, &NextWavePreview::refresh));
    refresh();
}

nlohmann::json NextWavePreview::report() const {
    // Starting from an explicit object makes an empty list come out as {} and not as null.
    nlohmann::json kinds = nlohmann::json::object();
    for (const WaveKindCount& entry : waves_.next_wave_kinds())
        kinds[std::string(entry.kind)] = entry.count;
    return kinds;
}

void NextWavePreview::build_panel(engine::Element& map) {
    auto* panel = map.emplace_child<engine::Panel>("NextWavePanel");
    if (const auto* bar = map.find_as<engine::UiElement>("TopBar")) {
        map.move_child(panel, bar->index_in_parent() + 1);
        // The bar's bottom right corner, lowered by the gap. It is read once here, so a bar moved
        // later is not followed.
        anchor_ = bar->position() + engine::Vec2{bar->size().x, bar->size().y + GAP_BELOW_BAR};
    } else {
        anchor_ = {DESIGN_WIDTH, GAP_BELOW_BAR};
    }
    panel->set_look(NoticePanel::look());
    panel->set_pointer_rule(engine::PointerRule::ignore);

    auto* caption = panel->emplace_child<engine::Label>("NextWaveCaption", CAPTION);
    caption->set_font_size(CAPTION_SIZE);
    caption->set_color(CAPTION_COLOR);
    caption->set_align(engine::TextAlign::begin, engine::TextAlign::center);
    caption->set_position({PADDING_X, 0.0f});
    caption->set_size({0.0f, HEIGHT});
    // One tile for each kind a wave can hold, so refresh never has to add more.
    for (size_t i = 0; i < BattleWaves::MAX_WAVE_KINDS; ++i)
        add_tile(*panel);
    panel_ = panel;
    caption_ = caption;
}

void NextWavePreview::add_tile(engine::Panel& panel) {
    auto* icon = panel.emplace_child<engine::Picture>();
    icon->set_size({ICON_SIZE, ICON_SIZE});
    icon->set_fit(engine::PictureFit::keep_aspect);
    auto* count = panel.emplace_child<engine::Label>();
    count->set_size(COUNT_SIZE);
    count->set_align(engine::TextAlign::end, engine::TextAlign::center);
    count->set_font_size(COUNT_FONT_SIZE);
    count->set_color(COUNT_COLOR);
    count->set_outline(4.0f, engine::Rgba::hex(0x3b2a1a));
    tiles_.push_back({icon, count});
}

void NextWavePreview::refresh() {
    auto* panel = panel_.get();
    const auto* caption = caption_.get();
    if (!panel || !caption)
        return;
    const std::vector<WaveKindCount> kinds = waves_.next_wave_kinds();
    panel->set_visible(!kinds.empty());
    // The caption was given zero width, so its measured minimum width tells where the tiles may
    // begin.
    const float tiles_x = PADDING_X + caption->minimum_size().x + CAPTION_GAP;
    // A little above the middle, so the count below it overlaps less.
    const float icon_y = (HEIGHT - ICON_SIZE) / 2.0f - 3.0f;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        auto* icon = tiles_[i].icon.get();
        auto* count = tiles_[i].count.get();
        if (!icon || !count)
            continue;
        const bool shown = i < kinds.size();
        icon->set_visible(shown);
        count->set_visible(shown);
        if (!shown)
            continue;
        const float x = tiles_x + static_cast<float>(i) * TILE_WIDTH;
        icon->set_position({x, icon_y});
        icon->set_picture(std::string(EnemyKinds::get(kinds[i].kind).icon));
        // The count's box runs from x + 30 to x + 76 and its text is end-aligned, so the number
        // stops 2 units before the next tile at x + 78.
        count->set_position(engine::Vec2{x, 0.0f} + COUNT_OFFSET);
        count->set_text(fmt::format("{}", kinds[i].count));
    }
    // With a caption 84 wide and two kinds, tiles_x is 16 + 84 + 10 = 110 and the width 110 + 156
    // + 16 = 282. The left edge then goes to anchor_.x - 282, which keeps the right edge still.
    const float width = tiles_x + static_cast<float>(kinds.size()) * TILE_WIDTH + PADDING_X;
    panel->set_size({width, HEIGHT});
    panel->set_position({anchor_.x - width, anchor_.y});
}

}  // namespace game
