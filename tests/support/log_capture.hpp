#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vk_test {

// Collects what is logged while it lives, so tests can assert the exact texts.
class LogCapture {
public:
    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    std::vector<std::string> texts() const;
    // Whether some line at this level holds the text.
    bool contains(std::string_view text) const;
    bool contains(spdlog::level::level_enum level, std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
    spdlog::level::level_enum old_level_;
};

}  // namespace vk_test
