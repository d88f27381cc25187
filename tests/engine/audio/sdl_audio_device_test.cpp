#include "engine/platform/sdl/sdl_audio_device.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "sound_files.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::SdlAudioDevice;

void wait_a_little() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    SdlAudioDeviceTest() {
        files.wav("beep.wav", 0.05, 22050, 1);
        files.wav("tone.wav", 0.5, 44100, 2);
        files.write("notes.txt", {'n', 'o', 't', 'e', 's'});
    }

    engine::SoundId load(const char* name) { return device.load_sound(files.dir() / name, false); }

    SoundFiles files;
    SdlAudioDevice device;
};

TEST_F(SdlAudioDeviceTest, OpensTheDummyDriverAndLoadsWav) {
    ASSERT_TRUE(device.is_open());
    const auto tone = load("tone.wav");
    ASSERT_NE(tone, engine::NO_SOUND);
    EXPECT_NEAR(device.sound_length(tone), 0.5, 1e-3);
    // Converted to the device's rate and channels, the length stays.
    EXPECT_NEAR(device.sound_length(load("beep.wav")), 0.05, 1e-3);
}

TEST_F(SdlAudioDeviceTest, MissingAndUndecodableFilesAreNoSound) {
    vk_test::LogCapture log;
    EXPECT_EQ(load("nope.wav"), engine::NO_SOUND);
    EXPECT_EQ(load("notes.txt"), engine::NO_SOUND);
    EXPECT_TRUE(log.contains(spdlog::level::warn, "SdlAudioDevice: cannot decode"));
    EXPECT_EQ(device.play(engine::NO_SOUND, 1.0f, false), engine::NO_VOICE);
}

TEST_F(SdlAudioDeviceTest, LoopsAndShortSoundsSoundTogether) {
    const auto music = device.play(load("tone.wav"), 0.5f, true);
    const auto flame = device.play(load("tone.wav"), 1.0f, true);
    const auto beep = device.play(load("beep.wav"), 2.0f, false);
    ASSERT_NE(music, engine::NO_VOICE);
    ASSERT_NE(flame, engine::NO_VOICE);
    ASSERT_NE(beep, engine::NO_VOICE);
    EXPECT_TRUE(device.is_playing(music));
    EXPECT_TRUE(device.is_playing(flame));
    device.set_gain(music, 0.0f);
    EXPECT_TRUE(device.is_playing(music));

    // The beep ends on its own; the audio thread plays it in real time.
    for (int waited = 0; waited < 3000 && device.is_playing(beep); waited += 10) wait_a_little();
    EXPECT_FALSE(device.is_playing(beep));
    EXPECT_TRUE(device.is_playing(music));

    device.stop(music);
    EXPECT_FALSE(device.is_playing(music));
    EXPECT_TRUE(device.is_playing(flame));
    device.stop(music);  // twice is harmless
}

TEST_F(SdlAudioDeviceTest, BusyChannelsDropTheNewSound) {
    const auto tone = load("tone.wav");
    std::vector<engine::VoiceId> voices;
    for (int i = 0; i < SdlAudioDevice::CHANNELS; ++i) {
        voices.push_back(device.play(tone, 1.0f, true));
    }
    EXPECT_EQ(std::count(voices.begin(), voices.end(), engine::NO_VOICE), 0);
    EXPECT_EQ(device.play(tone, 1.0f, false), engine::NO_VOICE);
    device.stop(voices[3]);
    const auto again = device.play(tone, 1.0f, false);
    EXPECT_NE(again, engine::NO_VOICE);
    EXPECT_FALSE(device.is_playing(voices[3]));  // its channel serves the new voice now
    EXPECT_TRUE(device.is_playing(again));
}

TEST_F(SdlAudioDeviceTest, DrivesAMixer) {
    engine::Mixer mixer(&device);
    bool finished = false;
    const auto voice = mixer.play(load("beep.wav"), 0.0f, "SFX", false, [&] { finished = true; });
    mixer.set_bus_volume_db("SFX", -6.0f);
    for (int waited = 0; waited < 3000 && !finished; waited += 10) {
        wait_a_little();
        mixer.update(0.01);
    }
    EXPECT_TRUE(finished);
    EXPECT_FALSE(mixer.is_playing(voice));
}

}  // namespace
