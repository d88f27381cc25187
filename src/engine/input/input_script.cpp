#include "engine/input/input_script.hpp"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>

#include "engine/data/bounded_file.hpp"

namespace engine {

namespace {

using Args = std::span<const std::string_view>;
using TimedEvent = InputScript::TimedEvent;

constexpr std::string_view SPACES = " \t\r\v\f";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr size_t SHOWN_BYTES = 32;

struct Draft {
    std::vector<TimedEvent> events;
    std::optional<double> quit;
};

// A token as quoted in a message: cut short, on a character boundary.
std::string shown(std::string_view token) {
    if (token.size() <= SHOWN_BYTES)
        return std::string(token);
    size_t end = SHOWN_BYTES;
    while (end > 0 && (static_cast<unsigned char>(token[end]) & 0xC0) == 0x80)
        --end;
    return std::string(token.substr(0, end)) + "...";
}

std::vector<std::string_view> tokens_of(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> tokens;
    size_t start = line.find_first_not_of(SPACES);
    while (start != std::string_view::npos) {
        const size_t end = std::min(line.find_first_of(SPACES, start), line.size());
        tokens.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(SPACES, end);
    }
    return tokens;
}

bool add(Draft& draft, double time, InputEvent event, std::string& error) {
    if (draft.events.size() >= InputScript::MAX_EVENTS) {
        error = fmt::format("more than {} events", InputScript::MAX_EVENTS);
        return false;
    }
    draft.events.push_back({time, std::move(event)});
    return true;
}

bool read_number(std::string_view token, std::string_view what, double& out, std::string& error) {
    double value = 0.0;
    const char* end = token.data() + token.size();
    const auto [stop, failure] = std::from_chars(token.data(), end, value);
    if (failure != std::errc() || stop != end || !std::isfinite(value)) {
        error = fmt::format("{} '{}' is not a number", what, shown(token));
        return false;
    }
    out = value;
    return true;
}

bool read_coordinate(std::string_view token, std::string_view what, float& out,
                     std::string& error) {
    double value = 0.0;
    if (!read_number(token, what, value, error))
        return false;
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        error = fmt::format("{} '{}' is out of range", what, shown(token));
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool read_point(Args args, Vec2& out, std::string& error) {
    return read_coordinate(args[0], "x", out.x, error) &&
           read_coordinate(args[1], "y", out.y, error);
}

bool read_touch_index(std::string_view token, int& out, std::string& error) {
    int value = -1;
    const char* end = token.data() + token.size();
    const auto [stop, failure] = std::from_chars(token.data(), end, value);
    if (failure != std::errc() || stop != end || value < 0 ||
        value > InputScript::MAX_TOUCH_INDEX) {
        error = fmt::format("touch index '{}' must be a whole number from 0 to {}", shown(token),
                            InputScript::MAX_TOUCH_INDEX);
        return false;
    }
    out = value;
    return true;
}

InputEvent left_button(Vec2 at, bool pressed) {
    return InputEvent::mouse_button(at, InputEvent::left, pressed);
}

bool click(double time, Args args, Draft& draft, std::string& error) {
    Vec2 at;
    return read_point(args, at, error) && add(draft, time, left_button(at, true), error) &&
           add(draft, time + InputScript::FRAME, left_button(at, false), error);
}

bool press(double time, Args args, Draft& draft, std::string& error) {
    Vec2 at;
    return read_point(args, at, error) && add(draft, time, left_button(at, true), error);
}

bool release(double time, Args args, Draft& draft, std::string& error) {
    Vec2 at;
    return read_point(args, at, error) && add(draft, time, left_button(at, false), error);
}

bool move(double time, Args args, Draft& draft, std::string& error) {
    Vec2 at;
    return read_point(args, at, error) && add(draft, time, InputEvent::mouse_motion(at, {}), error);
}

bool read_touch(Args args, int& index, Vec2& at, std::string& error) {
    return read_touch_index(args[0], index, error) && read_point(args.subspan(1), at, error);
}

bool touch(double time, Args args, Draft& draft, std::string& error) {
    int index = 0;
    Vec2 at;
    return read_touch(args, index, at, error) &&
           add(draft, time, InputEvent::touch(at, index, true), error) &&
           add(draft, time + InputScript::FRAME, InputEvent::touch(at, index, false), error);
}

bool touch_down(double time, Args args, Draft& draft, std::string& error) {
    int index = 0;
    Vec2 at;
    return read_touch(args, index, at, error) &&
           add(draft, time, InputEvent::touch(at, index, true), error);
}

bool touch_up(double time, Args args, Draft& draft, std::string& error) {
    int index = 0;
    Vec2 at;
    return read_touch(args, index, at, error) &&
           add(draft, time, InputEvent::touch(at, index, false), error);
}

bool touch_move(double time, Args args, Draft& draft, std::string& error) {
    int index = 0;
    Vec2 at;
    return read_touch(args, index, at, error) &&
           add(draft, time, InputEvent::touch_drag(at, {}, index), error);
}

// Mouse drags unless `touch I` follows; a finger drag keeps to that finger.
bool drag(double time, Args args, Draft& draft, std::string& error) {
    Vec2 from;
    Vec2 to;
    double seconds = 0.0;
    if (!read_point(args, from, error) || !read_point(args.subspan(2), to, error) ||
        !read_number(args[4], "duration", seconds, error)) {
        return false;
    }
    if (seconds < 0.0 || seconds > InputScript::MAX_DRAG_SECONDS) {
        error = fmt::format("drag duration must be from 0 to {} seconds",
                            InputScript::MAX_DRAG_SECONDS);
        return false;
    }
    int finger = -1;
    if (args.size() > 5) {
        if (args[5] != "touch") {
            error = fmt::format("unexpected '{}' after the drag duration", shown(args[5]));
            return false;
        }
        if (!read_touch_index(args[6], finger, error))
            return false;
    }
    const auto press_at = [finger](Vec2 at, bool pressed) {
        return finger < 0 ? left_button(at, pressed) : InputEvent::touch(at, finger, pressed);
    };
    const auto move_to = [finger](Vec2 at) {
        return finger < 0 ? InputEvent::mouse_motion(at, {})
                          : InputEvent::touch_drag(at, {}, finger);
    };
    const int moves = std::max(1, static_cast<int>(std::ceil(seconds / InputScript::FRAME - 1e-9)));
    if (!add(draft, time, press_at(from, true), error))
        return false;
    for (int k = 1; k <= moves; ++k) {
        const double part = static_cast<double>(k) / moves;
        if (!add(draft, time + seconds * part,
                 move_to(Vec2::lerp(from, to, static_cast<float>(part))), error)) {
            return false;
        }
    }
    return add(draft, time + seconds, press_at(to, false), error);
}

std::string key_name(Args args) {
    std::string name(args[0]);
    for (const std::string_view word : args.subspan(1)) {
        name += ' ';
        name += word;
    }
    return name;
}

bool key(double time, Args args, Draft& draft, std::string& error) {
    return add(draft, time, InputEvent::key_event(key_name(args), true), error) &&
           add(draft, time + InputScript::FRAME, InputEvent::key_event(key_name(args), false),
               error);
}

bool key_down(double time, Args args, Draft& draft, std::string& error) {
    return add(draft, time, InputEvent::key_event(key_name(args), true), error);
}

bool key_up(double time, Args args, Draft& draft, std::string& error) {
    return add(draft, time, InputEvent::key_event(key_name(args), false), error);
}

bool quit(double time, Args, Draft& draft, std::string&) {
    draft.quit = std::min(draft.quit.value_or(time), time);
    return true;
}

struct Action {
    std::string_view name;
    std::string_view usage;
    size_t min_args;
    size_t max_args;
    bool (*run)(double time, Args args, Draft& draft, std::string& error);
};

constexpr size_t ANY = std::numeric_limits<size_t>::max();

constexpr std::array<Action, 13> ACTIONS{{
    {"click", "X Y", 2, 2, click},
    {"press", "X Y", 2, 2, press},
    {"release", "X Y", 2, 2, release},
    {"move", "X Y", 2, 2, move},
    {"touch", "I X Y", 3, 3, touch},
    {"touch_down", "I X Y", 3, 3, touch_down},
    {"touch_up", "I X Y", 3, 3, touch_up},
    {"touch_move", "I X Y", 3, 3, touch_move},
    {"drag", "X1 Y1 X2 Y2 SECONDS [touch I]", 5, 7, drag},
    {"key", "NAME", 1, ANY, key},
    {"key_down", "NAME", 1, ANY, key_down},
    {"key_up", "NAME", 1, ANY, key_up},
    {"quit", "", 0, 0, quit},
}};

bool run_action(const Action& action, double time, Args args, Draft& draft, std::string& error) {
    const bool drag_with_finger = action.run == drag && args.size() == 6;
    if (args.size() < action.min_args || drag_with_finger) {
        error = fmt::format("{} needs {}", action.name, action.usage);
        return false;
    }
    if (args.size() > action.max_args) {
        error = fmt::format("unexpected '{}' after {}", shown(args[action.max_args]), action.name);
        return false;
    }
    return action.run(time, args, draft, error);
}

bool parse_line(std::string_view line, Draft& draft, std::string& error) {
    const std::vector<std::string_view> tokens = tokens_of(line);
    if (tokens.empty())
        return true;
    double time = 0.0;
    if (!read_number(tokens[0], "time", time, error))
        return false;
    if (time < 0.0) {
        error = fmt::format("time '{}' is before the start", shown(tokens[0]));
        return false;
    }
    if (tokens.size() < 2) {
        error = "an action must follow the time";
        return false;
    }
    const auto action = std::find_if(ACTIONS.begin(), ACTIONS.end(),
                                     [&](const Action& a) { return a.name == tokens[1]; });
    if (action == ACTIONS.end()) {
        error = fmt::format("unknown action '{}'", shown(tokens[1]));
        return false;
    }
    return run_action(*action, time, Args(tokens).subspan(2), draft, error);
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view file_name,
                                              std::string& error) {
    if (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());
    Draft draft;
    size_t line_number = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        ++line_number;
        std::string line_error;
        if (!parse_line(text.substr(start, end - start), draft, line_error)) {
            error = fmt::format("{}:{}: {}", file_name, line_number, line_error);
            return std::nullopt;
        }
        start = end + 1;
    }
    InputScript script;
    script.events_ = std::move(draft.events);
    script.quit_time_ = draft.quit;
    script.settle();
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& path,
                                             std::string& error) {
    const auto text = BoundedFile::read(path, MAX_FILE_BYTES, error);
    if (!text)
        return std::nullopt;
    return parse(*text, path.string(), error);
}

// Orders by time and adds what a real mouse or finger would have done in between.
void InputScript::settle() {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
    std::vector<TimedEvent> settled;
    settled.reserve(events_.size());
    std::optional<Vec2> mouse;
    std::array<std::optional<Vec2>, MAX_TOUCH_INDEX + 1> fingers;
    for (TimedEvent& timed : events_) {
        InputEvent& event = timed.event;
        const Vec2 at = event.position;
        switch (event.kind) {
            case InputEvent::Kind::mouse_button:
                if (mouse != at) {
                    settled.push_back(
                        {timed.time, InputEvent::mouse_motion(at, at - mouse.value_or(at))});
                }
                mouse = at;
                break;
            case InputEvent::Kind::mouse_motion:
                event.relative = at - mouse.value_or(at);
                mouse = at;
                break;
            case InputEvent::Kind::touch: {
                auto& finger = fingers[static_cast<size_t>(event.touch_index)];
                if (!event.pressed && finger && *finger != at) {
                    settled.push_back(
                        {timed.time, InputEvent::touch_drag(at, at - *finger, event.touch_index)});
                }
                finger = event.pressed ? std::optional<Vec2>(at) : std::nullopt;
                break;
            }
            case InputEvent::Kind::touch_drag: {
                auto& finger = fingers[static_cast<size_t>(event.touch_index)];
                event.relative = at - finger.value_or(at);
                finger = at;
                break;
            }
            case InputEvent::Kind::key:
                break;
        }
        settled.push_back(std::move(timed));
    }
    events_ = std::move(settled);
}

void InputScript::events_until(double seconds, std::vector<InputEvent>& out) {
    while (next_ < events_.size() && events_[next_].time <= seconds + DUE_LEEWAY) {
        out.push_back(events_[next_++].event);
    }
}

bool InputScript::quit_due(double seconds) const {
    return quit_time_ && *quit_time_ <= seconds + DUE_LEEWAY;
}

}  // namespace engine
