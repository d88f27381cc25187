#pragma once

#include "engine/core/element.hpp"

namespace game {

// What the coin and diamond drops share: placed on the coin layer at the drop point, a drop
// hops up, falls back with a squash, rests, fades out and removes itself, all in battle
// time. It carries no game state; the wallet was credited when it was made.
class DropPicture : public engine::Element {
public:
    static constexpr double RISE_TIME = 0.22;
    static constexpr double FALL_TIME = 0.32;
    static constexpr double SQUASH_DELAY = 0.44;
    static constexpr double SQUASH_TIME = 0.08;
    static constexpr double UNSQUASH_TIME = 0.16;
    static constexpr float SQUASH_WIDTH = 1.25f;
    static constexpr float SQUASH_HEIGHT = 0.75f;

    // --- settings (the layout may set them) ---
    float bounce_height() const { return bounce_height_; }
    void set_bounce_height(float pixels) { bounce_height_ = pixels; }
    double rest_time() const { return rest_time_; }
    void set_rest_time(double seconds) { rest_time_ = seconds; }
    double fade_time() const { return fade_time_; }
    void set_fade_time(double seconds) { fade_time_ = seconds; }
    float radius() const { return radius_; }
    void set_radius(float pixels);

    // The vertical position it was placed at, recorded when it joins the map.
    float base_height() const { return base_height_; }
    // Seconds from joining the map to leaving it.
    double lifetime() const;

    void entered() override;

protected:
    explicit DropPicture(float radius);
    // The picture's corner points follow the radius.
    virtual void build_picture() = 0;

private:
    void start_hop();
    void start_squash();

    float bounce_height_ = 46.0f;
    double rest_time_ = 0.3;
    double fade_time_ = 0.35;
    float radius_;
    float base_height_ = 0.0f;
};

}  // namespace game
