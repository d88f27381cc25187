#include "engine/app/frame_beat.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr uint64_t PERIOD = 1000;

struct BeatCase {
    const char* name;
    std::vector<uint64_t> frame_ends;  // when each frame's work ended
    std::vector<uint64_t> sleeps;      // what the beat asks for after each
};

class FrameBeatCases : public ::testing::TestWithParam<BeatCase> {};

// Frames start on the beat however long their work took; a late frame starts a new beat.
TEST_P(FrameBeatCases, SleepsToTheNextBeat) {
    const BeatCase& c = GetParam();
    FrameBeat beat(PERIOD);
    std::vector<uint64_t> sleeps;
    for (uint64_t end : c.frame_ends)
        sleeps.push_back(beat.sleep_before_next(end));
    EXPECT_EQ(sleeps, c.sleeps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameBeatCases,
    ::testing::Values(
        // Frames start at 5000, 6000, 7000: work of 300, 600 and 100 leaves the rest to sleep.
        BeatCase{"steady", {5000, 5300, 6600, 7100}, {0, 700, 400, 900}},
        // The frame started at 6000 ends after its beat (7000): no sleep, and the beat
        // restarts where it ended.
        BeatCase{"late_frame", {5000, 5200, 7600, 7900}, {0, 800, 0, 700}},
        // Ending exactly on the beat counts as late: nothing to wait for.
        BeatCase{"on_the_beat", {5000, 6000, 6200}, {0, 0, 800}}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

TEST(FrameBeatTest, RestartAfterWaitingForInputStartsAtOnce) {
    FrameBeat beat(PERIOD);
    beat.sleep_before_next(5000);
    EXPECT_EQ(beat.sleep_before_next(5100), 900u);
    beat.restart();
    // Waiting for input took a while; the frame after it starts at once and counts from
    // there: its beat is 7300, which the next frame misses.
    EXPECT_EQ(beat.sleep_before_next(6300), 0u);
    EXPECT_EQ(beat.sleep_before_next(7400), 0u);
    EXPECT_EQ(beat.sleep_before_next(7500), 900u);
}

}  // namespace
}  // namespace engine
