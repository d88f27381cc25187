/*
 * Brings the chosen hero into battle and turns its attacks into skill charge. Set-up has to come
 * first: it fixes the hero id, which later selects the skill, and stores handles to the figure,
 * attack and button. From then on each attack fired charges the button and makes the figure lunge,
 * and a press on a ready button applies the skill and empties the charge. The shield and the
 * attack bonus are taken back by timers, while healing stays.
 */
#include "game/battle/hero_skill.hpp"

#include <sigc++/functors/mem_fun.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

#include "engine/anim/timer.hpp"
#include "game/battle/castle.hpp"
#include "game/heroes/hero_attack.hpp"
#include "game/heroes/hero_figure.hpp"
#include "game/heroes/hero_roster.hpp"
#include "game/heroes/skill_button.hpp"
#include "game/services/services.hpp"

namespace game {

HeroSkill::HeroSkill(Castle& castle) : castle_(castle) {}

HeroAttack* HeroSkill::hero_attack() const {
    return attack_.get();
}

SkillButton* HeroSkill::skill_button() const {
    return button_.get();
}

HeroFigure* HeroSkill::figure() const {
    return figure_.get();
}

// Reads 0 when there is no button, both before set-up and in a battle without a hero.
int HeroSkill::skill_charge() const {
    const SkillButton* button = button_.get();
    return button ? button->get_charge() : 0;
}

void HeroSkill::set_up(engine::Element& map, const Services* services, EnemyView enemies) {
    map_ = &map;
    // The id comes first because the castle's maximum, the picture and the attack are all looked
    // up by it. The lookups are dereferenced without a check, so the default hero must have a
    // record in the roster.
    hero_id_ = chosen_hero(services);
    // The castle is prepared before the layer is looked for, so a map without HeroLayer still
    // starts with a full castle.
    castle_.set_maximum(HeroRoster::find(hero_id_)->castle_max_hp);
    castle_.fill();
    castle_.update_hud();
    engine::Element* hero_layer = map.find("HeroLayer");
    if (!hero_layer) {
        spdlog::warn("BattleMap: HeroLayer 节点缺失，主角未生成。");
        // No hero, no skill: a button the layout placed is not shown.
        if (auto* unused = map.find_as<SkillButton>("SkillButton"))
            unused->set_visible(false);
        return;
    }
    place_hero(*hero_layer, std::move(enemies));
    set_up_button(map);
}

// An unknown id does not end the search: it falls through to the next source, and without services
// the default is used straight away.
std::string HeroSkill::chosen_hero(const Services* services) {
    if (!services)
        return std::string(HeroRoster::DEFAULT_HERO);
    if (HeroRoster::is_known(services->run_state.selected_character))
        return services->run_state.selected_character;
    const std::string handed_over =
        services->hand_over.get(HandOverStore::SELECTED_CHARACTER).as_text("");
    if (HeroRoster::is_known(handed_over))
        return handed_over;
    return std::string(HeroRoster::DEFAULT_HERO);
}

void HeroSkill::place_hero(engine::Element& hero_layer, EnemyView enemies) {
    const HeroDef& hero = *HeroRoster::find(hero_id_);
    figure_ = hero_layer.emplace_child<HeroFigure>(std::string(hero.picture));
    // The attack gets its record, its enemies and its listener before it joins the layer, so it
    // never runs there half set up.
    auto attack = std::make_unique<HeroAttack>();
    attack->configure(hero);
    attack->setup(std::move(enemies));
    attack->attack_fired.connect(sigc::mem_fun(*this, &HeroSkill::on_attack_fired));
    attack_ = hero_layer.add_child(std::move(attack));
}

void HeroSkill::set_up_button(engine::Element& map) {
    SkillButton* button = map.find_as<SkillButton>("SkillButton");
    if (!button) {
        button = map.emplace_child<SkillButton>();
        button->set_position(SKILL_BUTTON_POSITION);
    }
    // Connected for a button from the layout and for a new one alike.
    button->skill_clicked.connect(sigc::mem_fun(*this, &HeroSkill::release_skill));
    button_ = button;
}

// Charges come with attacks, not kills: only while enemies are within the hero's reach.
void HeroSkill::on_attack_fired(EnemyBase* target) {
    // The charge is added before the target is checked, so an attack whose target is null still
    // counts.
    if (SkillButton* button = button_.get())
        button->add_charge();
    HeroFigure* figure = figure_.get();
    if (!figure || !target)
        return;
    const engine::Vec2 toward = target->get_hit_rect().center() - figure->global_position();
    // A target exactly at the figure's position gives a zero vector, which has no direction, so
    // the figure lunges to the right instead.
    figure->lunge(toward.length_squared() > 0.0f ? toward.normalized() : engine::Vec2{1.0f, 0.0f});
}

void HeroSkill::release_skill() {
    SkillButton* button = button_.get();
    // Readiness is tested here because this method is public and can be called without a click.
    if (!button || !button->is_ready())
        return;
    if (hero_id_ == HeroRoster::BROCCOLI) {
        raise_shield();
    } else if (hero_id_ == HeroRoster::CABBAGE) {
        heal_castle();
    } else if (hero_id_ == HeroRoster::CARROT) {
        boost_attack();
    } else {
        spdlog::warn("BattleMap: 未知角色 '{}' 触发技能，无效果。", hero_id_);
        // Leaves before the button is emptied, so an unknown hero keeps its charge.
        return;
    }
    button->consume();
}

// The expiry takes the skill's points off whatever shield the castle has then: what castle
// damage already used is not taken twice, and shield from elsewhere counts alike.
void HeroSkill::raise_shield() {
    castle_.add_shield(BROCCOLI_SHIELD);
    castle_.update_hud();
    spdlog::info("[Skill] 西兰花护盾 +{}（{}s）", BROCCOLI_SHIELD, BROCCOLI_SHIELD_SECONDS);
    engine::Element* map = map_.get();
    if (!map)
        return;
    // The timer is the map's child and the map owns this concern: it cannot outlive it.
    engine::Timer::after(*map, BROCCOLI_SHIELD_SECONDS, [this] {
        castle_.add_shield(-BROCCOLI_SHIELD);
        castle_.update_hud();
        spdlog::info("[Skill] 西兰花护盾到期，扣除 {}。", BROCCOLI_SHIELD);
    });
}

void HeroSkill::heal_castle() {
    // Read beforehand so that the log can report what the castle really gained, whatever became of
    // the requested sum.
    const int before = castle_.hit_points();
    castle_.set_hit_points(before + CABBAGE_HEAL);
    spdlog::info("[Skill] 卷心菜回血 +{}（实际 {}）", CABBAGE_HEAL, castle_.hit_points() - before);
}

// Each release has its own timer, so releases add up; shots already flying keep their damage.
void HeroSkill::boost_attack() {
    HeroAttack* attack = attack_.get();
    if (!attack) {
        spdlog::warn("BattleMap: 胡萝卜技能触发但 hero_attack 未生成。");
        return;
    }
    attack->bonus_damage += CARROT_BONUS;
    spdlog::info("[Skill] 胡萝卜攻击 +{:.1f}（{}s）", CARROT_BONUS, CARROT_SECONDS);
    // The timer is attached to the attack whose pointer it captures, tying the callback to that
    // attack's life.
    engine::Timer::after(*attack, CARROT_SECONDS, [attack] {
        // From 0, two releases one second apart raise the bonus to 2 and then 4; it falls to 2
        // after four seconds and to 0 after five. The floor keeps it from going negative.
        attack->bonus_damage = std::max(attack->bonus_damage - CARROT_BONUS, 0.0);
        spdlog::info("[Skill] 胡萝卜攻击到期，扣除 {:.1f}。", CARROT_BONUS);
    });
}

}  // namespace game
