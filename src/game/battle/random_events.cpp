/*
 * Draws random event cards and carries out the chosen one. A kill or the draw key leads to
 * _show_random_event, which picks a catalog entry, opens its overlay and listens for the choice.
 * on_event_selected then dismisses the card, applies the effect by its id and lets the battle run
 * again if no overlay is left. The effects act through the references in concerns_, which must
 * stay valid as long as this object is used. Only the poison fog leaves state here, read at each
 * wave start.
 */
#include "game/battle/random_events.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random_source.hpp"
#include "engine/core/stage.hpp"
#include "engine/input/input_event.hpp"
#include "game/battle/battle_drops.hpp"
#include "game/battle/battle_overlays.hpp"
#include "game/battle/battle_waves.hpp"
#include "game/battle/castle.hpp"
#include "game/battle/item_effects.hpp"
#include "game/battle/placed_plant.hpp"
#include "game/battle/placement.hpp"
#include "game/battle/plant_buffs.hpp"
#include "game/battle/plant_cell.hpp"
#include "game/battle/random_event_catalog.hpp"
#include "game/battle/random_event_overlay.hpp"
#include "game/battle/wallet.hpp"
#include "game/enemies/caterpillar_spawner.hpp"
#include "game/enemies/enemy_base.hpp"

namespace game {

RandomEvents::RandomEvents(Concerns concerns) : concerns_(concerns) {
    // The class is a sigc::trackable, so this connection ends by itself when the object is
    // destroyed.
    concerns_.waves.wave_started.connect(sigc::mem_fun(*this, &RandomEvents::on_wave_started));
}

// Until this has run, kills draw nothing, the key is not heard and dragon_treasure finds no
// spawner. The map must already be on a stage, since the key handler is connected only here.
void RandomEvents::attach(engine::Element& map, engine::RandomSource* random) {
    map_ = &map;
    random_ = random;
    if (engine::Stage* stage = map.stage())
        stage->input_unhandled.connect(sigc::mem_fun(*this, &RandomEvents::on_key));
}

void RandomEvents::on_kill(const EnemyBase& enemy) {
    // The number is drawn only for a kill that may draw a card.
    if (enemy.kind_name() == NO_DRAW_KIND || !open_event().empty() || !random_)
        return;
    if (random_->chance(RANDOM_EVENT_CHANCE))
        _show_random_event();
}

// Only while the battle runs: a paused battle lies under an overlay or waits for one.
void RandomEvents::on_key(const engine::InputEvent& event) {
    // A held key counts once. Without the repeat check it could draw again as soon as a card was
    // dismissed.
    if (event.kind != engine::InputEvent::Kind::key || !event.pressed || event.repeat ||
        event.key != DRAW_KEY)
        return;
    engine::Stage* stage = map_ ? map_->stage() : nullptr;
    if (stage && stage->current_screen() == map_.get() && !stage->paused())
        _show_random_event();
}

RandomEventOverlay* RandomEvents::_show_random_event() {
    if (!open_event().empty())
        return nullptr;
    const auto& event = RandomEventCatalog::EVENTS[static_cast<size_t>(
        draw_index(RandomEventCatalog::EVENTS.size()))];
    // The id must be on the card before its entered looks up the picture, so it is set in the
    // callback and not on the returned card. The captured event refers to an entry of the
    // catalog's static table, which outlasts this call.
    engine::Element* opened =
        concerns_.overlays.open(OverlayKind::random_event, [this, &event](engine::Element& card) {
            auto& overlay = static_cast<RandomEventOverlay&>(card);
            overlay.set_event_id(std::string(event.id));
            overlay.event_selected.connect(sigc::mem_fun(*this, &RandomEvents::on_event_selected));
        });
    if (!opened)
        return nullptr;
    spdlog::info("[RandomEvent] 抽到事件 '{}'（{}）", event.id, event.title);
    return static_cast<RandomEventOverlay*>(opened);
}

// An empty result means that no card is open; on_kill and _show_random_event rely on that to keep
// to one card at a time. The view points into the card's own string, so don't keep it once the
// card is dismissed.
std::string_view RandomEvents::open_event() const {
    const auto* card = static_cast<const RandomEventOverlay*>(
        concerns_.overlays.overlay(OverlayKind::random_event));
    return card ? std::string_view(card->event_id()) : std::string_view();
}

// Asks the source for a number from 0 to count - 1, so a count of 3 gives 0, 1 or 2. Without a
// source or with a count of 0 the result is 0, so a caller must rule out an empty list before
// using it as an index.
int RandomEvents::draw_index(size_t count) {
    if (!random_ || count == 0)
        return 0;
    return static_cast<int>(random_->integer(0, static_cast<int64_t>(count) - 1));
}

void RandomEvents::on_event_selected(const std::string& event_id) {
    // The card has to go first: the wishing well's second draw is refused while a card is open,
    // and resume_unless_held keeps the pause while any overlay is.
    concerns_.overlays.dismiss(OverlayKind::random_event);
    Wallet& wallet = concerns_.wallet;
    // With 7 coins the well takes 5, leaves 2 and draws again. With 4 coins the event goes to
    // apply_effect, which only logs that the coins fall short.
    if (event_id == "wishing_well" && wallet.coins() >= WISHING_WELL_COST) {
        wallet.add_coins(-WISHING_WELL_COST);
        spdlog::info("[RandomEvent] 许愿泉: 花费 {} 金币, 再抽一张", WISHING_WELL_COST);
        // A second card needs the pause kept, so the resume below is skipped. If none opened, the
        // battle goes on.
        if (_show_random_event())
            return;
    } else {
        apply_effect(event_id);
    }
    resume_unless_held();
}

// The shop (whose item made the kill) and the defeat (a trap's) hold the pause on.
void RandomEvents::resume_unless_held() {
    engine::Stage* stage = map_ ? map_->stage() : nullptr;
    if (stage && concerns_.overlays.open_kinds().empty())
        stage->set_paused(false);
}

// An id that matches no branch changes nothing and logs a warning. The wishing well's payment and
// second draw live in on_event_selected, so calling this directly with its id does neither.
void RandomEvents::apply_effect(std::string_view event_id) {
    if (event_id == "poison_fog")
        poison_fog();
    else if (event_id == "dark_curse")
        dark_curse();
    else if (event_id == "dark_trade")
        dark_trade();
    else if (event_id == "black_altar")
        black_altar();
    else if (event_id == "stolen_gold")
        stolen_gold();
    else if (event_id == "dragon_treasure")
        dragon_treasure();
    else if (event_id == "life_spring")
        life_spring();
    else if (event_id == "wishing_well")
        spdlog::info("[RandomEvent] 许愿泉: 金币不足 {}, 什么也没有发生", WISHING_WELL_COST);
    else if (event_id == "hidden_trap")
        hidden_trap();
    else if (event_id == "ruin_chest")
        ruin_chest();
    else if (event_id == "curse_bond")
        curse_bond();
    else
        spdlog::warn("[RandomEvent] unknown event '{}'", event_id);
}

// Nothing in this class clears the flag, and it does not count: after a second fog card each wave
// start still costs the castle 1 point.
void RandomEvents::poison_fog() {
    poison_fog_active_ = true;
    spdlog::info("[RandomEvent] 毒雾区域: 此后每波开始城堡 -{}", POISON_FOG_DAMAGE);
}

// The current wave started before the card was chosen, so the first strike comes with the
// next one.
void RandomEvents::on_wave_started(int wave, int /*total*/) {
    if (!poison_fog_active_)
        return;
    concerns_.castle.apply_damage(POISON_FOG_DAMAGE);
    spdlog::info("[RandomEvent] 毒雾: 第 {} 波开始, 城堡 -{}", wave, POISON_FOG_DAMAGE);
}

void RandomEvents::dark_curse() {
    // This is a copy of the terms, so the changes below take hold only through set_talent at the
    // end. The coin case leaves the copy as it was read.
    PlantBuffs::TalentTerms terms = concerns_.buffs.talent();
    switch (draw_index(3)) {
        case 0:
            terms.bonus_damage -= CURSE_DAMAGE;
            spdlog::info("[RandomEvent] 黑暗诅咒: 植物攻击力 -{}", CURSE_DAMAGE);
            break;
        case 1:
            // Speed curses multiply while damage curses add up: two of them leave 0.8 × 0.8 = 0.64
            // of the speed, but take 0.25 + 0.25 = 0.5 from the damage bonus.
            terms.attack_speed *= CURSE_ATTACK_SPEED;
            spdlog::info("[RandomEvent] 黑暗诅咒: 植物攻速 ×{}", CURSE_ATTACK_SPEED);
            break;
        default: {
            double& drops = concerns_.drops.coin_drop_multiplier;
            // The floor keeps repeated curses from turning the multiplier negative: 0.05 becomes
            // 0, not -0.05.
            drops = std::max(drops - CURSE_COIN_DROPS, 0.0);
            spdlog::info("[RandomEvent] 黑暗诅咒: 金币掉率 -{}", CURSE_COIN_DROPS);
            break;
        }
    }
    concerns_.buffs.set_talent(terms);
}

void RandomEvents::dark_trade() {
    Castle& castle = concerns_.castle;
    const int before = castle.hit_points();
    // Half the points, rounded up and at least 1, so the trade itself cannot bring the castle
    // down: 7 becomes 4 and 1 stays 1.
    const int after = std::max(1, static_cast<int>(std::ceil(before * 0.5)));
    castle.set_hit_points(after);
    add_damage(DARK_TRADE_DAMAGE);
    spdlog::info("[RandomEvent] 黑暗交易: 生命 {} → {}, 植物攻击力 +{}", before, after,
                 DARK_TRADE_DAMAGE);
}

// A dead entry, whose plant the dinosaur ate, can be drawn: then no plant goes.
void RandomEvents::black_altar() {
    Placement& placement = concerns_.placement;
    const std::vector<PlantCell*> cells = placement.recorded_cells();
    // The two outcomes exclude each other: an empty field earns the damage and speed bonus,
    // otherwise one recorded cell is cleared and the buffs stay as they are.
    if (cells.empty()) {
        PlantBuffs::TalentTerms terms = concerns_.buffs.talent();
        terms.bonus_damage += ALTAR_DAMAGE;
        terms.attack_speed *= ALTAR_ATTACK_SPEED;
        concerns_.buffs.set_talent(terms);
        spdlog::info("[RandomEvent] 黑魔法祭坛: 场上没有植物, 植物攻击力 +{}, 攻速 ×{}",
                     ALTAR_DAMAGE, ALTAR_ATTACK_SPEED);
    } else {
        PlantCell* cell = cells[static_cast<size_t>(draw_index(cells.size()))];
        // Looked up before the removal, because the log line needs the plant's id. The removal
        // below runs for a dead entry too.
        const PlacedPlant* standing = placement.plant_on(cell);
        if (standing)
            spdlog::info("[RandomEvent] 黑魔法祭坛: 清除 {} 上的 '{}'", cell->name(),
                         standing->plant_id());
        else
            spdlog::info("[RandomEvent] 黑魔法祭坛: {} 上的植物已被吃掉, 没有植物消失",
                         cell->name());
        placement.remove_plant_from_cell(cell);
    }
}

void RandomEvents::stolen_gold() {
    Wallet& wallet = concerns_.wallet;
    const int before = wallet.coins();
    // Integer division rounds what is left down, so an odd coin is lost as well: 7 coins leave 3,
    // and the wallet is given -4.
    const int after = before / 2;
    wallet.add_coins(after - before);
    spdlog::info("[RandomEvent] 金币失窃: 金币 {} → {}", before, after);
}

void RandomEvents::dragon_treasure() {
    auto* spawner = map_ ? map_->find_as<CaterpillarSpawner>("CaterpillarDemo") : nullptr;
    // The card is used up even without a spawner; on_event_selected goes on to resume the battle
    // as usual.
    if (!spawner) {
        spdlog::warn("[RandomEvent] 龙之宝藏: 没有 CaterpillarDemo, 无法召唤 Boss");
        return;
    }
    spawner->spawn_boss(1);
    spdlog::info("[RandomEvent] 龙之宝藏: 召唤 Boss");
}

void RandomEvents::life_spring() {
    Castle& castle = concerns_.castle;
    const int before = castle.hit_points();
    castle.set_hit_points(castle.maximum());
    spdlog::info("[RandomEvent] 生命泉水: 生命 {} → {}", before, castle.hit_points());
}

void RandomEvents::hidden_trap() {
    spdlog::info("[RandomEvent] 隐藏陷阱: 城堡受到 {} 点伤害", HIDDEN_TRAP_DAMAGE);
    concerns_.castle.apply_damage(HIDDEN_TRAP_DAMAGE);
}

// The item comes free and unannounced: the card said what it is.
void RandomEvents::ruin_chest() {
    const std::string_view item_id = concerns_.items.draw_from_pool();
    spdlog::info("[RandomEvent] 遗迹宝箱: 获得道具 '{}'", item_id);
    concerns_.items.apply_item_effect(item_id);
}

void RandomEvents::curse_bond() {
    add_damage(-CURSE_DAMAGE);
    spdlog::info("[RandomEvent] 诅咒缠身: 植物攻击力 -{}", CURSE_DAMAGE);
}

void RandomEvents::add_damage(double bonus) {
    // The terms are read, changed and set as a whole, so what earlier cards added is kept. A
    // negative bonus lowers the damage: two curses of 0.25 cancel one dark trade of 0.5.
    PlantBuffs::TalentTerms terms = concerns_.buffs.talent();
    terms.bonus_damage += bonus;
    concerns_.buffs.set_talent(terms);
}

}  // namespace game
