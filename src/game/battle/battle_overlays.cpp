/*
 * Loads, wires and removes the overlays that lie over a battle, and turns their signals into
 * pauses, speed changes, wallet payments and screen changes. open() looks up a row of ROWS by
 * kind, instantiates the layout, checks its root, wires it, hands it to the stage and pauses;
 * close() undoes that, while dismiss() leaves the pause in place. attach() has to run first, since
 * it stores the map and wallet pointers the rest works through. Open overlays are remembered as
 * handles in open_, and both endings, the buttons and the keys consult that one array.
 */
#include "game/battle/battle_overlays.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "engine/core/layout_source.hpp"
#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/button.hpp"
#include "game/battle/battle_map.hpp"
#include "game/battle/battle_waves.hpp"
#include "game/battle/defeat.hpp"
#include "game/battle/levels.hpp"
#include "game/battle/pause_menu.hpp"
#include "game/battle/random_event_overlay.hpp"
#include "game/battle/screen_exit.hpp"
#include "game/battle/victory.hpp"
#include "game/battle/wallet.hpp"
#include "game/screens/settings.hpp"
#include "game/screens/shop.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

constexpr std::string_view WRITER = "BattleMap";
// The last level that can be played: its victory has no next level.
constexpr int LAST_LEVEL = std::min(Levels::MAX_LEVEL, Levels::LEVELS_BUILT);

// What open() needs to know about one kind. The path is a pointer to a member, so it is read from
// the live map at the moment of opening and not copied into the table. load_failed is a format
// string with one {} for that path; the other two messages are logged as they stand.
struct OverlayRow {
    std::string BattleMap::*path;
    std::string_view empty_setting;
    std::string_view load_failed;
    std::string_view wrong_kind;
    // Whether a layout's root is an overlay of this kind.
    bool (*is_kind)(const engine::Element&);
};

// Gives ROWS a plain function pointer per overlay class. The cast is done on a pointer, so a wrong
// type yields null instead of throwing.
template <class Kind>
bool is(const engine::Element& element) {
    return dynamic_cast<const Kind*>(&element) != nullptr;
}

// In OverlayKind's order.
constexpr std::array<OverlayRow, BattleOverlays::KIND_NAMES.size()> ROWS{{
    {&BattleMap::settings_scene_path, "BattleMap: settings_scene_path 为空,无法打开设置。",
     "BattleMap: 加载 settings 场景 '{}' 失败。",
     "BattleMap: settings 场景根节点不是 Settings 类型。", is<Settings>},
    {&BattleMap::pause_menu_scene_path, "BattleMap: pause_menu_scene_path 为空,无法打开暂停菜单。",
     "BattleMap: 加载 pause_menu 场景 '{}' 失败。",
     "BattleMap: pause_menu 场景根节点不是 PauseMenu 类型。", is<PauseMenu>},
    {&BattleMap::shop_scene_path, "BattleMap: shop_scene_path 为空,无法打开商店。",
     "BattleMap: 加载 shop 场景 '{}' 失败。", "BattleMap: shop 场景根节点不是 Shop 类型。",
     is<Shop>},
    {&BattleMap::victory_scene_path, "BattleMap: victory_scene_path 为空,无法显示胜利页面。",
     "BattleMap: 加载 victory 场景 '{}' 失败。", "BattleMap: victory 场景根节点不是 Victory 类型。",
     is<Victory>},
    {&BattleMap::defeat_scene_path, "BattleMap: defeat_scene_path 为空,无法显示失败页面。",
     "BattleMap: 加载 defeat 场景 '{}' 失败。", "BattleMap: defeat 场景根节点不是 Defeat 类型。",
     is<Defeat>},
    {&BattleMap::random_event_scene_path,
     "BattleMap: random_event_scene_path 为空,无法显示随机事件。",
     "BattleMap: 加载 random_event 场景 '{}' 失败。",
     "BattleMap: random_event 场景根节点不是 RandomEventOverlay 类型。", is<RandomEventOverlay>},
}};

// The enumerator's value is the index into ROWS, KIND_NAMES and open_ alike: settings is 0,
// random_event is 5. A kind added or moved in the enum has to be added or moved in both tables
// too.
constexpr size_t index_of(OverlayKind kind) {
    return static_cast<size_t>(kind);
}

