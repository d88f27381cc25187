/*
 * Runs the item page by pairing catalogue entries with layout buttons by position. On entry it
 * sizes the card list to the catalogue, fills and connects the cards it finds, then draws the
 * counts and marks which cards can be bought. Later count changes come in through ShopPage and
 * rerun only that last step. A press carries its card's index to buy, which emits a signal; exits
 * emit theirs first and change the screen only if a back path is set.
 */
#include "game/screens/shop_items.hpp"

#include <sigc++/adaptors/bind.h>
#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include "engine/core/stage.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/services/item_catalog.hpp"
#include "game/services/services.hpp"

namespace game {

ShopItems::ShopItems() : ShopPage("ShopItems", "scenes/shop") {}

template <class T>
T* ShopItems::child(std::string_view path) const {
    // A missing child is logged and returned as null, so callers test the result; optional
    // children are looked up with find_as directly and stay silent.
    T* found = find_as<T>(path);
    if (!found)
        spdlog::warn("ShopItems: the layout has no {} here", path);
    return found;
}

std::string ShopItems::icon_path(std::string_view item_id) {
    return "assets/ui/item_" + std::string(item_id) + ".png";
}

void ShopItems::entered() {
    engine::UiElement::entered();
    connect_button("BackButton", &ShopItems::go_back);
    connect_button("PlantTabButton", &ShopItems::go_back);
    if (auto* to_upgrades = find_as<engine::Button>("ItemToUpgradeButton"))
        to_upgrades->pressed.connect(sigc::mem_fun(*this, &ShopItems::go_to_upgrades));
    // The slots must exist before connect_card writes to them by index, and refresh_buy_buttons
    // walks the same list, so it comes after the loop.
    cards_.assign(ItemCatalog::items().size(), {});
    for (size_t index = 0; index < cards_.size(); ++index)
        connect_card(index);
    show_counts();
    refresh_buy_buttons();
}

void ShopItems::connect_button(std::string_view path, void (ShopItems::*on_press)()) {
    if (auto* button = child<engine::Button>(path))
        button->pressed.connect(sigc::mem_fun(*this, on_press));
}

void ShopItems::connect_card(size_t index) {
    // Layout names count from 1 and the catalogue from 0: entry 0 belongs to ItemBuyButton1, entry
    // 7 to ItemBuyButton8.
    auto* card = child<engine::Button>("Cards/ItemBuyButton" + std::to_string(index + 1));
    if (!card)
        return;
    fill_card(*card, ItemCatalog::items()[index]);
    card->pressed.connect(sigc::bind(sigc::mem_fun(*this, &ShopItems::buy), index));
    cards_[index] = card;
}

void ShopItems::fill_card(engine::Button& card, const ItemDef& item) {
    // A buy button names nothing itself: its card says what it buys.
    card.set_text({});
    card.set_tooltip(std::string(item.name));
    if (auto* icon = card.find_as<engine::Picture>("Content/Icon"))
        icon->set_picture(icon_path(item.id));
    if (auto* name = card.find_as<engine::Label>("Content/Name"))
        name->set_text(std::string(item.name));
    if (auto* desc = card.find_as<engine::Label>("Content/Desc"))
        desc->set_text(std::string(item.description));
    if (auto* price = card.find_as<engine::Label>("PriceTag/Price"))
        price->set_text(std::to_string(item.price));
}

void ShopItems::refresh_buy_buttons() {
    for (size_t index = 0; index < cards_.size(); ++index) {
        engine::Button* card = cards_[index].get();
        if (!card)
            continue;
        // A price equal to the coins is still affordable: at price 50, 50 coins enable the card
        // and 49 disable it.
        const bool affordable = coins() >= ItemCatalog::items()[index].price;
        card->set_disabled(!affordable);
        if (auto* content = card->find("Content"))
            content->set_tint(affordable ? engine::Rgba::white() : UNAFFORDABLE_TINT);
        if (auto* price = card->find_as<engine::Label>("PriceTag/Price"))
            price->set_color(affordable ? PRICE_COLOR : SHORT_PRICE_COLOR);
    }
}

void ShopItems::buy(size_t index) {
    const ItemDef& item = ItemCatalog::items()[index];
    // The count changes when the owner has paid and sends the new one.
    if (coins() < item.price)
        return;
    item_purchased.emit(std::string(item.id));
}

void ShopItems::go_back() {
    back_requested.emit();
    if (!back_scene_path.empty())
        leave_for_back_scene();
}

void ShopItems::go_to_upgrades() {
    upgrade_requested.emit();
    if (back_scene_path.empty())
        return;
    // Stored before the screen changes, so the request is already in the run state when the next
    // screen comes up. With no back path the function has returned by now and the tab stays as it
    // was.
    if (Services* s = services())
        s->run_state.pending_shop_tab = UPGRADE_TAB;
    leave_for_back_scene();
}

void ShopItems::leave_for_back_scene() {
    if (!stage())
        return;
    const engine::ScreenError error = stage()->change_screen(back_scene_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("ShopItems: failed to load back scene '{}' (error {}).", back_scene_path,
                      static_cast<int>(error));
}

}  // namespace game
