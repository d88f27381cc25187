#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/math/vec2.hpp"

namespace engine {

// Timed input for bug reports and automated play, one action a line:
//   <seconds> click AT             left press, and the release one frame later
//   <seconds> press AT | release AT | move AT
//   <seconds> touch I AT           touch I down, and up one frame later
//   <seconds> touch_down I AT | touch_up I AT | touch_move I AT
//   <seconds> drag AT AT SECONDS [touch I]   press, a move every frame, release
//   <seconds> key NAME             press, and the release one frame later; key_down, key_up
//   <seconds> capture NAME         after that frame, NAME.png of the screen and, where the
//                                  program reports, NAME.json, in the working folder
//   <seconds> quit
// AT is a point in design pixels, "X Y", or an element, "@Name" or "@Parent/Name": the
// centre of the first visible element whose name, and its parents' names up the tree, end
// with that path. An element is looked up when the line's first event comes due, so a drag
// keeps to where it began, and a name nothing on screen carries stops the script.
// Seconds count from the start, '#' starts a comment, blank lines are skipped. A key name is
// the rest of the line ("AC Back"). Lines may come in any order of time: events are sorted by
// time, those at the same time keep the order written. The mouse moves before it presses or
// releases somewhere else, and a finger before it lifts somewhere else, so each button or
// lift event is preceded by the motion that gets it there; motion events carry the distance
// from the pointer's last position.
class InputScript {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr double MAX_DRAG_SECONDS = 10.0;
    static constexpr int MAX_TOUCH_INDEX = 9;
    static constexpr size_t MAX_EVENTS = 1'000'000;
    static constexpr size_t MAX_CAPTURE_NAME = 64;
    static constexpr uint64_t MAX_FILE_BYTES = 16 * 1024 * 1024;
    // Events come due this much early, so a time of 0.5 s falls on frame 30 even though
    // thirty steps of 1/60 s add up to a hair less.
    static constexpr double DUE_LEEWAY = 1e-6;

    // Where a named element is now, in design pixels; nothing when no visible element on
    // screen goes by that path.
    using FindTarget = std::function<std::optional<Vec2>(std::string_view path)>;

    // A point of a line: design pixels, or the path of an element after the '@'.
    struct Spot {
        Vec2 point;
        std::string target;
        bool named() const { return !target.empty(); }
    };
    // The two ends of the pointer events of a line that names an element.
    struct Aim {
        Spot from;
        Spot to;
        size_t line = 0;
    };

    struct TimedEvent {
        double time = 0.0;
        InputEvent event;
        // 1 + the index in aims() of the ends that place the event, `part` of the way from
        // one to the other, once they are looked up; 0 when the event's own position holds.
        uint32_t aim = 0;
        float part = 0.0f;
    };

    struct Capture {
        double time = 0.0;
        std::string name;
    };

    // The script, or nothing with error naming the file and line ("input.txt:3: unknown
    // action 'clik'").
    static std::optional<InputScript> parse(std::string_view text, std::string_view file_name,
                                            std::string& error);
    static std::optional<InputScript> load(const std::filesystem::path& path, std::string& error);

    // Every event in the order they come due; those of lines that name an element are
    // placed only as they are handed out.
    const std::vector<TimedEvent>& events() const { return events_; }
    const std::vector<Aim>& aims() const { return aims_; }
    // The names of the captures due by `seconds` not handed out yet, in the order of time.
    std::vector<std::string> captures_until(double seconds);
    // The earliest quit line, if any.
    std::optional<double> quit_time() const { return quit_time_; }

    // Appends the events due by `seconds` that were not handed out yet, placing those of
    // lines that name an element through `find`. False when a name is not found: the
    // script stops there, and failure() names the file and line.
    bool events_until(double seconds, std::vector<InputEvent>& out, const FindTarget& find = {});
    const std::string& failure() const { return failure_; }
    bool quit_due(double seconds) const;
    bool finished() const { return next_ == events_.size(); }

    // Where the mouse and each finger were last, for the distance of the next motion.
    struct PointerPlaces {
        std::optional<Vec2> mouse;
        std::array<std::optional<Vec2>, MAX_TOUCH_INDEX + 1> fingers;
    };

private:
    void settle();
    bool place(const TimedEvent& timed, InputEvent& event, const FindTarget& find);

    std::string file_name_;
    std::vector<TimedEvent> events_;
    std::vector<Aim> aims_;
    // The ends of each aim once looked up.
    std::vector<std::optional<std::pair<Vec2, Vec2>>> aimed_at_;
    size_t next_ = 0;
    PointerPlaces handed_out_;
    std::string failure_;
    std::optional<double> quit_time_;
    std::vector<Capture> captures_;
    size_t next_capture_ = 0;
};

}  // namespace engine