// The two kinds that exclude each other in open(), not just themselves.
bool is_ending(OverlayKind kind) {
    return kind == OverlayKind::victory || kind == OverlayKind::defeat;
}

}  // namespace

// The pointers are stored before anything is connected, because connect_button() and stage() both
// read map_. The slots are made with mem_fun on a trackable object, so sigc++ drops them when this
// object is destroyed.
void BattleOverlays::attach(BattleMap& map, BattleWaves& waves, Wallet& wallet) {
    map_ = &map;
    wallet_ = &wallet;
    connect_button("SettingsButton", &BattleOverlays::open_settings);
    connect_button("PauseButton", &BattleOverlays::open_pause_menu);
    connect_button("ShopButton", &BattleOverlays::open_shop);
    connect_button("SpeedButton", &BattleOverlays::toggle_fast_speed);
    // A layout without one of these buttons leaves its handle empty: show_speed_button() then
    // returns early and on_key() reports a null control.
    pause_button_ = map.find_as<engine::Button>("PauseButton");
    speed_button_ = map.find_as<engine::Button>("SpeedButton");
    show_speed_button();
    waves.all_waves_completed.connect(
        sigc::mem_fun(*this, &BattleOverlays::on_all_waves_completed));
    map.defeated.connect(sigc::mem_fun(*this, &BattleOverlays::on_defeated));
    // The keys are connected just here, so the map must already be on a stage; without one the
    // buttons are still connected but the keys are not.
    if (engine::Stage* on_stage = stage())
        on_stage->input_unhandled.connect(sigc::mem_fun(*this, &BattleOverlays::on_key));
}

// A missing button is logged and skipped, so a reduced layout still gets the buttons it does have.
void BattleOverlays::connect_button(std::string_view name, void (BattleOverlays::*on_press)()) {
    if (auto* button = map_->find_as<engine::Button>(name))
        button->pressed.connect(sigc::mem_fun(*this, on_press));
    else
        spdlog::warn("[BattleMap] the layout has no {}.", name);
}

// Null before attach() and while the map is on no stage, so callers test the result before using
// it.
engine::Stage* BattleOverlays::stage() const {
    return map_ ? map_->stage() : nullptr;
}

Services* BattleOverlays::services() const {
    engine::Stage* on_stage = stage();
    return on_stage ? on_stage->service<Services>() : nullptr;
}

// The stage is unpaused only when an overlay remembered here is still alive; with none open, a
// pause set elsewhere is left alone.
void BattleOverlays::leave() {
    engine::Stage* on_stage = stage();
    if (!on_stage)
        return;
    // The time scale is set on the stage and not on the map, so the fast speed could otherwise
    // outlast the battle.
    on_stage->set_time_scale(1.0);
    for (auto& overlay : open_) {
        if (!overlay)
            continue;
        overlay.reset();
        on_stage->set_paused(false);
    }
}

bool BattleOverlays::is_open(OverlayKind kind) const {
    return open_[index_of(kind)].is_alive();
}

engine::Element* BattleOverlays::overlay(OverlayKind kind) const {
    return open_[index_of(kind)].get();
}

// The views point into the static KIND_NAMES, so the result stays valid after the overlays are
// gone.
std::vector<std::string_view> BattleOverlays::open_kinds() const {
    std::vector<std::string_view> kinds;
    for (size_t i = 0; i < open_.size(); ++i) {
        if (open_[i])
            kinds.push_back(KIND_NAMES[i]);
    }
    return kinds;
}

