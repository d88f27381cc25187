/*
 * Draws and animates the weather over the map. The constructor builds only the parts its weather
 * id needs, and the empty lists and handles of the others make update and draw skip them. update
 * advances clock_, which drives the sun's breathing and the rain, while haze moves by dt. Rain has
 * no per-drop state to update: draw works each drop's place out from the clock and its fixed
 * phase. Flashes come from the look's own interval or from outside calls to flash.
 */
#include "game/battle/weather_look.hpp"

#include <cmath>
#include <numbers>

#include "engine/render/canvas.hpp"

namespace game {
namespace {

// Spread without a random source: the same sky every battle, no drop on top of another.
float spread(int index, float step) {
    // Keeps the fraction, so the result lies in [0, 1) for an index from 0 up: index 3 with step
    // 0.618034 is 1.854102, giving 0.854102.
    const float value = static_cast<float>(index) * step;
    return value - std::floor(value);
}

struct HazeBand {
    float y;
    float speed;
    float start_x;
};
// Three bands at different heights and paces, two of them drifting the other way.
constexpr std::array<HazeBand, 3> HAZE_BANDS{{
    {230.0f, 34.0f, -200.0f},
    {640.0f, -24.0f, 900.0f},
    {1010.0f, 46.0f, 1700.0f},
}};
constexpr engine::Vec2 HAZE_SIZE{1400.0f, 420.0f};
constexpr engine::Vec2 SUN_SIZE{1500.0f, 1000.0f};
constexpr engine::Vec2 FLASH_SIZE{1600.0f, 700.0f};
constexpr engine::Vec2 CLOUDS_SIZE{2560.0f, 380.0f};
constexpr float SUN_LOW_OPACITY = 0.8f;

engine::Picture* add_picture(engine::Element& parent, const char* name, const char* path,
                             engine::Vec2 at, engine::Vec2 size) {
    auto* picture = parent.emplace_child<engine::Picture>(name, path);
    picture->set_position(at);
    picture->set_size(size);
    picture->set_pointer_rule(engine::PointerRule::ignore);
    return picture;
}

}  // namespace

WeatherLook::WeatherLook(std::string_view weather_id) : engine::Element("WeatherLook") {
    if (weather_id == "fog") {
        set_up_fog();
    } else if (weather_id == "rain") {
        set_up_rain(RAIN_DROPS, RAIN_SPEED);
    } else if (weather_id == "storm") {
        storm_ = true;
        set_up_rain(STORM_DROPS, STORM_SPEED);
        set_up_clouds_and_flash();
    } else if (weather_id == "sunny") {
        set_up_sun();
    }
}

void WeatherLook::set_up_rain(int count, float speed) {
    fall_speed_ = speed;
    drops_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // 0.618034 and 0.381966 add up to 1, so without the extra 0.0137 each phase would mirror
        // its x share and the drops would line up on one diagonal. The length share runs from 0.6
        // up to 1.
        drops_.push_back({spread(i, 0.618034f) * MAP_SIZE.x, spread(i, 0.381966f + 0.0137f),
                          0.6f + 0.4f * spread(i, 0.754878f)});
    }
}

void WeatherLook::set_up_fog() {
    for (const HazeBand& band : HAZE_BANDS) {
        engine::Picture* picture =
            add_picture(*this, "Haze", HAZE_PICTURE, {band.start_x, band.y}, HAZE_SIZE);
        haze_.push_back({picture, band.y, band.speed});
    }
}

void WeatherLook::set_up_sun() {
    sun_ = add_picture(*this, "SunGlow", SUN_PICTURE, {}, SUN_SIZE);
}

void WeatherLook::set_up_clouds_and_flash() {
    add_picture(*this, "StormClouds", CLOUDS_PICTURE, {}, CLOUDS_SIZE);
    flash_ = add_picture(*this, "StormFlash", FLASH_PICTURE, {}, FLASH_SIZE);
    flash_->set_visible(false);
}

void WeatherLook::flash() {
    // Only a storm has the flash picture, so callers need not check the weather.
    if (!flash_)
        return;
    // Somewhere else in the clouds each time.
    const float x =
        spread(static_cast<int>(clock_ * 10.0), 0.618034f) * (MAP_SIZE.x - FLASH_SIZE.x);
    flash_->set_position({x, 0.0f});
    flash_left_ = FLASH_SECONDS;
    // A flash from a strike also restarts the interval, so the look's own next flash comes a full
    // FLASH_INTERVAL later.
    since_flash_ = 0.0;
}

void WeatherLook::update(double dt) {
    clock_ += dt;
    drift_haze(dt);
    run_flash(dt);
    if (sun_) {
        const double breath =
            0.5 + 0.5 * std::sin(clock_ * 2.0 * std::numbers::pi / SUN_BREATH_SECONDS);
        // breath swings between 0 and 1, so opacity stays between 0.8 and 1: it starts at 0.9,
        // peaks at 1.5 s and is lowest at 4.5 s.
        sun_->set_opacity(SUN_LOW_OPACITY + (1.0f - SUN_LOW_OPACITY) * static_cast<float>(breath));
    }
}

void WeatherLook::drift_haze(double dt) {
    // The map's width plus the picture's, 3960, so a band jumps only while wholly out of sight:
    // past the right edge at 2570 it goes on from -1390.
    const float span = MAP_SIZE.x + HAZE_SIZE.x;
    for (Haze& band : haze_) {
        engine::Picture* picture = band.picture.get();
        if (!picture)
            continue;
        float x = picture->position().x + band.speed * static_cast<float>(dt);
        if (x > MAP_SIZE.x)
            x -= span;
        else if (x < -HAZE_SIZE.x)
            x += span;
        picture->set_position({x, band.y});
    }
}

// A double flicker: bright, dim, bright again, out.
void WeatherLook::run_flash(double dt) {
    if (!storm_ || !flash_)
        return;
    since_flash_ += dt;
    if (since_flash_ >= FLASH_INTERVAL)
        flash();
    flash_left_ = std::max(0.0, flash_left_ - dt);
    const double shown = FLASH_SECONDS - flash_left_;
    // Lit for the first 0.12 s, hidden until 0.2 s, then lit until the time is used up.
    const bool lit = flash_left_ > 0.0 && (shown < 0.12 || shown > 0.2);
    flash_->set_visible(lit);
    if (lit)
        flash_->set_opacity(static_cast<float>(flash_left_ / FLASH_SECONDS) * 0.6f + 0.4f);
}

void WeatherLook::draw(engine::Canvas& canvas) const {
    if (drops_.empty())
        return;
    // The fall is a drop's full length longer than the map, so drops enter from above the top edge
    // and leave below the bottom before they wrap.
    const float fall = MAP_SIZE.y + DROP_SIZE.y;
    const auto travelled = static_cast<float>(std::fmod(clock_ * fall_speed_ / fall, 1.0));
    for (const Drop& drop : drops_) {
        // Both parts are below 1 at most by a wrap, so one subtraction is enough: phase 0.7 with
        // 0.5 travelled gives 1.2, then 0.2.
        float progress = drop.phase + travelled;
        if (progress >= 1.0f)
            progress -= 1.0f;
        const float length = DROP_SIZE.y * drop.length;
        canvas.fill_rect({drop.x, progress * fall - length, DROP_SIZE.x, length}, RAIN_COLOR);
    }
}

}  // namespace game
