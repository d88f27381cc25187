/*
 * Drives the upgrade page around one selected plant. Entry connects the buttons, settles the
 * counts, gives the cards their plants from the loadout and selects card 1; selecting, count
 * changes and upgrades all end in refresh, which redraws the details and price from the plant's
 * current level. An upgrade press works out the cost, has the run state raise the level and then
 * reports it or reloads the shown counts. An empty back_scene_path is the switch between the two
 * payment modes: it decides which balance is read, who deducts and whether leaving changes the
 * screen.
 */
#include "game/screens/shop_upgrade.hpp"

#include <fmt/format.h>
#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/stage.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/picture.hpp"
#include "game/plants/plant_roster.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

// Shortest decimal form, always with a digit after the point: 1.0, 1.25, 12.0.
std::string figure(double value) {
    std::string text = fmt::format("{}", value);
    // Whole numbers may format without a point, so 12 becomes 12.0 while 1.25 stays. The letters
    // catch exponents such as 1e+20 and the words inf and nan, which must not get a trailing .0.
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text;
}

std::string_view currency_word(std::string_view currency) {
    return currency == UpgradeCatalog::DIAMONDS ? "钻石" : "金币";
}

void show(engine::Element* element, bool visible) {
    if (element)
        element->set_visible(visible);
}

}  // namespace

ShopUpgrade::ShopUpgrade() : ShopPage("ShopUpgrade", "scenes/shop") {
    std::copy(DEFAULT_CARD_PLANTS.begin(), DEFAULT_CARD_PLANTS.end(), card_plants_.begin());
}

template <class T>
T* ShopUpgrade::named(std::string_view name) const {
    return dynamic_cast<T*>(find_descendant(name));
}

std::string_view ShopUpgrade::card_plant(size_t card) const {
    // Cards are numbered from 1 here but stored from 0; 0 or 5 gives an empty view instead of
    // reading outside the array. The view points into the page's own string, so it must not be
    // kept across a refill of the cards.
    return card >= 1 && card <= CARD_COUNT ? std::string_view(card_plants_[card - 1]) : "";
}

void ShopUpgrade::entered() {
    engine::UiElement::entered();
    connect_button("BackButton", &ShopUpgrade::on_back_pressed);
    connect_button("PlantTabButton", &ShopUpgrade::on_back_pressed);
    connect_button("ItemTabButton", &ShopUpgrade::on_items_pressed);
    connect_button("UpgCenterButton", &ShopUpgrade::on_upgrade_pressed);
    connect_cards();
    // A page of its own with nothing handed over shows the wallet that pays there.
    const RunState* run = run_state();
    if (!counts_given_before_set_up() && !is_overlay() && run)
        set_currencies(run->coins, run->diamonds);
    show_counts();
    // Cards get their plants before select_card copies one into selected_plant_; the other way
    // round the page would open on card 1's default plant.
    fill_cards_from_loadout();
    select_card(1);
    lay_card_buttons_over_cards();
}

void ShopUpgrade::connect_button(std::string_view path, void (ShopUpgrade::*on_press)()) {
    if (auto* button = named<engine::Button>(path))
        button->pressed.connect(sigc::mem_fun(*this, on_press));
    else
        spdlog::warn("ShopUpgrade: the layout has no {}.", path);
}

void ShopUpgrade::connect_cards() {
    constexpr std::array<void (ShopUpgrade::*)(), CARD_COUNT> on_card{
        &ShopUpgrade::on_card1, &ShopUpgrade::on_card2, &ShopUpgrade::on_card3,
        &ShopUpgrade::on_card4};
    for (size_t k = 0; k < CARD_COUNT; ++k)
        connect_button(std::string(CARD_NAMES[k]) + "Button", on_card[k]);
}

void ShopUpgrade::fill_cards_from_loadout() {
    const RunState* run = run_state();
    for (size_t k = 0; k < CARD_COUNT; ++k) {
        // A loadout that is short or has gaps leaves the card's present plant in place: with two
        // entries on the first fill, cards 3 and 4 keep pumpkin and onion.
        if (run && k < run->selected_loadout.size() && !run->selected_loadout[k].empty())
            card_plants_[k] = run->selected_loadout[k];
        const UpgradeInfo* info = UpgradeCatalog::find(card_plants_[k]);
        // A plant without a catalogue entry or picture hides both the card and its button, so that
        // no button is left over an empty place.
        const bool shown = info && !info->card_picture.empty();
        auto* card = named<engine::Picture>(CARD_NAMES[k]);
        if (card && shown)
            card->set_picture(std::string(info->card_picture));
        show(card, shown);
        show(named<engine::Element>(std::string(CARD_NAMES[k]) + "Button"), shown);
    }
}

