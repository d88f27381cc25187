/*
 * Plays a one-second tone through the mixer on a recording device and compares the gains the
 * device received with values worked out by hand. Bus levels, voice levels and muting are changed
 * before and during play, and finished callbacks are driven by stepping update() with a fixed
 * frame time. A last test runs the mixer with no device at all.
 */
#include "engine/audio/mixer.hpp"

#include <gtest/gtest.h>

#include "engine/platform/null/recording_audio_device.hpp"
#include "sound_files.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::Mixer;
using engine::RecordingAudioDevice;

// The mixer holds a pointer to the device, so the device is declared first: it is built before the
// mixer and destroyed after it.
class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        files.wav("tone.wav", 1.0);
        tone = device.load_sound(files.dir() / "tone.wav", false);
    }

    SoundFiles files;
    RecordingAudioDevice device;
    Mixer mixer{&device};
    engine::SoundId tone = engine::NO_SOUND;
};

// Decibel levels add up along the path from voice to bus to Master, and the gain is 10^(sum / 20).
// For -10, -10 and -20 the sum is -40, which gives 0.01. A sum of -79 still sounds at 1.122e-4,
// while -80 is silent. A single level at -80 or below silences the voice too, even where louder
// levels would lift the sum above that.
TEST_F(MixerTest, GainAddsVoiceBusAndMasterLevels) {
    struct Case {
        const char* bus;
        float voice_db, music_db, sfx_db, master_db;
        float gain;
    };
    const Case cases[] = {
        {"SFX", 0, 0, 0, 0, 1.0f},
        {"SFX", -6.0206f, 0, 0, 0, 0.5f},
        {"Music", 0, -20, 0, 0, 0.1f},
        {"Music", 0, -20, -40, 0, 0.1f},  // a sibling bus does not count
        {"SFX", -10, 0, -10, -20, 0.01f},
        {"SFX", 6, 0, 0, -6, 1.0f},
        {"Master", -6.0206f, -40, -40, 0, 0.5f},
        {"SFX", -39, 0, -40, 0, 1.122e-4f},  // just above the floor
        {"SFX", -40, 0, -40, 0, 0.0f},       // the sum at the floor
        {"SFX", -80, 0, 20, 20, 0.0f},       // a voice at the floor, loud buses
        {"Music", 20, -80, 0, 0, 0.0f},      // a bus at the floor under a loud voice
        {"SFX", 0, 0, 0, -100, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bus << " voice " << c.voice_db << " music " << c.music_db << " sfx "
                     << c.sfx_db << " master " << c.master_db);
        mixer.set_bus_volume_db("Music", c.music_db);
        mixer.set_bus_volume_db("SFX", c.sfx_db);
        mixer.set_bus_volume_db("Master", c.master_db);
        const auto voice = mixer.play(tone, c.voice_db, c.bus, true);
        // The play record must be the newest one, so the levels are set before play() and the
        // voice is stopped at the end of each case. The small fixed part of the tolerance serves
        // the cases whose expected gain is zero.
        EXPECT_NEAR(device.records.back().gain, c.gain, c.gain * 1e-3f + 1e-7f);
        EXPECT_NEAR(mixer.voice_gain(voice), c.gain, c.gain * 1e-3f + 1e-7f);
        mixer.stop(voice);
    }
}

TEST_F(MixerTest, BusChangesReachSoundingVoicesAtOnce) {
    // Ambience hangs under Music, so Music's level and mute must reach its voices as well.
    ASSERT_TRUE(mixer.add_bus("Ambience", "Music"));
    const auto music = mixer.play(tone, 0, "Music", true);
    const auto click = mixer.play(tone, -6.0206f, "SFX", true);
    const auto wind = mixer.play(tone, 0, "Ambience", true);

    mixer.set_bus_volume_db("Music", -20);
    EXPECT_NEAR(device.gain_of(music), 0.1f, 1e-5f);
    EXPECT_NEAR(device.gain_of(wind), 0.1f, 1e-5f);
    EXPECT_NEAR(device.gain_of(click), 0.5f, 1e-4f);

    mixer.set_bus_volume_db("Master", -20);
    // Music and Master at -20 each make -40 dB, or 0.01; the click has its own -6.02 plus Master's
    // -20, or 0.05.
    EXPECT_NEAR(device.gain_of(music), 0.01f, 1e-6f);
    EXPECT_NEAR(device.gain_of(click), 0.05f, 1e-5f);

    mixer.set_bus_muted("Music", true);
    EXPECT_EQ(device.gain_of(music), 0.0f);
    EXPECT_EQ(device.gain_of(wind), 0.0f);
    EXPECT_GT(device.gain_of(click), 0.0f);
    // Muting leaves the stored level alone, so unmuting brings back the old gain without setting
    // the volume again.
    mixer.set_bus_muted("Music", false);
    EXPECT_NEAR(device.gain_of(music), 0.01f, 1e-6f);
    EXPECT_EQ(mixer.bus_volume_db("Music"), -20.0f);

    mixer.set_voice_bus(click, "Music");
    // On Music the click adds -6.02, -20 and -20 to about -46 dB, which is 0.005. Raising its own
    // level to 0 leaves -40 dB, or 0.01.
    EXPECT_NEAR(device.gain_of(click), 0.005f, 1e-6f);
    mixer.set_voice_volume_db(click, 0);
    EXPECT_NEAR(device.gain_of(click), 0.01f, 1e-6f);
}

