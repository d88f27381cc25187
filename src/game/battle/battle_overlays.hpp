#pragma once

#include <sigc++/connection.h>
#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/math/rgba.hpp"

namespace engine {
class Button;
class Element;
class Stage;
struct InputEvent;
}  // namespace engine

namespace game {

class BattleMap;
class BattleWaves;
class Services;
class Shop;
class Wallet;

// What can lie over a battle, each at most once. The names are those the reports use.
enum class OverlayKind { settings, pause_menu, shop, victory, defeat, random_event };

// The battle's overlays and its flow: the settings, pause, shop and speed buttons, the
// victory and the defeat, the screens their exits lead to, and the keys (Escape or P for
// the pause menu, Space for the speed). An open overlay pauses the battle; closing it
// resumes it. At most one of victory and defeat is ever shown.
class BattleOverlays : public sigc::trackable {
public:
    static constexpr std::array<std::string_view, 6> KIND_NAMES{
        "settings", "pause_menu", "shop", "victory", "defeat", "random_event"};
    static constexpr double FAST_TIME_SCALE = 1.5;
    static constexpr engine::Rgba FAST_TINT{1.0f, 0.82f, 0.35f, 1.0f};
    static constexpr std::string_view FAST_ON_TOOLTIP = "关闭1.5倍速";
    static constexpr std::string_view FAST_OFF_TOOLTIP = "开启1.5倍速";

    // Start-up step 11: the four buttons, the speed button drawn off, the two endings and
    // the keys. Call before the wave system is hooked, so the last wave's end is heard.
    // The wallet pays for the shop's upgrades.
    void attach(BattleMap& map, BattleWaves& waves, Wallet& wallet);
    // The battle map leaves the screen: time scale 1.0, and the pause its overlays hold is
    // lifted.
    void leave();

    // Opens an overlay of that kind unless one is open (for the endings: unless either is);
    // the open overlay, or null when none was opened (logged). `configure` sees the overlay
    // before it is set up, after the battle's own wiring.
    engine::Element* open(OverlayKind kind,
                          const std::function<void(engine::Element&)>& configure = {});
    // Forgets and removes the overlay of that kind, leaving the battle paused.
    void dismiss(OverlayKind kind);
    void toggle_fast_speed();
    // The pause menu open or closed as the keys do it, through the buttons' code.
    void toggle_pause_menu();

    bool is_open(OverlayKind kind) const;
    engine::Element* overlay(OverlayKind kind) const;
    bool fast_speed() const { return fast_speed_; }
    // The kinds open now, in kind order.
    std::vector<std::string_view> open_kinds() const;
    // "", "victory" or "defeat".
    std::string_view result() const { return result_; }

    // An overlay of that kind was added to the stage.
    sigc::signal<void(OverlayKind)> opened;

private:
    void connect_button(std::string_view name, void (BattleOverlays::*on_press)());
    void open_settings() { open(OverlayKind::settings); }
    void open_pause_menu() { open(OverlayKind::pause_menu); }
    void open_shop() { open(OverlayKind::shop); }
    void show_speed_button() const;
    void on_all_waves_completed();
    void on_defeated();
    void on_key(const engine::InputEvent& event);
    bool other_overlay_open() const;

    // Listening to an overlay and configuring it before it is set up.
    void wire(OverlayKind kind, engine::Element& overlay);
    void close(OverlayKind kind);
    void on_settings_closed() { close(OverlayKind::settings); }
    void on_pause_resume() { close(OverlayKind::pause_menu); }
    void on_pause_exit();
    void on_victory_home();
    void on_victory_next_level();
    void on_defeat_home();
    void on_defeat_retry();
    // The shop shows the battle's counts and follows them while it is open.
    void wire_shop(Shop& shop);
    void on_item_purchased(const std::string& item_id);
    void on_upgrade_performed(const std::string& plant_id, int cost, const std::string& currency);
    void on_shop_back();
    // Leaves for the screen when it can start, closing the overlay; otherwise the overlay
    // stays and the battle stays paused under it.
    bool leave_for(std::string_view layout_path, OverlayKind from);
    // The talent select after a won or lost battle, whose back button leads to the level
    // select; `level` is the level it starts. Nothing is written when it cannot start.
    void leave_for_talent_select(OverlayKind from, int level);

    engine::Stage* stage() const;
    Services* services() const;

    BattleMap* map_ = nullptr;
    Wallet* wallet_ = nullptr;
    // What the open shop listens to and reports to, dropped when it goes back.
    std::vector<sigc::connection> shop_links_;
    std::array<engine::Handle<engine::Element>, KIND_NAMES.size()> open_{};
    engine::Handle<engine::Button> speed_button_;
    engine::Handle<engine::Button> pause_button_;
    bool fast_speed_ = false;
    std::string_view result_;
};

}  // namespace game