// The checks come before the stage is touched: a refused or failed opening leaves open_ as it was
// and does not pause the battle.
engine::Element* BattleOverlays::open(OverlayKind kind,
                                      const std::function<void(engine::Element&)>& configure) {
    engine::Stage* on_stage = stage();
    if (!on_stage || !on_stage->layouts())
        return nullptr;
    // With the victory open, a request for the defeat is blocked as well as one for the victory. A
    // request for the shop is tested against the shop alone.
    const bool blocked = is_ending(kind)
                             ? is_open(OverlayKind::victory) || is_open(OverlayKind::defeat)
                             : is_open(kind);
    if (blocked)
        return nullptr;
    const OverlayRow& row = ROWS[index_of(kind)];
    const std::string& path = map_->*row.path;
    if (path.empty()) {
        spdlog::warn(row.empty_setting);
        return nullptr;
    }
    // The result owns the element until it is moved into add_overlay(), so the early returns below
    // destroy what was loaded.
    auto loaded = on_stage->layouts()->instantiate(path);
    if (!loaded.element) {
        // The format comes from the table at run time, so it cannot take fmt's compile-time check
        // and needs the runtime wrapper.
        spdlog::error(fmt::runtime(row.load_failed), path);
        return nullptr;
    }
    // Must come before wire(), whose static casts rely on the root being of the kind's class.
    if (!row.is_kind(*loaded.element)) {
        spdlog::error(row.wrong_kind);
        return nullptr;
    }
    loaded.element->set_name(std::string(KIND_NAMES[index_of(kind)]));
    wire(kind, *loaded.element);
    // Runs after wire(), so a caller can replace what the battle's own wiring has set.
    if (configure)
        configure(*loaded.element);
    engine::Element* overlay = on_stage->add_overlay(std::move(loaded.element));
    open_[index_of(kind)] = overlay;
    on_stage->set_paused(true);
    // Emitted last, so a listener already finds the overlay in open_ and the pause requested.
    opened.emit(kind);
    return overlay;
}

// Each cast relies on the type check in open(); calling this with an unchecked element would be
// undefined behaviour.
void BattleOverlays::wire(OverlayKind kind, engine::Element& overlay) {
    switch (kind) {
        case OverlayKind::pause_menu: {
            auto& menu = static_cast<PauseMenu&>(overlay);
            menu.resume_requested.connect(sigc::mem_fun(*this, &BattleOverlays::on_pause_resume));
            menu.exit_requested.connect(sigc::mem_fun(*this, &BattleOverlays::on_pause_exit));
            break;
        }
        case OverlayKind::victory: {
            auto& victory = static_cast<Victory&>(overlay);
            const Services* s = services();
            // The comparison is strict, so the last level offers no next one. Without services the
            // level is unknown and the page is told the same.
            victory.set_has_next_level(s && s->run_state.selected_level < LAST_LEVEL);
            victory.home_requested.connect(sigc::mem_fun(*this, &BattleOverlays::on_victory_home));
            victory.next_level_requested.connect(
                sigc::mem_fun(*this, &BattleOverlays::on_victory_next_level));
            break;
        }
        case OverlayKind::defeat: {
            auto& defeat = static_cast<Defeat&>(overlay);
            defeat.home_requested.connect(sigc::mem_fun(*this, &BattleOverlays::on_defeat_home));
            defeat.retry_requested.connect(sigc::mem_fun(*this, &BattleOverlays::on_defeat_retry));
            break;
        }
        case OverlayKind::settings: {
            auto& settings = static_cast<Settings&>(overlay);
            settings.back_scene_path.clear();
            // The lambda belongs to the page and may be called when the battle is gone. It
            // therefore holds a handle instead of a raw pointer, and gives an empty map once the
            // battle has been destroyed.
            settings.snapshot_provider = [battle = engine::Handle<BattleMap>(map_)] {
                return battle ? battle->get_save_snapshot() : engine::Value::Map{};
            };
            settings.close_requested.connect(
                sigc::mem_fun(*this, &BattleOverlays::on_settings_closed));
            break;
        }
        case OverlayKind::shop:
            wire_shop(static_cast<Shop&>(overlay));
            break;
        // Nothing to connect here; whoever opens the card can do so through configure.
        case OverlayKind::random_event:
            break;
    }
}

// Subscribed right away, before the shop's set-up: it keeps the counts until then.
void BattleOverlays::wire_shop(Shop& shop) {
    shop.back_scene_path.clear();
    shop.set_currencies(wallet_->coins(), wallet_->diamonds());
    // The connections are kept so that on_shop_back() can cut them while both the map and the page
    // still exist.
    shop_links_ = {
        map_->coins_changed.connect(sigc::mem_fun(shop, &Shop::set_coins)),
        map_->diamonds_changed.connect(sigc::mem_fun(shop, &Shop::set_diamonds)),
        shop.upgrade_performed.connect(sigc::mem_fun(*this, &BattleOverlays::on_upgrade_performed)),
        shop.item_purchased.connect(sigc::mem_fun(*this, &BattleOverlays::on_item_purchased)),
        shop.back_requested.connect(sigc::mem_fun(*this, &BattleOverlays::on_shop_back)),
    };
}

