/*
 * Builds a modal notice from a panel, two labels and a button, and keeps the panel sized to its
 * texts. The constructor creates the parts, and arrange() runs again whenever the title or body
 * changes and before the dialog is shown. It closes along two paths: the button goes through
 * confirm(), which emits confirmed and then closed, while hide() and the cancel action emit closed
 * alone.
 */
#include "engine/ui/ack_dialog.hpp"

#include <algorithm>

#include "engine/input/input_event.hpp"
#include "engine/render/canvas.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"

namespace engine {
namespace {

constexpr float PADDING = 64.0f;
constexpr float GAP = 36.0f;
constexpr Vec2 BUTTON_SIZE{360.0f, 110.0f};

std::unique_ptr<Label> make_title() {
    auto title = std::make_unique<Label>("Title");
    title->set_font_size(64.0f);
    title->set_bold(true);
    title->set_color(Rgba::hex(0xffdb5c));
    title->set_outline(3.0f, Rgba::hex(0x3b2a1a));
    title->set_align(TextAlign::center, TextAlign::center);
    return title;
}

std::unique_ptr<Label> make_body() {
    auto body = std::make_unique<Label>("Body");
    body->set_font_size(44.0f);
    body->set_color(Rgba::hex(0xf0f5ff));
    body->set_align(TextAlign::center, TextAlign::center);
    body->set_wrap(true);
    return body;
}

}  // namespace

AckDialog::AckDialog(std::string name) : UiElement(std::move(name), PointerRule::catch_input) {
    set_size(SCREEN_SIZE);
    set_layer(MODAL_LAYER);
    set_pause_rule(PauseRule::always);
    set_visible(false);
    panel_ = emplace_child<Panel>("Panel");
    PanelLook look = PanelLook::notice();
    look.shadow = true;
    look.shadow_offset = {0.0f, 14.0f};
    panel_->set_look(look);
    title_ = panel_->add_child(make_title());
    body_ = panel_->add_child(make_body());
    button_ = panel_->emplace_child<Button>("ConfirmButton", "确定");
    button_->set_size(BUTTON_SIZE);
    button_->pressed.connect(sigc::mem_fun(*this, &AckDialog::confirm));
    // Must come after the parts are created, because arrange() uses all four pointers.
    arrange();
}

void AckDialog::popup(std::string title, std::string text) {
    set_title(std::move(title));
    set_text(std::move(text));
    popup();
}

void AckDialog::popup() {
    arrange();
    set_visible(true);
}

void AckDialog::hide() {
    // Without this check a second hide() would emit closed again.
    if (!visible())
        return;
    set_visible(false);
    closed.emit();
}

const std::string& AckDialog::title() const {
    return title_->text();
}

void AckDialog::set_title(std::string title) {
    title_->set_text(std::move(title));
    arrange();
}

const std::string& AckDialog::text() const {
    return body_->text();
}

void AckDialog::set_text(std::string text) {
    body_->set_text(std::move(text));
    arrange();
}

const std::string& AckDialog::button_text() const {
    return button_->text();
}

void AckDialog::set_button_text(std::string text) {
    button_->set_text(std::move(text));
}

void AckDialog::arrange() {
    const float inner_width = PANEL_WIDTH - 2.0f * PADDING;
    // The final width is set before minimum_size() is read, so the height is asked for at the
    // width the text will have.
    title_->set_size({inner_width, 0.0f});
    const float title_height = title_->text().empty() ? 0.0f : title_->minimum_size().y;
    title_->set_size({inner_width, title_height});
    body_->set_size({inner_width, 0.0f});
    const float body_height = body_->minimum_size().y;
    body_->set_size({inner_width, body_height});

    const float title_gap = title_height > 0.0f ? GAP : 0.0f;
    const float content = title_height + title_gap + body_height + GAP + BUTTON_SIZE.y;
    // With no title and a body 60 high, the content is 60 + 36 + 110 = 206; adding 128 of padding
    // gives 334, so the minimum of 520 applies.
    const float panel_height = std::max(MIN_PANEL_HEIGHT, content + 2.0f * PADDING);
    panel_->set_size({PANEL_WIDTH, panel_height});
    panel_->set_position((size() - panel_->size()) * 0.5f);

    // The text sits in the room between the top padding and the button, centred in it.
    const float room = panel_height - 2.0f * PADDING - GAP - BUTTON_SIZE.y;
    // In that case the room is 520 - 128 - 36 - 110 = 246 and the body starts at 64 + (246 - 60) /
    // 2 = 157. Once the panel grows past its minimum, the room equals the text height and y is
    // just PADDING.
    float y = PADDING + (room - (title_height + title_gap + body_height)) * 0.5f;
    title_->set_position({PADDING, y});
    y += title_height + title_gap;
    body_->set_position({PADDING, y});
    button_->set_position(
        {(PANEL_WIDTH - button_->size().x) * 0.5f, panel_height - PADDING - button_->size().y});
}

void AckDialog::draw(Canvas& canvas) const {
    canvas.fill_rect(rect(), backdrop_);
}

void AckDialog::unhandled_input(InputEvent& event) {
    // While hidden, the dialog leaves the cancel action for others to handle.
    if (!visible() || !event.is_cancel())
        return;
    event.handled = true;
    hide();
}

void AckDialog::confirm() {
    // Hidden before the signals go out, so a confirmed handler that calls hide() finds nothing to
    // do and closed is not emitted twice.
    set_visible(false);
    confirmed.emit();
    closed.emit();
}

}  // namespace engine
