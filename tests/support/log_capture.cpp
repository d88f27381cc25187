/*
 * Hooks a sink into spdlog's default logger for as long as a LogCapture lives and answers
 * questions about the lines it kept. The queries all read the sink's one vector, which holds the
 * lines in the order they arrived.
 */
#include "support/log_capture.hpp"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

namespace vk_test {

class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<Line> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is copied because msg only refers to text owned by the logging call. It is
        // the bare message, without the time or level a pattern would add.
        lines.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    auto logger = spdlog::default_logger();
    old_level_ = logger->level();
    logger->sinks().push_back(sink_);
    // At trace the logger drops nothing by level; the level saved above is what the destructor
    // puts back.
    logger->set_level(spdlog::level::trace);
}

LogCapture::~LogCapture() {
    auto logger = spdlog::default_logger();
    auto& sinks = logger->sinks();
    // Takes out this sink alone, so captures can nest. End them in reverse order, or the inner
    // one's saved trace level is restored last.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    logger->set_level(old_level_);
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    return sink_->lines;
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> result;
    for (const auto& line : sink_->lines)
        result.push_back(line.text);
    return result;
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

bool LogCapture::contains(spdlog::level::level_enum level, std::string_view text) const {
    return std::any_of(sink_->lines.begin(), sink_->lines.end(), [&](const Line& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line holding the text twice adds 1.
size_t LogCapture::count(std::string_view text) const {
    return static_cast<size_t>(
        std::count_if(sink_->lines.begin(), sink_->lines.end(),
                      [&](const Line& line) { return line.text.find(text) != std::string::npos; }));
}

void LogCapture::clear() {
    sink_->lines.clear();
}

}  // namespace vk_test