void BattleOverlays::on_item_purchased(const std::string& item_id) {
    map_->purchase_item(item_id);
}

// The page raised the level already, having checked the same balance; a payment the
// wallet cannot cover is skipped.
void BattleOverlays::on_upgrade_performed(const std::string& plant_id, int cost,
                                          const std::string& currency) {
    // Any currency text other than "diamonds" is charged in coins.
    const bool in_diamonds = currency == "diamonds";
    // A cost equal to the balance is still paid: 50 coins cover a cost of 50 and leave 0, while 49
    // coins pay nothing.
    if ((in_diamonds ? wallet_->diamonds() : wallet_->coins()) < cost)
        return;
    if (in_diamonds)
        wallet_->add_diamonds(-cost);
    else
        wallet_->add_coins(-cost);
    spdlog::info("[BattleMap] upgraded '{}' (cost {} {})", plant_id, cost, currency);
}

// Runs inside the shop's own back_requested, whose connection is in the list too; sigc++ allows a
// slot to be disconnected during its signal's emission. The links are cut before the close, so a
// page awaiting removal no longer follows the battle's counts.
void BattleOverlays::on_shop_back() {
    for (sigc::connection& link : shop_links_)
        link.disconnect();
    shop_links_.clear();
    close(OverlayKind::shop);
}

// The pointer is fetched before the handle is cleared, or there would be nothing left to remove.
// Clearing it at once makes is_open() false even while the removal is still to come. The removal
// is deferred because the call often comes from a signal of the overlay itself. With nothing open
// this does nothing.
void BattleOverlays::dismiss(OverlayKind kind) {
    engine::Handle<engine::Element>& remembered = open_[index_of(kind)];
    engine::Element* overlay = remembered.get();
    remembered.reset();
    if (overlay)
        overlay->remove_later();
}

// The resume is asked for even when no overlay of that kind was open.
void BattleOverlays::close(OverlayKind kind) {
    dismiss(kind);
    if (engine::Stage* on_stage = stage())
        on_stage->set_paused(false);
}

// The flag is the state the button is drawn from, so it flips first and the button is redrawn
// last. The scale goes from 1.0 to 1.5 and back.
void BattleOverlays::toggle_fast_speed() {
    fast_speed_ = !fast_speed_;
    if (engine::Stage* on_stage = stage())
        on_stage->set_time_scale(fast_speed_ ? FAST_TIME_SCALE : 1.0);
    show_speed_button();
}

void BattleOverlays::show_speed_button() const {
    engine::Button* button = speed_button_.get();
    if (!button)
        return;
    button->set_tint(fast_speed_ ? FAST_TINT : engine::Rgba::white());
    button->set_tooltip(std::string(fast_speed_ ? FAST_ON_TOOLTIP : FAST_OFF_TOOLTIP));
}

void BattleOverlays::toggle_pause_menu() {
    if (is_open(OverlayKind::pause_menu))
        on_pause_resume();
    else
        open_pause_menu();
}

// The keys stand for the pause and speed buttons, so they act only where those buttons can
// be reached: Escape and P also close the pause menu, and nothing acts under another
// overlay (an ending, the settings, the shop, an event card).
void BattleOverlays::on_key(const engine::InputEvent& event) {
    // Releases and key repeats are dropped; a held Escape would otherwise open and close the menu
    // over and over.
    if (event.kind != engine::InputEvent::Kind::key || !event.pressed || event.repeat)
        return;
    // The signal belongs to the stage, so it may also fire while another screen is the current
    // one. This test also guards other_overlay_open(), which uses the stage without checking it.
    engine::Stage* on_stage = stage();
    if (!on_stage || on_stage->current_screen() != map_ || other_overlay_open())
        return;
    if (event.key == "Escape" || event.key == "P") {
        // Reported before the toggle, with the button the key stands for.
        on_stage->control_pressed.emit(pause_button_.get());
        toggle_pause_menu();
    } else if (event.key == "Space" && !is_open(OverlayKind::pause_menu)) {
        on_stage->control_pressed.emit(speed_button_.get());
        toggle_fast_speed();
    }
}

