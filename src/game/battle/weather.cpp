/*
 * Settles one battle's weather and spreads its effects. set_up fixes id_ first, and the icon,
 * notice, look, storm timer and multipliers all follow from that id. Enemy speed is written
 * straight onto the enemies, while reach and damage go through the plant buffs. In a storm the
 * timer calls strike, which stuns a target and has light_up draw the bolt and flash the look. The
 * roster, placement, buffs and random source are borrowed, so they must outlive their use here.
 */
#include "game/battle/weather.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "engine/anim/timer.hpp"
#include "engine/core/random_source.hpp"
#include "engine/data/value.hpp"
#include "engine/ui/label.hpp"
#include "game/battle/enemy_roster.hpp"
#include "game/battle/notice_panel.hpp"
#include "game/battle/placement.hpp"
#include "game/battle/plant_buffs.hpp"
#include "game/enemies/enemy_base.hpp"
#include "game/plants/lightning_bolt.hpp"
#include "game/plants/plant_attack_base.hpp"
#include "game/services/hand_over_store.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

struct Announcement {
    std::string_view id;
    const char* name;
    const char* text;
};
constexpr std::array<Announcement, 4> ANNOUNCEMENTS{{
    {"fog", "浓浓迷雾", "植物的攻击范围减少"},
    {"rain", "绵绵阴雨", "怪物的移动速度加快"},
    {"storm", "雷雨突袭", "会随机劈中一个目标造成眩晕"},
    {"sunny", "晴空万里", "全体植物伤害提升"},
}};

constexpr float BOLT_WIDTH = 9.0f;
constexpr engine::Rgba BOLT_COLOR{1.0f, 0.9f, 0.35f, 1.0f};
constexpr int BOLT_LAYER = 40;

const Announcement* announcement_of(std::string_view id) {
    for (const Announcement& a : ANNOUNCEMENTS) {
        if (a.id == id)
            return &a;
    }
    return nullptr;
}

}  // namespace

Weather::Weather(EnemyRoster& roster, Placement& placement, PlantBuffs& buffs)
    : roster_(roster), placement_(placement), buffs_(buffs) {}

std::string_view Weather::roll(engine::RandomSource* random) {
    if (!random || !random->chance(WEATHER_APPEAR_CHANCE))
        return NONE;
    // The upper bound is the last valid index, 3 for the four ids, so the draw can index the array
    // directly.
    const auto index = random->integer(0, static_cast<int64_t>(WEATHER_IDS.size()) - 1);
    return WEATHER_IDS[static_cast<size_t>(index)];
}

bool Weather::is_known(std::string_view id) {
    return id == NONE || std::find(WEATHER_IDS.begin(), WEATHER_IDS.end(), id) != WEATHER_IDS.end();
}

std::string Weather::ids_text() {
    std::string text;
    // Each id brings its own separator, and NONE closes the list, so no comma is left hanging.
    for (std::string_view id : WEATHER_IDS)
        text += std::string(id) + ", ";
    return text + std::string(NONE);
}

void Weather::force(HandOverStore& store, std::string_view id) {
    store.put(FORCED, engine::Value(std::string(id)));
}

std::string_view Weather::taken_or_rolled(Services* services) {
    if (!services)
        return roll(nullptr);
    HandOverStore& store = services->hand_over;
    if (store.has(FORCED)) {
        const engine::Value forced = store.get(FORCED);
        // The entry is removed before it is checked, so even an unusable value is gone after one
        // battle and cannot be met again by the next.
        store.remove(FORCED);
        if (forced.is_text() && is_known(forced.as_text())) {
            // Returns the view held in WEATHER_IDS, not one into `forced`, which dies with this
            // block. NONE passes is_known but is not in the array, so a forced "none" ends in the
            // fallback and gives a battle without weather.
            const auto found = std::find(WEATHER_IDS.begin(), WEATHER_IDS.end(), forced.as_text());
            return found != WEATHER_IDS.end() ? *found : NONE;
        }
        spdlog::warn("[BattleMap] {} is not one of {}; the weather is rolled.", FORCED, ids_text());
    }
    return roll(&services->random);
}

void Weather::set_up(engine::Element& map, Services* services) {
    map_ = &map;
    random_ = services ? &services->random : nullptr;
    // Must come before the steps below, since they all read id_.
    id_ = std::string(taken_or_rolled(services));
    add_icon(map);
    if (id_ != NONE) {
        show_notice(map);
        add_look(map);
    }
    if (id_ == "storm")
        start_storm(map);
    // Enemies registered from now on are handled by the signal, and those already in the roster by
    // refresh_effects just after. As a sigc::trackable, this object drops the connection when it
    // is destroyed.
    roster_.enemy_registered.connect(sigc::mem_fun(*this, &Weather::on_enemy_registered));
    refresh_effects();
}