TEST_F(MixerTest, UnknownBusesWarnAndFallBack) {
    vk_test::LogCapture log;
    mixer.set_bus_volume_db("Master", -20);
    const auto voice = mixer.play(tone, 0, "Radio", true);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "Mixer: no bus Radio, playing on Master"));
    // A gain of 0.1 shows that the voice really runs through Master, which is at -20 dB.
    EXPECT_NEAR(device.gain_of(voice), 0.1f, 1e-5f);

    mixer.set_bus_volume_db("Radio", -6);
    EXPECT_TRUE(
        log.contains(spdlog::level::warn, "Mixer: cannot set the volume of unknown bus Radio"));
    EXPECT_FALSE(mixer.has_bus("Radio"));
    EXPECT_EQ(mixer.bus_volume_db("Radio"), 0.0f);

    // A name already in use and an unknown parent are both refused, and the second leaves no bus
    // behind.
    EXPECT_FALSE(mixer.add_bus("Music"));
    EXPECT_FALSE(mixer.add_bus("Radio", "Nowhere"));
    EXPECT_FALSE(mixer.has_bus("Radio"));
}

TEST_F(MixerTest, FinishedCallbacksMayStartVoices) {
    // A chain: each sound starts the next from its finished callback, inside update().
    int finished = 0;
    // The callback captures itself by reference to pass itself on, so it has to be a named
    // std::function that lives through the updates below.
    std::function<void()> next = [&] {
        if (++finished < 3)
            mixer.play(tone, 0, "SFX", false, next);
    };
    const auto looping = mixer.play(tone, 0, "SFX", true, [&] { ADD_FAILURE(); });
    mixer.play(tone, 0, "SFX", false, next);
    // Four simulated seconds leave room for three one-second tones in a row. The device counts
    // four plays: those three and the looping one.
    for (int frame = 0; frame < 60 * 4; ++frame)
        mixer.update(1.0 / 60.0);
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(device.play_count("tone.wav"), 4u);
    EXPECT_TRUE(mixer.is_playing(looping));
    EXPECT_EQ(mixer.voice_count(), 1u);
}

TEST_F(MixerTest, StoppedVoicesDoNotReportFinished) {
    const auto voice = mixer.play(tone, 0, "SFX", false, [] { ADD_FAILURE(); });
    mixer.stop(voice);
    // Two simulated seconds, twice the tone's length, so a callback still pending would have
    // fired.
    for (int frame = 0; frame < 120; ++frame)
        mixer.update(1.0 / 60.0);
    EXPECT_FALSE(mixer.is_playing(voice));
    EXPECT_EQ(device.records.back().kind, RecordingAudioDevice::Record::Kind::stop);
}

TEST(MixerWithoutDevice, KeepsBusStateAndPlaysNothing) {
    Mixer mixer(nullptr);
    mixer.set_bus_volume_db("Music", -12);
    mixer.set_bus_muted("SFX", true);
    EXPECT_EQ(mixer.bus_volume_db("Music"), -12.0f);
    EXPECT_TRUE(mixer.is_bus_muted("SFX"));
    // The sound id is arbitrary here: without a device no voice starts. Stopping the resulting
    // NO_VOICE and updating must simply be accepted.
    const auto voice = mixer.play(1, 0, "SFX", false);
    EXPECT_EQ(voice, engine::NO_VOICE);
    EXPECT_FALSE(mixer.is_playing(voice));
    mixer.stop(voice);
    mixer.update(1.0 / 60.0);
}

}  // namespace
