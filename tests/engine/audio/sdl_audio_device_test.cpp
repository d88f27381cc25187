/*
 * Runs the SDL audio device on SDL's dummy driver, so no sound hardware is needed while mixing
 * still goes on in real time on its own thread. Tests therefore poll with short sleeps and an
 * upper bound instead of stepping a clock. They cover loading, short sounds on channels, the
 * single music stream and a mixer on top. For the loop point, the mixed samples themselves are
 * captured and searched for silence.
 */
#include "engine/platform/sdl/sdl_audio_device.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "sound_files.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::SdlAudioDevice;

// The waiting loops add 10 for each call, so their limits read as milliseconds; a sleep may last
// longer, which makes them lower bounds on the real wait.
void wait_a_little() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    // Runs before the first fixture is built. The driver has to be chosen before the device member
    // opens the audio.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    SdlAudioDeviceTest() {
        // Mono at 22050 Hz, unlike the stereo tone at 44100 Hz, so the two loads start from
        // different formats.
        files.wav("beep.wav", 0.05, 22050, 1);
        files.wav("tone.wav", 0.5, 44100, 2);
        files.write("notes.txt", {'n', 'o', 't', 'e', 's'});
    }

    engine::SoundId load(const char* name) { return device.load_sound(files.dir() / name, false); }

    // Declared before the device, so the device is destroyed first, while the files' owner still
    // exists.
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
    // Comes from notes.txt, which exists but holds no sound.
    EXPECT_TRUE(log.contains(spdlog::level::warn, "SdlAudioDevice: cannot decode"));
    EXPECT_EQ(device.play(engine::NO_SOUND, 1.0f, false), engine::NO_VOICE);
}

TEST_F(SdlAudioDeviceTest, LoopsAndShortSoundsSoundTogether) {
    // The same file is played twice, and each play gets a voice of its own.
    const auto music = device.play(load("tone.wav"), 0.5f, true);
    const auto flame = device.play(load("tone.wav"), 1.0f, true);
    const auto beep = device.play(load("beep.wav"), 2.0f, false);
    ASSERT_NE(music, engine::NO_VOICE);
    ASSERT_NE(flame, engine::NO_VOICE);
    ASSERT_NE(beep, engine::NO_VOICE);
    EXPECT_TRUE(device.is_playing(music));
    EXPECT_TRUE(device.is_playing(flame));
    device.set_gain(music, 0.0f);
    // A voice at gain 0 is silent but still playing; it is not taken for a finished one.
    EXPECT_TRUE(device.is_playing(music));

    // The beep ends on its own; the audio thread plays it in real time.
    for (int waited = 0; waited < 3000 && device.is_playing(beep); waited += 10)
        wait_a_little();
    EXPECT_FALSE(device.is_playing(beep));
    EXPECT_TRUE(device.is_playing(music));

    device.stop(music);
    EXPECT_FALSE(device.is_playing(music));
    EXPECT_TRUE(device.is_playing(flame));
    device.stop(music);  // twice is harmless
}

// Music streams from its file in the one music slot, beside the short sounds' channels.
TEST_F(SdlAudioDeviceTest, StreamsSoundOneAtATimeBesideShortSounds) {
    const auto tone = device.load_sound(files.dir() / "tone.wav", true);
    const auto track =
        device.load_sound(std::filesystem::path(VK_DATA_DIR) / "assets/music/battle.mp3", true);
    ASSERT_NE(tone, engine::NO_SOUND);
    ASSERT_NE(track, engine::NO_SOUND);
    // The tolerance is ten times wider than for the short sounds above.
    EXPECT_NEAR(device.sound_length(tone), 0.5, 1e-2);
    EXPECT_GE(device.sound_length(track), 60.0);

    const auto loop = device.play(load("tone.wav"), 1.0f, true);
    const auto first = device.play(tone, 0.5f, false);
    ASSERT_NE(first, engine::NO_VOICE);
    EXPECT_TRUE(device.is_playing(first));
    // It ends by itself, the looping short sound sounding on.
    for (int waited = 0; waited < 3000 && device.is_playing(first); waited += 10)
        wait_a_little();
    EXPECT_FALSE(device.is_playing(first));
    EXPECT_TRUE(device.is_playing(loop));

    const auto music = device.play(track, 0.5f, true);
    device.set_gain(music, 0.0f);
    EXPECT_TRUE(device.is_playing(music));
    // A new stream takes the one music slot and ends the track, although that was looping.
    const auto cut_by = device.play(tone, 1.0f, true);
    EXPECT_FALSE(device.is_playing(music));
    EXPECT_TRUE(device.is_playing(cut_by));
    // The old voice's id must not reach the stream that replaced it in the slot.
    device.stop(music);  // already cut: changes nothing
    EXPECT_TRUE(device.is_playing(cut_by));
    device.stop(cut_by);
    EXPECT_FALSE(device.is_playing(cut_by));
    EXPECT_TRUE(device.is_playing(loop));
}

