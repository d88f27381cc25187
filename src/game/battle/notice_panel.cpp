/*
 * Lays out a title and an optional text line in a centred column on a panel that starts invisible,
 * then runs one timed sequence that ends with the panel removing itself.
 */
#include "game/battle/notice_panel.hpp"

#include "engine/anim/tween.hpp"
#include "engine/ui/column_box.hpp"
#include "engine/ui/label.hpp"

namespace game {
namespace {

engine::Label* add_line(engine::ColumnBox& column, const char* name, const std::string& text,
                        float font_size, engine::Rgba color) {
    auto* label = column.emplace_child<engine::Label>(name, text);
    label->set_font_size(font_size);
    label->set_color(color);
    label->set_align(engine::TextAlign::center, engine::TextAlign::center);
    // The width is read now, so the column must have its size before lines are added.
    label->set_size({column.size().x, 0.0f});
    return label;
}

}  // namespace

NoticePanel::NoticePanel(std::string name, const engine::Rect& rect, const Content& content)
    : engine::Panel(std::move(name)) {
    set_position(rect.position);
    set_size(rect.size);
    set_look(look());
    set_pointer_rule(engine::PointerRule::ignore);
    // Nothing shows until play raises the opacity.
    set_opacity(0.0f);
    auto* column = emplace_child<engine::ColumnBox>("Lines");
    column->set_position({MARGIN_X, 0.0f});
    // The margin comes off both sides: a notice 600 wide leaves 536 for its lines.
    column->set_size({rect.size.x - 2.0f * MARGIN_X, rect.size.y});
    column->set_spacing(LINE_SPACING);
    column->set_align(engine::TextAlign::center);
    add_line(*column, "Title", content.title, content.title_size, TITLE_COLOR);
    if (!content.text.empty())
        add_line(*column, "Text", content.text, content.text_size, TEXT_COLOR);
}

engine::PanelLook NoticePanel::look() {
    engine::PanelLook look;
    look.fill = {0.055f, 0.075f, 0.11f, 0.94f};
    look.border_width = 3.0f;
    look.border_color = {0.95f, 0.78f, 0.32f, 0.9f};
    look.corner_radius = 20.0f;
    return look;
}

void NoticePanel::play(double hold_seconds, engine::TimeBase base) {
    auto fade = [this](float opacity) { set_opacity(opacity); };
    // The steps run one after another, so a hold of 2 seconds keeps the notice up for 0.22 + 2 +
    // 0.45 = 2.67 seconds before it is removed.
    engine::Tween::on(*this, base)
        ->property(fade, 0.0f, 1.0f, FADE_IN_SECONDS)
        .wait(hold_seconds)
        .property(fade, 1.0f, 0.0f, FADE_OUT_SECONDS)
        .call([this] { remove_later(); });
}

}  // namespace game