// Each card button takes its card's place and size, above everything else, so the presses
// land on it whatever the layout put where.
void ShopUpgrade::lay_card_buttons_over_cards() {
    for (std::string_view card_name : CARD_NAMES) {
        const auto* card = named<engine::UiElement>(card_name);
        auto* button = named<engine::UiElement>(std::string(card_name) + "Button");
        if (!card || !button)
            continue;
        button->set_size(card->size());
        button->set_global_position(card->global_position());
        if (engine::Element* parent = button->parent())
            parent->move_child(button, parent->children().size());
    }
}

void ShopUpgrade::select_card(int card) {
    const bool in_range = card >= 1 && card <= static_cast<int>(CARD_COUNT);
    // Held from 0: card 3 becomes index 2, and 0 or 7 falls back to index 0, so this is always a
    // valid index into card_plants_ and CARD_NAMES.
    selected_card_ = in_range ? static_cast<size_t>(card - 1) : 0;
    selected_plant_ = card_plants_[selected_card_];
    show_selection();
    refresh();
}

void ShopUpgrade::show_selection() {
    auto* frame = named<engine::UiElement>("SelectedCardFrame");
    const auto* card = named<engine::UiElement>(CARD_NAMES[selected_card_]);
    if (!frame || !card)
        return;
    // Centres the frame on the card by moving it back half the size difference: a card 100 wide at
    // x 200 with a frame 120 wide puts the frame at 190.
    frame->set_global_position(card->global_position() - (frame->size() - card->size()) * 0.5f);
}

void ShopUpgrade::refresh() {
    const UpgradeInfo* info = UpgradeCatalog::find(selected_plant_);
    // Count changes can arrive before entry, when no plant is selected yet; they stop here, and
    // select_card draws the page during entry.
    if (!info || !is_in_tree())
        return;
    const int level = selected_level();
    refresh_detail_panel(*info, level);
    refresh_price(level);
}

void ShopUpgrade::refresh_detail_panel(const UpgradeInfo& info, int level) {
    const std::string_view body = PlantRoster::texture_for(info.id);
    auto* preview = named<engine::Picture>("DetailPanelPreview");
    if (preview && !body.empty())
        preview->set_picture(std::string(body));
    show(preview, !body.empty());
    if (engine::Label* shown_level = label("DetailPanelLevel"))
        shown_level->set_text(std::to_string(level));

    engine::Label* attack = label("DetailPanelAttack");
    engine::Label* interval = label("DetailPanelInterval");
    engine::Label* effect = label("DetailPanelEffect");
    const bool has_next = level < MAX_UPGRADE_LEVEL;
    for (engine::Label* line : {attack, interval, effect})
        show(line, has_next);
    show(named<engine::Element>("NextLevelCaption"), has_next);
    show(named<engine::Element>("MaxLevelNote"), !has_next);
    if (!has_next)
        return;
    // Figures are stored by level from index 0: at level 1 the lines go from index 0 to 1, at
    // level 2 from index 1 to 2. Level 3 has returned above, as its next index would belong to a
    // level 4.
    const auto now = static_cast<size_t>(level - 1);
    const auto next = static_cast<size_t>(level);
    if (attack)
        attack->set_text(
            fmt::format("攻击力: {} → {}", figure(info.attack[now]), figure(info.attack[next])));
    if (interval)
        interval->set_text(fmt::format("攻击间隔: {}s → {}s", figure(info.interval[now]),
                                       figure(info.interval[next])));
    if (effect)
        effect->set_text(fmt::format("特殊效果: {}", info.level_three_effect));
}

void ShopUpgrade::refresh_price(int level) {
    const bool at_max = level >= MAX_UPGRADE_LEVEL;
    const UpgradeCatalog::Cost cost = UpgradeCatalog::cost_from(level);
    const bool in_diamonds = cost.currency == UpgradeCatalog::DIAMONDS;
    // At the top level this is false whatever the balance, so the button is dimmed. The price
    // colour below therefore has to test at_max first, or the MAX text would turn the short-price
    // red.
    const bool affordable = !at_max && balance(cost.currency) >= cost.amount;
    if (engine::Label* price = label("UpgCenterButtonPrice")) {
        price->set_text(at_max ? std::string(MAX_PRICE_TEXT) : std::to_string(cost.amount));
        if (at_max)
            price->set_color(MAX_PRICE_COLOR);
        else if (!affordable)
            price->set_color(SHORT_PRICE_COLOR);
        else
            price->set_color(in_diamonds ? DIAMOND_PRICE_COLOR : COIN_PRICE_COLOR);
    }
    show(named<engine::Element>("UpgCenterCoinIcon"), !at_max && !in_diamonds);
    show(named<engine::Element>("UpgCenterDiamondIcon"), !at_max && in_diamonds);
    if (auto* button = named<engine::Button>("UpgCenterButton"))
        button->set_tint(affordable ? engine::Rgba::white() : UNAVAILABLE_TINT);
}

