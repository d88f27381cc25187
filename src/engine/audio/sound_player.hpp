#pragma once

#include <sigc++/signal.h>

#include <string>

#include "engine/audio/audio_player.hpp"
#include "engine/core/element.hpp"

namespace engine {

// A sound as an element of the scene tree: it plays through the stage's mixer and loads
// through the stage's sounds, and stops when it leaves the tree with its owner. Out of
// the tree its settings are kept and play() does nothing; autoplay starts it on entering.
// The pause does not reach it: a sounding voice goes on, and `finished` still comes.
// The bus is Master unless set; music players set Music.
class SoundPlayer : public Element {
public:
    explicit SoundPlayer(std::string name = {});

    void set_stream(std::string data_path) { player_.set_stream(std::move(data_path)); }
    const std::string& stream_path() const { return player_.stream_path(); }
    bool has_sound() const { return player_.has_sound(); }
    double length() const { return player_.length(); }
    void set_volume_db(float db) { player_.set_volume_db(db); }
    float volume_db() const { return player_.volume_db(); }
    void set_bus(std::string bus) { player_.set_bus(std::move(bus)); }
    const std::string& bus() const { return player_.bus(); }
    void set_looping(bool looping) { player_.set_looping(looping); }
    bool looping() const { return player_.looping(); }
    void set_autoplay(bool autoplay) { autoplay_ = autoplay; }
    bool autoplay() const { return autoplay_; }

    void play() { player_.play(); }
    void stop() { player_.stop(); }
    bool is_playing() const { return player_.is_playing(); }

    // A non-looping sound ended by itself.
    sigc::signal<void()> finished;

    void entered() override;
    void exiting() override;

private:
    AudioPlayer player_;
    bool autoplay_ = false;
};

}  // namespace engine