// What the device mixes, taken after mixing on the audio thread.
class MixedOutput {
public:
    // SDL_mixer keeps one such callback for the whole process and gets this object's address, so
    // the object can be neither copied nor moved and unhooks itself when destroyed.
    MixedOutput() { Mix_SetPostMix(&MixedOutput::take, this); }
    ~MixedOutput() { Mix_SetPostMix(nullptr, nullptr); }
    MixedOutput(const MixedOutput&) = delete;
    MixedOutput& operator=(const MixedOutput&) = delete;

    // The longest run of silent frames after the first sounding one.
    size_t longest_silence_after_start() const {
        // The audio thread appends to the samples while the test reads them, so both sides take
        // the lock.
        const std::lock_guard lock(mutex_);
        size_t longest = 0;
        size_t run = 0;
        bool started = false;
        // Samples alternate between left and right, so a frame is two of them, and both must be
        // zero to count as silent.
        for (size_t i = 0; i + 1 < samples_.size(); i += 2) {
            const bool silent = samples_[i] == 0 && samples_[i + 1] == 0;
            started = started || !silent;
            // Silence before the first sound is left out. For silent, loud, silent, silent, loud
            // the runs are 0, 0, 1, 2, 0 and the longest is 2.
            run = silent && started ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }
    // Two samples make a frame: 2 * FREQUENCY samples are one second. This includes the silence
    // mixed before the sound starts.
    double seconds() const {
        const std::lock_guard lock(mutex_);
        return static_cast<double>(samples_.size()) / 2.0 / SdlAudioDevice::FREQUENCY;
    }

private:
    // Called on the audio thread with the buffer just mixed; self is the object given to
    // Mix_SetPostMix. The size comes in bytes and is halved to count 16-bit samples, which the
    // device's output format must match.
    static void take(void* self, Uint8* stream, int bytes) {
        auto* output = static_cast<MixedOutput*>(self);
        const std::lock_guard lock(output->mutex_);
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        output->samples_.insert(output->samples_.end(), samples,
                                samples + static_cast<size_t>(bytes) / sizeof(int16_t));
    }

    mutable std::mutex mutex_;
    std::vector<int16_t> samples_;
};

// The music loops without a gap: the stream goes on from its start within the same buffer.
TEST_F(SdlAudioDeviceTest, ALoopingStreamHasNoGapAtItsLoopPoint) {
    const auto tone = device.load_sound(files.dir() / "tone.wav", true);
    // Hooked in before play() so that the stream's start is captured too.
    MixedOutput output;
    device.play(tone, 1.0f, true);
    // The tone lasts half a second, so 1.2 seconds of output hold its loop points near 0.5 and
    // 1.0.
    for (int waited = 0; waited < 5000 && output.seconds() < 1.2; waited += 10)
        wait_a_little();
    ASSERT_GE(output.seconds(), 1.2);
    // The tone never rests on zero for two frames running.
    EXPECT_LE(output.longest_silence_after_start(), 2u);
}

TEST_F(SdlAudioDeviceTest, BusyChannelsDropTheNewSound) {
    const auto tone = load("tone.wav");
    std::vector<engine::VoiceId> voices;
    // Looping voices do not end by themselves, so the channels stay busy until one is stopped.
    for (int i = 0; i < SdlAudioDevice::CHANNELS; ++i) {
        voices.push_back(device.play(tone, 1.0f, true));
    }
    EXPECT_EQ(std::count(voices.begin(), voices.end(), engine::NO_VOICE), 0);
    EXPECT_EQ(device.play(tone, 1.0f, false), engine::NO_VOICE);
    device.stop(voices[3]);
    // The one channel just freed is the only place for this voice. The stopped voice's old id must
    // not come to life again with it.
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
        // The finished callback comes out of update(), so the loop has to call it as well as wait
        // for the audio thread to play the beep to its end.
        mixer.update(0.01);
    }
    EXPECT_TRUE(finished);
    EXPECT_FALSE(mixer.is_playing(voice));
}

}  // namespace
