/*
 * Tests the device that stands in for real audio output: it keeps a list of calls and moves its
 * clock when told to. The first half builds WAV and MP3 bytes in memory and checks the length read
 * from them, since that length decides when a voice ends. The second half loads files, plays them,
 * advances the clock and checks which voices still sound and what was recorded.
 */
#include "engine/platform/null/recording_audio_device.hpp"

#include <gtest/gtest.h>

#include "engine/platform/null/sound_file_length.hpp"
#include "sound_files.hpp"

namespace {

using engine::RecordingAudioDevice;
using engine::SoundFileLength;
using Bytes = std::vector<uint8_t>;
using Kind = RecordingAudioDevice::Record::Kind;

// MPEG frames with silent bodies: four header bytes, then zeros to the frame's length.
Bytes mpeg_frames(int count, Bytes header, size_t length) {
    Bytes bytes;
    for (int i = 0; i < count; ++i) {
        bytes.insert(bytes.end(), header.begin(), header.end());
        bytes.resize(bytes.size() + length - header.size());
    }
    return bytes;
}

// A frame's bytes are its samples / 8 * bit rate / sample rate, rounded down: 144 * 128000 / 44100
// gives 417, and a padded frame has one more. With 576 samples it is 72 * 64000 / 22050, which
// gives 208.
const Bytes MPEG1_128K_44K = {0xFF, 0xFB, 0x90, 0x00};         // 417 bytes a frame
const Bytes MPEG1_128K_44K_PADDED = {0xFF, 0xFB, 0x92, 0x00};  // 418
const Bytes MPEG2_64K_22K = {0xFF, 0xF3, 0x80, 0xC0};          // mono, 576 samples, 208 bytes

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The size field holds seven bits a byte and leaves out the ten header bytes. A body of 300 is
// stored as 2 and 44, since 2 * 128 + 44 = 300. Just the two low bytes are filled, so the body
// must stay below 16384.
Bytes id3_tag(size_t body) {
    Bytes tag = {'I',
                 'D',
                 '3',
                 4,
                 0,
                 0,
                 0,
                 0,
                 static_cast<uint8_t>(body >> 7),
                 static_cast<uint8_t>(body & 0x7F)};
    tag.resize(10 + body, 0);
    return tag;
}

// A first frame holding the encoder's "Info" tag, which no decoder plays, with the
// encoder's delay and padding when given.
Bytes info_frame(uint32_t delay = 0, uint32_t padding = 0) {
    Bytes frame = mpeg_frames(1, MPEG1_128K_44K, 417);
    Bytes tag = {'I', 'n', 'f', 'o', 0, 0, 0, 0};  // no optional fields
    if (delay + padding > 0) {
        Bytes lame = {'L', 'A', 'M', 'E', '3', '.', '1', '0', '0'};
        // Zeros fill the gap up to offset 21, where the delay and padding are stored.
        lame.resize(21);
        // Two 12-bit numbers share three bytes. A delay of 576 (0x240) and a padding of 1000
        // (0x3E8) become 0x24, 0x03 and 0xE8. Both values must be below 4096.
        lame.push_back(static_cast<uint8_t>(delay >> 4));
        lame.push_back(static_cast<uint8_t>((delay & 0xF) << 4 | padding >> 8));
        lame.push_back(static_cast<uint8_t>(padding));
        tag.insert(tag.end(), lame.begin(), lame.end());
    }
    // The tag starts after the four header bytes and the 32 bytes of side information in an MPEG-1
    // stereo frame. It overwrites zeros, so the frame stays 417 bytes long.
    std::copy(tag.begin(), tag.end(), frame.begin() + 4 + 32);
    return frame;
}

Bytes wav_with_list_chunk() {
    Bytes bytes = SoundFiles::wav_bytes(0.5, 8000, 1);
    // An odd-sized chunk before the data, padded to an even length.
    Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk starts in a plain 44-byte header. The reader therefore has
    // to step over this chunk, including the pad byte that its size of 3 leaves out.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    return bytes;
}

Bytes cut_wav() {
    Bytes bytes = SoundFiles::wav_bytes(1.0, 8000, 1);
    bytes.resize(44 + 8000);  // half of the declared data
    return bytes;
}

// The length comes from what is really there: a cut WAV counts the bytes present, and an MP3 frame
// with nothing after its header adds nothing. The info frame is not counted, and its delay and
// padding come off the total: 20 * 1152 - 1576 = 21464 samples. The 0xFF bytes in the trailing tag
// must not be taken for frame starts. Bytes that hold no sound give 0.
TEST(SoundFileLength, ReadsHeadersOfWavAndMp3) {
    struct Case {
        const char* what;
        Bytes bytes;
        double seconds;
    };
    const Case cases[] = {
        {"wav mono 8 kHz", SoundFiles::wav_bytes(1.0, 8000, 1), 1.0},
        {"wav stereo 44.1 kHz", SoundFiles::wav_bytes(0.5, 44100, 2), 0.5},
        {"wav with a padded chunk", wav_with_list_chunk(), 0.5},
        {"wav cut short", cut_wav(), 0.5},
        {"mp3", mpeg_frames(100, MPEG1_128K_44K, 417), 100 * 1152 / 44100.0},
        {"mp3 padded frames", mpeg_frames(50, MPEG1_128K_44K_PADDED, 418), 50 * 1152 / 44100.0},
        {"mp3 mpeg 2", mpeg_frames(40, MPEG2_64K_22K, 208), 40 * 576 / 22050.0},
        {"mp3 id3 and info frame",
         concat({id3_tag(300), info_frame(), mpeg_frames(20, MPEG1_128K_44K, 417)}),
         20 * 1152 / 44100.0},
        {"mp3 with encoder delay and padding",
         concat({info_frame(576, 1000), mpeg_frames(20, MPEG1_128K_44K, 417)}),
         (20 * 1152 - 1576) / 44100.0},
        {"mp3 trailing id3v1",
         concat({mpeg_frames(10, MPEG1_128K_44K, 417), Bytes{'T', 'A', 'G'}, Bytes(125, 0xFF)}),
         10 * 1152 / 44100.0},
        {"mp3 cut in a frame",
         concat({mpeg_frames(10, MPEG1_128K_44K, 417), {0xFF, 0xFB, 0x90, 0}}),
         10 * 1152 / 44100.0},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, 0.0},
        {"empty", Bytes{}, 0.0},
        {"riff without data", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(SoundFileLength::of_bytes(c.bytes), c.seconds, 1e-9) << c.what;
    }
}

class RecordingAudioDeviceTest : public ::testing::Test {
protected:
    // Writes the file anew and loads it as a short sound, not as a stream.
    engine::SoundId load(const char* name, double seconds) {
        files.wav(name, seconds);
        return device.load_sound(files.dir() / name, false);
    }