// Compares against the stage's own list, so overlays added by other code count too. With no pause
// menu open the pointer is null, and a single overlay is enough to give true.
bool BattleOverlays::other_overlay_open() const {
    const engine::Element* pause_menu = overlay(OverlayKind::pause_menu);
    const auto overlays = stage()->overlays();
    return std::any_of(overlays.begin(), overlays.end(),
                       [pause_menu](const engine::Element* o) { return o != pause_menu; });
}

// The guard comes before result_ is written, so while an ending is open a later event cannot
// change the outcome: a defeat after a shown victory leaves "victory".
void BattleOverlays::on_all_waves_completed() {
    if (is_open(OverlayKind::victory) || is_open(OverlayKind::defeat))
        return;
    result_ = "victory";
    // Recorded before the overlay is loaded, so the clear counts even if it fails.
    if (const Services* s = services())
        s->save_game().record_clear(s->run_state.selected_level, LAST_LEVEL);
    open(OverlayKind::victory);
}

void BattleOverlays::on_defeated() {
    if (is_open(OverlayKind::victory) || is_open(OverlayKind::defeat))
        return;
    // Set before open(), so listeners of opened can already read the result.
    result_ = "defeat";
    open(OverlayKind::defeat);
}

bool BattleOverlays::leave_for(std::string_view layout_path, OverlayKind from) {
    engine::Stage* on_stage = stage();
    // Outside a frame the change is made at once and takes the battle, and this, with it.
    const engine::Handle<engine::Element> battle(map_);
    // A refused change returns before the overlay is touched.
    if (!on_stage || !ScreenExit::change(*on_stage, layout_path, WRITER))
        return false;
    // The handle is a local made before the change, so it can be tested even if this object was
    // destroyed with the battle. No member may be used before that test. A battle still alive here
    // means the change is pending, and the overlay is closed in the meantime.
    if (battle)
        close(from);
    return true;
}

// The run state is written before the change, because the next screen may start inside
// leave_for(). If the change is refused, both fields are put back: after winning level 3,
// selected_level becomes 4 and then returns to 3. On success the method returns at once, since
// this object may be gone.
void BattleOverlays::leave_for_talent_select(OverlayKind from, int level) {
    Services* s = services();
    if (!s)
        return;
    RunState& run = s->run_state;
    const int level_before = run.selected_level;
    std::string back_before = run.talent_back_scene_path;
    run.selected_level = level;
    run.talent_back_scene_path = std::string(ScreenExit::LEVEL_SELECT);
    if (leave_for(ScreenExit::TALENT_SELECT, from))
        return;
    run.selected_level = level_before;
    run.talent_back_scene_path = std::move(back_before);
}

void BattleOverlays::on_pause_exit() {
    leave_for(ScreenExit::START_SCREEN, OverlayKind::pause_menu);
}

void BattleOverlays::on_victory_home() {
    leave_for(ScreenExit::START_SCREEN, OverlayKind::victory);
}

void BattleOverlays::on_victory_next_level() {
    const Services* s = services();
    if (!s)
        return;
    const int level = s->run_state.selected_level;
    // With a last level of 5, winning level 4 starts the talent select for 5, and winning level 5
    // leads to the level select.
    if (level < LAST_LEVEL)
        leave_for_talent_select(OverlayKind::victory, level + 1);
    else
        leave_for(ScreenExit::LEVEL_SELECT, OverlayKind::victory);
}

void BattleOverlays::on_defeat_home() {
    leave_for(ScreenExit::START_SCREEN, OverlayKind::defeat);
}

// Passes the level unchanged, so the same one is played again. Without services nothing happens
// and the defeat page stays.
void BattleOverlays::on_defeat_retry() {
    if (const Services* s = services())
        leave_for_talent_select(OverlayKind::defeat, s->run_state.selected_level);
}

}  // namespace game
