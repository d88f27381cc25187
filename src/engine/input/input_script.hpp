#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.hpp"

namespace engine {

// Timed input for bug reports and automated play, one action a line:
//   <seconds> click X Y            left press, and the release one frame later
//   <seconds> press X Y | release X Y | move X Y
//   <seconds> touch I X Y          touch I down, and up one frame later
//   <seconds> touch_down I X Y | touch_up I X Y | touch_move I X Y
//   <seconds> drag X1 Y1 X2 Y2 SECONDS [touch I]   press, a move every frame, release
//   <seconds> key NAME             press, and the release one frame later; key_down, key_up
//   <seconds> quit
// Seconds count from the start, coordinates are design pixels, '#' starts a comment, blank
// lines are skipped. A key name is the rest of the line ("AC Back"). Lines may come in any
// order of time: events are sorted by time, those at the same time keep the order written.
// The mouse moves before it presses or releases somewhere else, and a finger before it
// lifts somewhere else, so each button or lift event is preceded by the motion that gets it
// there; motion events carry the distance from the pointer's last position.
class InputScript {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr double MAX_DRAG_SECONDS = 10.0;
    static constexpr int MAX_TOUCH_INDEX = 9;
    static constexpr size_t MAX_EVENTS = 1'000'000;
    static constexpr uint64_t MAX_FILE_BYTES = 16 * 1024 * 1024;
    // Events come due this much early, so a time of 0.5 s falls on frame 30 even though
    // thirty steps of 1/60 s add up to a hair less.
    static constexpr double DUE_LEEWAY = 1e-6;

    struct TimedEvent {
        double time = 0.0;
        InputEvent event;
    };

    // The script, or nothing with error naming the file and line ("input.txt:3: unknown
    // action 'clik'").
    static std::optional<InputScript> parse(std::string_view text, std::string_view file_name,
                                            std::string& error);
    static std::optional<InputScript> load(const std::filesystem::path& path, std::string& error);

    // Every event in the order they come due.
    const std::vector<TimedEvent>& events() const { return events_; }
    // The earliest quit line, if any.
    std::optional<double> quit_time() const { return quit_time_; }

    // Appends the events due by `seconds` that were not handed out yet.
    void events_until(double seconds, std::vector<InputEvent>& out);
    bool quit_due(double seconds) const;
    bool finished() const { return next_ == events_.size(); }

private:
    void settle();

    std::vector<TimedEvent> events_;
    size_t next_ = 0;
    std::optional<double> quit_time_;
};

}  // namespace engine