void ShopUpgrade::on_upgrade_pressed() {
    if (selected_plant_.empty())
        return;
    const UpgradeInfo* info = UpgradeCatalog::find(selected_plant_);
    const std::string_view name = info ? info->name : std::string_view(selected_plant_);
    const int level = selected_level();
    if (level >= MAX_UPGRADE_LEVEL) {
        spdlog::warn("ShopUpgrade: {} 已满级(等级 {}),无法继续升级。", name, level);
        return;
    }
    // The cost must be taken before the level rises, because the signal below reports this amount
    // and the new level would give the next step's price.
    const UpgradeCatalog::Cost cost = UpgradeCatalog::cost_from(level);
    if (!upgrade_selected(cost))
        return;
    if (is_overlay()) {
        upgrade_performed.emit(selected_plant_, cost.amount, std::string(cost.currency));
    } else if (const RunState* run = run_state()) {
        set_currencies(run->coins, run->diamonds);
    }
    // The level has changed even if no count has, so the panel is redrawn here without waiting for
    // an owner's new counts.
    refresh();
}

// Raises the selected plant one level; false, after its warning, when that is refused.
bool ShopUpgrade::upgrade_selected(const UpgradeCatalog::Cost& cost) {
    const auto warn_short = [&cost] {
        const std::string_view word = currency_word(cost.currency);
        spdlog::warn("ShopUpgrade: {} 不足,无法升级(需要 {} {})。", word, cost.amount, word);
    };
    RunState* run = run_state();
    if (is_overlay()) {
        if (balance(cost.currency) < cost.amount) {
            warn_short();
            return false;
        }
        // The last argument is false because the battle pays: the balance was checked above
        // against the shown counts. The call for a page of its own passes true, and there the run
        // wallet pays.
        if (!run || !run->upgrade_plant(selected_plant_, cost.amount, cost.currency, false)) {
            spdlog::warn("ShopUpgrade: 升级失败(RunState 等级上限或状态异常)。");
            return false;
        }
        return true;
    }
    if (!run || !run->upgrade_plant(selected_plant_, cost.amount, cost.currency, true)) {
        warn_short();
        return false;
    }
    return true;
}

void ShopUpgrade::on_back_pressed() {
    back_requested.emit();
    if (!is_overlay())
        go_back();
}

void ShopUpgrade::on_items_pressed() {
    items_requested.emit();
    if (!is_overlay())
        go_back();
}

void ShopUpgrade::go_back() {
    // Tab 0 is set before the change of screen, replacing whatever tab was requested earlier.
    if (RunState* run = run_state())
        run->pending_shop_tab = 0;
    engine::Stage* on_stage = stage();
    if (!on_stage)
        return;
    const engine::ScreenError error = on_stage->change_screen(back_scene_path);
    if (error != engine::ScreenError::ok)
        spdlog::error("ShopUpgrade: failed to load back scene '{}' (error {}).", back_scene_path,
                      static_cast<int>(error));
}

int ShopUpgrade::balance(std::string_view currency) const {
    const bool in_diamonds = currency == UpgradeCatalog::DIAMONDS;
    if (!is_overlay()) {
        const RunState* run = run_state();
        if (!run)
            return 0;
        return in_diamonds ? run->diamonds : run->coins;
    }
    return in_diamonds ? diamonds() : coins();
}

int ShopUpgrade::selected_level() const {
    const RunState* run = run_state();
    // Without a run state the plant counts as level 1, so the page still shows the first step's
    // figures and price.
    return run ? run->plant_level(selected_plant_) : 1;
}

engine::Label* ShopUpgrade::label(std::string_view name) const {
    return named<engine::Label>(name);
}

RunState* ShopUpgrade::run_state() const {
    Services* s = services();
    return s ? &s->run_state : nullptr;
}

}  // namespace game
