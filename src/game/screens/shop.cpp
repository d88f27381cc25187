/*
 * Runs the shop's hub: it fills the plant tab from PLANT_CATALOG and opens the items and upgrade
 * pages as children on top of its own elements. Opening a page loads its layout, checks the root's
 * type, hands over the counts, links the page's signals to the hub and only then mounts it.
 * Closing undoes this: the handle is cleared, the links are cut, the page is removed and the hub's
 * elements are shown again. A swap between pages is a close followed by an open, so the hub keeps
 * at most one handle to each page.
 */
#include "game/screens/shop.hpp"

#include <fmt/format.h>
#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "engine/core/layout_source.hpp"
#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/screens/shop_items.hpp"
#include "game/screens/shop_upgrade.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

// How the hub finds a page's layout and tells whether its root is that page.
struct PageKind {
    // A pointer to member, so load_page reads the path from the hub it is given, including a value
    // the layout has set.
    std::string Shop::*path;
    std::string_view load_failed;
    std::string_view wrong_kind;
    bool (*is_kind)(const engine::Element&);
};

// The cast also accepts classes derived from Page. A true answer is what makes the static_cast in
// the open methods valid.
template <class Page>
bool is(const engine::Element& element) {
    return dynamic_cast<const Page*>(&element) != nullptr;
}

constexpr PageKind ITEMS_PAGE{&Shop::items_scene_path, "Shop: 加载道具商店场景 '{}' 失败。",
                              "Shop: 道具商店场景根节点不是 ShopItems 类型。", is<ShopItems>};
constexpr PageKind UPGRADE_PAGE{&Shop::upgrade_scene_path, "Shop: 加载升级商店场景 '{}' 失败。",
                                "Shop: 升级商店场景根节点不是 ShopUpgrade 类型。", is<ShopUpgrade>};

// Must keep the same order as the texts in select_card, which pairs the two by index.
constexpr std::array<std::string_view, 4> PLANT_TAB_PARTS{"StatAttack", "StatInterval", "StatRange",
                                                          "StatTarget"};

std::string card_button_name(size_t card) {
    return fmt::format("CardButton{}", card);
}

// The page's root when the layout loads and is of that kind; null, logged, otherwise.
std::unique_ptr<engine::Element> load_page(const Shop& shop, const PageKind& kind) {
    engine::Stage* stage = shop.stage();
    if (!stage || !stage->layouts())
        return nullptr;
    const std::string& path = shop.*kind.path;
    auto loaded = stage->layouts()->instantiate(path);
    if (!loaded.element) {
        // The pattern is chosen at run time, so fmt cannot check it while compiling; load_failed
        // must need no argument beyond the path.
        spdlog::error(fmt::runtime(kind.load_failed), path);
        return nullptr;
    }
    if (!kind.is_kind(*loaded.element)) {
        spdlog::error(kind.wrong_kind);
        return nullptr;
    }
    return std::move(loaded.element);
}

}  // namespace

Shop::Shop() : ShopPage("Shop", "scenes/start_screen") {}

void Shop::entered() {
    engine::UiElement::entered();
    if (Services* s = services())
        s->bgm.play_background();
    connect_button("BackButton", &Shop::go_back);
    connect_button("ItemTabButton", &Shop::open_items_page);
    connect_button("UpgradeTabButton", &Shop::open_upgrade_page);
    // Optional buttons are looked up first, so their absence logs no warning.
    if (find_descendant("PlantToUpgradeButton"))
        connect_button("PlantToUpgradeButton", &Shop::open_upgrade_page);
    if (find_descendant("PlantTabButton"))
        connect_button("PlantTabButton", &Shop::show_plant_tab);
    connect_cards();
    take_pending_tab();
    show_plant_tab();
    select_card(0);
    show_counts();
}

void Shop::connect_button(std::string_view name, void (Shop::*on_press)()) {
    auto* button = dynamic_cast<engine::Button*>(find_descendant(name));
    if (!button) {
        spdlog::warn("Shop: the layout has no {}.", name);
        return;
    }
    button->pressed.connect(sigc::mem_fun(*this, on_press));
}

void Shop::connect_cards() {
    for (size_t card = 0; card < PLANT_CATALOG.size(); ++card) {
        const std::string name = card_button_name(card);
        auto* button = dynamic_cast<engine::Button*>(find_descendant(name));
        if (!button) {
            spdlog::warn("Shop: the layout has no {}.", name);
            continue;
        }
        // A card that is disabled at this moment gets no handler, and enabling it later would not
        // add one.
        if (button->disabled())
            continue;
        button->pressed.connect([this, card] { select_card(static_cast<int>(card)); });
    }
}

// Every opening starts on the plant tab, whatever an earlier page asked for.
void Shop::take_pending_tab() {
    if (Services* s = services())
        s->run_state.pending_shop_tab = -1;
}

void Shop::show_plant_tab() {
    for (std::string_view name : PLANT_TAB_PARTS) {
        if (engine::Element* part = find_descendant(name))
            part->set_visible(true);
    }
    for (std::string_view name : {"Bg", "PlantPreview", "PlantToUpgradeButton"}) {
        if (engine::Element* part = find_descendant(name))
            part->set_visible(true);
    }
}

