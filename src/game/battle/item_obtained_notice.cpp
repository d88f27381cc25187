#include "game/battle/item_obtained_notice.hpp"

#include <memory>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/ui/label.hpp"

namespace game {
namespace {

constexpr float MARGIN = 32.0f;
constexpr float LINE_GAP = 10.0f;
constexpr float TITLE_SIZE = 40.0f;
constexpr float TEXT_SIZE = 26.0f;
constexpr engine::Rgba TITLE_COLOR{1.0f, 0.86f, 0.36f, 1.0f};
constexpr engine::Rgba TEXT_COLOR{0.94f, 0.96f, 1.0f, 1.0f};

engine::PanelLook notice_look() {
    engine::PanelLook look;
    look.fill = {0.055f, 0.075f, 0.11f, 0.94f};
    look.border_width = 3.0f;
    look.border_color = {0.95f, 0.78f, 0.32f, 0.9f};
    look.corner_radius = 20.0f;
    return look;
}

std::unique_ptr<engine::Label> line(std::string text, float font_size, engine::Rgba color,
                                    float top, float height) {
    auto label = std::make_unique<engine::Label>(std::string{}, std::move(text));
    label->set_font_size(font_size);
    label->set_color(color);
    label->set_outline_size(0.0f);
    label->set_align(engine::TextAlign::center, engine::TextAlign::center);
    label->set_position({MARGIN, top});
    label->set_size({ItemObtainedNotice::SIZE.x - 2.0f * MARGIN, height});
    return label;
}

}  // namespace

ItemObtainedNotice::ItemObtainedNotice(std::string_view item_name, std::string_view description)
    : engine::UiElement("ItemObtainedNotice"), look_(notice_look()) {
    set_position(POSITION);
    set_size(SIZE);
    set_layer(LAYER);
    set_pause_rule(engine::PauseRule::always);
    set_opacity(0.0f);
    std::string title = "获得道具：" + std::string(item_name);
    if (description.empty()) {
        add_child(line(std::move(title), TITLE_SIZE, TITLE_COLOR, 0.0f, SIZE.y));
        return;
    }
    const float height = TITLE_SIZE + LINE_GAP + TEXT_SIZE * 1.3f;
    const float top = (SIZE.y - height) / 2.0f;
    add_child(line(std::move(title), TITLE_SIZE, TITLE_COLOR, top, TITLE_SIZE * 1.2f));
    add_child(line(std::string(description), TEXT_SIZE, TEXT_COLOR,
                   top + TITLE_SIZE * 1.2f + LINE_GAP, TEXT_SIZE * 1.3f));
}

void ItemObtainedNotice::entered() {
    engine::UiElement::entered();
    auto fade = [this](float opacity) { set_opacity(opacity); };
    engine::Tween::on(*this, engine::TimeBase::wall)
        ->property(fade, 0.0f, 1.0f, FADE_IN)
        .wait(ITEM_NOTICE_DURATION)
        .property(fade, 1.0f, 0.0f, FADE_OUT)
        .call([this] { remove_later(); });
}

void ItemObtainedNotice::draw(engine::Canvas& canvas) const {
    look_.draw(canvas, {{0.0f, 0.0f}, SIZE});
}

}  // namespace game