    SoundFiles files;
    RecordingAudioDevice device;
};

TEST_F(RecordingAudioDeviceTest, MissingFilesAreNoSound) {
    EXPECT_EQ(device.load_sound(files.dir() / "nope.wav", false), engine::NO_SOUND);
    // A folder exists but is not a sound file, so existence alone must not be enough.
    EXPECT_EQ(device.load_sound(files.dir(), false), engine::NO_SOUND);
    EXPECT_EQ(device.play(engine::NO_SOUND, 1.0f, false), engine::NO_VOICE);
    EXPECT_TRUE(device.records.empty());
}

// The clock stands at 0.49 while the half-second voice still sounds and at 0.51 once it has ended.
// A looping voice outlasts its length and has to be stopped.
TEST_F(RecordingAudioDeviceTest, VoicesSoundForTheirLengthOrUntilStopped) {
    const auto short_sound = load("short.wav", 0.5);
    const auto loop = device.play(short_sound, 1.0f, true);
    const auto once = device.play(short_sound, 0.5f, false);
    device.advance(0.49);
    EXPECT_TRUE(device.is_playing(once));
    device.advance(0.02);
    EXPECT_FALSE(device.is_playing(once));
    device.advance(10.0);
    EXPECT_TRUE(device.is_playing(loop));
    device.set_gain(loop, 0.25f);
    device.stop(loop);
    EXPECT_FALSE(device.is_playing(loop));
    EXPECT_EQ(device.sounding_count(), 0u);

    // Two plays, one gain change and one stop: the voice that ran out by itself leaves no record.
    ASSERT_EQ(device.records.size(), 4u);
    EXPECT_EQ(device.records[0].kind, Kind::play);
    EXPECT_TRUE(device.records[0].loop);
    EXPECT_EQ(device.records[1].gain, 0.5f);
    EXPECT_EQ(device.records[2].kind, Kind::gain);
    EXPECT_EQ(device.records[2].gain, 0.25f);
    EXPECT_EQ(device.records[3].kind, Kind::stop);
    // The stop carries the clock's time: 0.49 + 0.02 + 10.
    EXPECT_NEAR(device.records[3].time, 10.51, 1e-9);
    EXPECT_EQ(device.play_count("short.wav"), 2u);
}

// Starting a second stream ends the first, even a looping one. The flame is loaded as a short
// sound and so keeps sounding.
TEST_F(RecordingAudioDeviceTest, OneStreamSoundsAtATime) {
    files.wav("menu.wav", 1.0);
    files.wav("battle.wav", 1.0);
    const auto menu = device.play(device.load_sound(files.dir() / "menu.wav", true), 1.0f, true);
    const auto flame = device.play(load("flame.wav", 0.5), 1.0f, true);
    const auto battle =
        device.play(device.load_sound(files.dir() / "battle.wav", true), 1.0f, true);
    EXPECT_FALSE(device.is_playing(menu));
    EXPECT_TRUE(device.is_playing(flame));
    EXPECT_TRUE(device.is_playing(battle));
    EXPECT_EQ(device.play_count("menu.wav"), 1u);
}

// The file exists, so it gets a sound id, but its length cannot be read and counts as 0. Playing
// it still gives a voice and a record, though the voice is over at once.
TEST_F(RecordingAudioDeviceTest, SoundsOfUnknownLengthEndAtOnce) {
    files.write("odd.ogg", {'O', 'g', 'g', 'S', 0, 0});
    const auto odd = device.load_sound(files.dir() / "odd.ogg", false);
    ASSERT_NE(odd, engine::NO_SOUND);
    EXPECT_EQ(device.sound_length(odd), 0.0);
    const auto voice = device.play(odd, 1.0f, false);
    EXPECT_NE(voice, engine::NO_VOICE);
    EXPECT_FALSE(device.is_playing(voice));
    EXPECT_EQ(device.play_count("odd.ogg"), 1u);
}

}  // namespace