// An index outside the catalogue falls back to 0, so both -1 and 10 show the first plant. Card 2
// has attack 1.75, interval 1.0 and range 160, which become "1.75", "1.0s" and "160"; {:g} drops
// trailing zeros, so an attack of 1.0 reads "1".
void Shop::select_card(int card) {
    const bool known = card >= 0 && static_cast<size_t>(card) < PLANT_CATALOG.size();
    selected_card_ = known ? card : 0;
    const PlantFigures& plant = PLANT_CATALOG[static_cast<size_t>(selected_card_)];
    const std::array<std::string, 4> texts{
        fmt::format("{:g}", plant.attack), fmt::format("{:.1f}s", plant.interval),
        fmt::format("{}", plant.range), std::string(plant.targets)};
    for (size_t i = 0; i < PLANT_TAB_PARTS.size(); ++i) {
        if (auto* label = dynamic_cast<engine::Label*>(find_descendant(PLANT_TAB_PARTS[i])))
            label->set_text(texts[i]);
    }
    if (auto* preview = dynamic_cast<engine::Picture*>(find_descendant("PlantPreview")))
        preview->set_picture(std::string(plant.preview));
    mark_selected_card();
}

void Shop::mark_selected_card() const {
    engine::Element* frame = find_descendant("CardSelection");
    const engine::Element* card =
        find_descendant(card_button_name(static_cast<size_t>(selected_card_)));
    if (!frame || !card)
        return;
    // Global coordinates, since the frame and the card may sit under different parents.
    frame->set_global_position(card->global_position());
}

// Listeners hear of it before any screen change; with an empty path the signal is all that
// happens, and closing is left to them.
void Shop::go_back() {
    back_requested.emit();
    if (back_scene_path.empty())
        return;
    engine::Stage* on_stage = stage();
    if (!on_stage)
        return;
    const engine::ScreenError error = on_stage->change_screen(back_scene_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("Shop: failed to load back scene '{}' (error {}).", back_scene_path,
                      static_cast<int>(error));
}

ShopItems* Shop::items_page() const {
    return items_page_.get();
}

ShopUpgrade* Shop::upgrade_page() const {
    return upgrade_page_.get();
}

// A closed page has a null handle and is skipped; a page opened later gets its counts from its
// open method.
void Shop::pass_counts_to_pages() const {
    if (ShopItems* page = items_page_.get())
        page->set_currencies(coins(), diamonds());
    if (ShopUpgrade* page = upgrade_page_.get())
        page->set_currencies(coins(), diamonds());
}

void Shop::open_items_page() {
    if (items_page_)
        return;
    std::unique_ptr<engine::Element> loaded = load_page(*this, ITEMS_PAGE);
    if (!loaded)
        return;
    // load_page has checked the type, so the cast holds. The reference stays good after the move
    // below, which hands over the pointer and leaves the object where it is.
    auto& page = static_cast<ShopItems&>(*loaded);
    page.back_scene_path.clear();
    page.set_currencies(coins(), diamonds());
    // Purchases go straight into the hub's own signal. The connections are kept so that close_page
    // can cut them.
    items_links_ = {
        page.item_purchased.connect(item_purchased.make_slot()),
        page.back_requested.connect(sigc::mem_fun(*this, &Shop::close_items_page)),
        page.upgrade_requested.connect(sigc::mem_fun(*this, &Shop::swap_to_upgrade_page)),
    };
    mount_page(std::move(loaded));
    items_page_ = &page;
}

void Shop::open_upgrade_page() {
    if (upgrade_page_)
        return;
    std::unique_ptr<engine::Element> loaded = load_page(*this, UPGRADE_PAGE);
    if (!loaded)
        return;
    // Follows the order of the items page: path, counts and links first, then mounting, and the
    // handle last.
    auto& page = static_cast<ShopUpgrade&>(*loaded);
    page.back_scene_path.clear();
    page.set_currencies(coins(), diamonds());
    upgrade_links_ = {
        page.upgrade_performed.connect(upgrade_performed.make_slot()),
        page.back_requested.connect(sigc::mem_fun(*this, &Shop::close_upgrade_page)),
        page.items_requested.connect(sigc::mem_fun(*this, &Shop::swap_to_items_page)),
    };
    mount_page(std::move(loaded));
    upgrade_page_ = &page;
}

// The hub's children are hidden before the page is added; the other way round, the page would be
// hidden with them.
void Shop::mount_page(std::unique_ptr<engine::Element> page) {
    page->set_pause_rule(engine::PauseRule::always);
    show_own_elements(false);
    add_child(std::move(page));
}

// Sets all direct children to the same state, without remembering which of them were hidden
// before.
void Shop::show_own_elements(bool shown) const {
    for (const auto& child : children())
        child->set_visible(shown);
}

// With the handle cleared, open_items_page accepts a new page even if the old one is still waiting
// to be removed.
void Shop::close_items_page() {
    ShopItems* page = items_page_.get();
    items_page_ = nullptr;
    close_page(page, items_links_);
}

void Shop::close_upgrade_page() {
    ShopUpgrade* page = upgrade_page_.get();
    upgrade_page_ = nullptr;
    close_page(page, upgrade_links_);
}

// Can run while the page is still emitting the signal that led here, so the page is removed later
// instead of on the spot. Its links are cut first, so these signals no longer reach the hub in the
// meantime.
void Shop::close_page(engine::Element* page, std::vector<sigc::connection>& links) {
    for (sigc::connection& link : links)
        link.disconnect();
    links.clear();
    if (!page)
        return;
    page->remove_later();
    show_own_elements(true);
}

// Closing brings the hub's elements back and opening hides them again. If the upgrade layout fails
// to load, the player is left on the hub itself.
void Shop::swap_to_upgrade_page() {
    close_items_page();
    open_upgrade_page();
}

void Shop::swap_to_items_page() {
    close_upgrade_page();
    open_items_page();
}

}  // namespace game
