#include <gtest/gtest.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/spdlog.h>

// Tests read log lines through LogCapture; the console stays quiet unless VK_TEST_LOG is set.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("VK_TEST_LOG")) {
        for (auto& sink : spdlog::default_logger()->sinks())
            sink->set_level(spdlog::level::off);
    }
    return RUN_ALL_TESTS();
}
