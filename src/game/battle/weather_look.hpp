#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/element.hpp"
#include "engine/core/handle.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/rgba.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/picture.hpp"

namespace game {

// How the weather shows over the map, drawn cheaply enough for the software renderer: fog as
// wide haze pictures drifting across, rain as falling streaks (upright rectangles), a storm
// as heavier rain under dark clouds with flashes of light in the clouds, sunshine as a warm glow
// from the upper left that breathes slowly. It moves in battle time, so it stands still while
// paused, and lets every pointer through.
class WeatherLook : public engine::Element {
public:
    static constexpr engine::Vec2 MAP_SIZE{2560.0f, 1440.0f};
    static constexpr const char* HAZE_PICTURE = "assets/battle/fog_haze.png";
    static constexpr const char* SUN_PICTURE = "assets/battle/sun_glow.png";
    static constexpr const char* FLASH_PICTURE = "assets/battle/storm_flash.png";
    static constexpr const char* CLOUDS_PICTURE = "assets/battle/storm_clouds.png";
    static constexpr int RAIN_DROPS = 110;
    static constexpr int STORM_DROPS = 150;
    static constexpr engine::Vec2 DROP_SIZE{5.0f, 62.0f};
    static constexpr engine::Rgba RAIN_COLOR{0.33f, 0.45f, 0.72f, 0.62f};
    static constexpr float RAIN_SPEED = 1500.0f;
    static constexpr float STORM_SPEED = 2100.0f;
    static constexpr double FLASH_INTERVAL = 7.0;
    static constexpr double FLASH_SECONDS = 0.5;
    static constexpr double SUN_BREATH_SECONDS = 6.0;

    // `weather_id` is one of the weather ids; any other shows nothing.
    explicit WeatherLook(std::string_view weather_id);

    // A flash of the storm clouds now, as with each strike.
    void flash();
    int drop_count() const { return static_cast<int>(drops_.size()); }

    void update(double dt) override;
    void draw(engine::Canvas& canvas) const override;

private:
    struct Drop {
        float x;
        float phase;   // 0..1 of the fall
        float length;  // a share of DROP_SIZE.y
    };
    struct Haze {
        engine::Handle<engine::Picture> picture;
        float y;
        float speed;
    };

    void set_up_rain(int count, float speed);
    void set_up_fog();
    void set_up_sun();
    void set_up_clouds_and_flash();
    void drift_haze(double dt);
    void run_flash(double dt);

    std::vector<Drop> drops_;
    float fall_speed_ = 0.0f;
    double clock_ = 0.0;
    std::vector<Haze> haze_;
    engine::Handle<engine::Picture> sun_;
    engine::Handle<engine::Picture> flash_;
    double since_flash_ = 0.0;
    double flash_left_ = 0.0;
    bool storm_ = false;
};

}  // namespace game