void Weather::add_icon(engine::Element& map) {
    const auto* hp_label = map.find_as<engine::Label>("HpLabel");
    auto* icon = map.emplace_child<WeatherIcon>();
    // Puts the icon directly after the label among the map's children. Without a label it stays
    // where it was added and sits at ICON_OFFSET itself.
    if (hp_label)
        map.move_child(icon, hp_label->index_in_parent() + 1);
    icon->set_position((hp_label ? hp_label->position() : engine::Vec2{}) + ICON_OFFSET);
    icon->set_size(ICON_SIZE);
    icon->set_fit(engine::PictureFit::keep_aspect);
    icon->set_visible(id_ != NONE);
    if (id_ != NONE)
        icon->set_picture("assets/ui/weather_" + id_ + ".png");
    icon_ = icon;
}

void Weather::show_notice(engine::Element& map) {
    const Announcement* a = announcement_of(id_);
    if (!a)
        return;
    auto* notice =
        map.emplace_child<NoticePanel>("WeatherNotice", engine::Rect{NOTICE_POSITION, NOTICE_SIZE},
                                       NoticePanel::Content{a->name, 42.0f, a->text, 28.0f});
    notice->set_layer(NOTICE_LAYER);
    notice->play(WEATHER_NOTICE_DURATION);
}

// Over the ground, the plants, the enemies and the hero, below the shots and the top bar.
void Weather::add_look(engine::Element& map) {
    auto* look = map.emplace_child<WeatherLook>(id_);
    if (const engine::Element* top_bar = map.find("TopBar"))
        map.move_child(look, top_bar->index_in_parent());
    look_ = look;
}

void Weather::start_storm(engine::Element& map) {
    auto* timer = map.emplace_child<engine::Timer>(STORM_INTERVAL, true);
    timer->set_name("StormTimer");
    timer->timeout.connect(sigc::mem_fun(*this, &Weather::strike));
    timer->start();
}

void Weather::on_enemy_registered(EnemyBase* enemy) {
    if (enemy)
        enemy->weather_speed_multiplier = enemy_speed_multiplier();
}

void Weather::refresh_effects() {
    for (const auto& enemy : roster_.get_enemies()) {
        // The multiplier is assigned, not multiplied in, so repeated refreshes do not compound:
        // rain leaves 1.1 however often this runs.
        if (enemy)
            enemy->weather_speed_multiplier = enemy_speed_multiplier();
    }
    buffs_.set_weather({range_multiplier(), damage_bonus()});
}

void Weather::strike() {
    // The candidates are gathered afresh for each strike, so the raw pointers are used only within
    // this call.
    std::vector<EnemyBase*> enemies;
    for (const auto& enemy : roster_.get_enemies()) {
        if (enemy && enemy->is_active())
            enemies.push_back(enemy.get());
    }
    const std::vector<PlantAttackBase*> plants = placement_.attack_components();
    const size_t count = enemies.size() + plants.size();
    if (count == 0)
        return;
    // One draw covers both lists, enemies first, so each candidate counts once whichever kind it
    // is. With 3 enemies and 2 plants the pick runs from 0 to 4, and a pick of 3 means plants[0].
    // Without a random source the first candidate is hit.
    const auto pick =
        static_cast<size_t>(random_ ? random_->integer(0, static_cast<int64_t>(count) - 1) : 0);
    if (pick < enemies.size()) {
        enemies[pick]->apply_stun(STORM_STUN_DURATION);
        light_up(enemies[pick]->global_position());
    } else {
        PlantAttackBase* plant = plants[pick - enemies.size()];
        plant->apply_stun(STORM_STUN_DURATION);
        light_up(plant->global_position());
    }
}

void Weather::light_up(engine::Vec2 target_global) {
    engine::Element* map = map_.get();
    if (!map)
        return;
    auto* bolt = map->emplace_child<LightningBolt>(BOLT_WIDTH, BOLT_COLOR);
    // Screen y grows downwards, so subtracting the height starts the bolt above: a target at y 700
    // is struck from y 180.
    bolt->shape(target_global - engine::Vec2{0.0f, BOLT_HEIGHT}, target_global, random_);
    bolt->set_layer(BOLT_LAYER);
    // The look exists only when there is weather, and strike can be called without it, so the bolt
    // may come without a flash.
    if (WeatherLook* look = look_.get())
        look->flash();
}

}  // namespace game
