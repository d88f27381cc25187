/*
 * Parses a text of timed input actions and plays it back as InputEvents, capture names and a quit
 * time. Each line is split into tokens, looked up in ACTIONS and run through a Cursor, which adds
 * events to a Draft. parse moves the Draft into an InputScript, and settle sorts the events and
 * fills in missing pointer motion. Playback then walks forward by time. Spots named with '@' have
 * no position until their first event is due; events carry an aim number that place resolves
 * through the caller's lookup.
 */
#include "engine/input/input_script.hpp"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>

#include "engine/data/bounded_file.hpp"

namespace engine {

namespace {

using Args = std::span<const std::string_view>;
using TimedEvent = InputScript::TimedEvent;

// With '\r' counted as space, lines ending in "\r\n" leave no stray character on their last token.
constexpr std::string_view SPACES = " \t\r\v\f";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr size_t SHOWN_BYTES = 32;

// What parse has gathered so far. line is the number of the line being read, which ends_of stores
// in each aim so that a lookup failing during playback can still name its line.
struct Draft {
    std::vector<TimedEvent> events;
    std::vector<InputScript::Aim> aims;
    std::vector<InputScript::Capture> captures;
    std::optional<double> quit;
    size_t line = 0;
};

// A token as quoted in a message: cut short, on a character boundary.
std::string shown(std::string_view token) {
    if (token.size() <= SHOWN_BYTES)
        return std::string(token);
    size_t end = SHOWN_BYTES;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character starts at
    // byte 31, byte 32 is such a byte, so the cut moves back to 31 and drops the character whole.
    while (end > 0 && (static_cast<unsigned char>(token[end]) & 0xC0) == 0x80)
        --end;
    return std::string(token.substr(0, end)) + "...";
}

// A '#' starts a comment even in the middle of a token. The tokens are views into line, so
// anything kept beyond parsing must be copied.
std::vector<std::string_view> tokens_of(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> tokens;
    size_t start = line.find_first_not_of(SPACES);
    while (start != std::string_view::npos) {
        // The last token has no space after it; min turns npos into the end of the line, from
        // which the next search finds nothing and ends the loop.
        const size_t end = std::min(line.find_first_of(SPACES, start), line.size());
        tokens.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(SPACES, end);
    }
    return tokens;
}

// The arguments of one action, taken in order; running short names what the action needs.
class Cursor {
public:
    Cursor(Args args, std::string_view action, std::string_view usage)
        : args_(args), action_(action), usage_(usage) {}

    std::optional<std::string_view> take(std::string& error) {
        if (next_ == args_.size()) {
            error = fmt::format("{} needs {}", action_, usage_);
            return std::nullopt;
        }
        return args_[next_++];
    }
    bool done() const { return next_ == args_.size(); }
    // Valid only while done() is false.
    std::string_view peek() const { return args_[next_]; }
    Args rest() const { return args_.subspan(next_); }
    void skip_rest() { next_ = args_.size(); }

private:
    Args args_;
    std::string_view action_;
    std::string_view usage_;
    size_t next_ = 0;
};

// `part` of the way from one point to the other, exactly at either end.
Vec2 between(Vec2 from, Vec2 to, float part) {
    if (part <= 0.0f)
        return from;
    return part >= 1.0f ? to : Vec2::lerp(from, to, part);
}

// Where the pointer events of a line land: between two fixed points, or through the line's
// aim when one of its ends names an element.
struct Ends {
    Vec2 from;
    Vec2 to;
    // Zero means both ends are fixed; otherwise the position in Draft::aims plus one.
    uint32_t aim = 0;

    // Aimed events get a zero position for now, which InputScript::place overwrites during
    // playback.
    Vec2 at(float part) const { return aim != 0 ? Vec2{} : between(from, to, part); }
};

Ends ends_of(Draft& draft, InputScript::Spot from, InputScript::Spot to) {
    if (!from.named() && !to.named())
        return {from.point, to.point, 0};
    // One named end is enough to make an aim, and a fixed end is stored along with it. Taking the
    // size after the push gives the first aim number 1, which leaves 0 free to mean none.
    draft.aims.push_back({std::move(from), std::move(to), draft.line});
    return {{}, {}, static_cast<uint32_t>(draft.aims.size())};
}

Ends ends_of(Draft& draft, InputScript::Spot spot) {
    // Copied before spot is moved from. Two equal ends let place manage with a single lookup.
    InputScript::Spot same = spot;
    return ends_of(draft, std::move(spot), std::move(same));
}

bool add(Draft& draft, double time, InputEvent event, std::string& error, const Ends& ends = {},
         float part = 0.0f) {
    // Counts the events that actions produce; the motions settle inserts come later and are not
    // counted.
    if (draft.events.size() >= InputScript::MAX_EVENTS) {
        error = fmt::format("more than {} events", InputScript::MAX_EVENTS);
        return false;
    }
    // part is stored even though fixed points are already interpolated, since place needs it to
    // position an aimed event.
    draft.events.push_back({time, std::move(event), ends.aim, part});
    return true;
}

bool read_number(std::string_view token, std::string_view what, double& out, std::string& error) {
    double value = 0.0;
    const char* end = token.data() + token.size();
    const auto [stop, failure] = std::from_chars(token.data(), end, value);
    // The whole token must be a number, so "5s" is refused. from_chars also accepts "inf" and
    // "nan", which the last test rejects.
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
    // Converting a double beyond the float range is undefined, so the check comes before the cast:
    // 1e39 is refused.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        error = fmt::format("{} '{}' is out of range", what, shown(token));
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// "@Name" or "@Parent/Name": every name of the path non-empty.
bool read_target(std::string_view token, InputScript::Spot& out, std::string& error) {
    // The caller has checked for the leading '@', so there is at least one character to drop.
    const std::string_view path = token.substr(1);
    const bool empty_name = path.empty() || path.front() == '/' || path.back() == '/' ||
                            path.find("//") != std::string_view::npos;
    if (empty_name) {
        error = fmt::format("target '{}' has an empty name in its path", shown(token));
        return false;
    }
    out.target = std::string(path);
    return true;
}

// X Y, or @PATH.
bool read_spot(Cursor& args, InputScript::Spot& out, std::string& error) {
    const auto first = args.take(error);
    if (!first)
        return false;
    // A named spot takes one token and a fixed spot two, so the next argument starts at a
    // different place in each case.
    if (first->starts_with('@'))
        return read_target(*first, out, error);
    const auto second = args.take(error);
    return second && read_coordinate(*first, "x", out.point.x, error) &&
           read_coordinate(*second, "y", out.point.y, error);
}

bool read_touch_index(std::string_view token, int& out, std::string& error) {
    int value = -1;
    const char* end = token.data() + token.size();
    const auto [stop, failure] = std::from_chars(token.data(), end, value);
    // The range matters beyond the message: follow and settle use this index unchecked on arrays
    // with one slot for each finger from 0 to MAX_TOUCH_INDEX.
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

// The events of a pointer line at one spot, made once its ends are known.
using PointerEvents = bool (*)(double time, const Ends& ends, int finger, Draft& draft,
                               std::string& error);

// Both events use the same ends. For a named element the place found at the press is therefore
// reused for the release one frame later, even if the element has moved in between.
bool click(double time, const Ends& ends, int, Draft& draft, std::string& error) {
    return add(draft, time, left_button(ends.at(0), true), error, ends) &&
           add(draft, time + InputScript::FRAME, left_button(ends.at(0), false), error, ends);
}

bool press(double time, const Ends& ends, int, Draft& draft, std::string& error) {
    return add(draft, time, left_button(ends.at(0), true), error, ends);
}

bool release(double time, const Ends& ends, int, Draft& draft, std::string& error) {
    return add(draft, time, left_button(ends.at(0), false), error, ends);
}

bool move(double time, const Ends& ends, int, Draft& draft, std::string& error) {
    // The relative motion stays zero here, because it depends on where earlier events in time
    // order leave the pointer. follow works it out.
    return add(draft, time, InputEvent::mouse_motion(ends.at(0), {}), error, ends);
}

bool touch(double time, const Ends& ends, int finger, Draft& draft, std::string& error) {
    return add(draft, time, InputEvent::touch(ends.at(0), finger, true), error, ends) &&
           add(draft, time + InputScript::FRAME, InputEvent::touch(ends.at(0), finger, false),
               error, ends);
}

bool touch_down(double time, const Ends& ends, int finger, Draft& draft, std::string& error) {
    return add(draft, time, InputEvent::touch(ends.at(0), finger, true), error, ends);
}

bool touch_up(double time, const Ends& ends, int finger, Draft& draft, std::string& error) {
    return add(draft, time, InputEvent::touch(ends.at(0), finger, false), error, ends);
}

bool touch_move(double time, const Ends& ends, int finger, Draft& draft, std::string& error) {
    return add(draft, time, InputEvent::touch_drag(ends.at(0), {}, finger), error, ends);
}

// Adapts a maker of pointer events to the signature ACTIONS needs. The spot is read first, so a
// bad one adds no aim. The mouse makers ignore the finger, hence -1.
template <PointerEvents make>
bool mouse_at(double time, Cursor& args, Draft& draft, std::string& error) {
    InputScript::Spot spot;
    return read_spot(args, spot, error) && make(time, ends_of(draft, spot), -1, draft, error);
}

template <PointerEvents make>
bool finger_at(double time, Cursor& args, Draft& draft, std::string& error) {
    int finger = 0;
    InputScript::Spot spot;
    // The finger index comes before the spot: "touch 0 @NAME" or "touch 0 X Y".
    const auto index = args.take(error);
    return index && read_touch_index(*index, finger, error) && read_spot(args, spot, error) &&
           make(time, ends_of(draft, spot), finger, draft, error);
}

// After the duration: nothing, or `touch I` for a finger drag.
bool read_drag_finger(Cursor& args, int& finger, std::string& error) {
    if (args.done())
        return true;
    const std::string_view word = *args.take(error);
    if (word != "touch") {
        error = fmt::format("unexpected '{}' after the drag duration", shown(word));
        return false;
    }
    const auto index = args.take(error);
    return index && read_touch_index(*index, finger, error);
}

// Mouse drags unless `touch I` follows; a finger drag keeps to that finger.
bool drag(double time, Cursor& args, Draft& draft, std::string& error) {
    InputScript::Spot from;
    InputScript::Spot to;
    double seconds = 0.0;
    if (!read_spot(args, from, error) || !read_spot(args, to, error))
        return false;
    const auto duration = args.take(error);
    if (!duration || !read_number(*duration, "duration", seconds, error))
        return false;
    // Checked before the number of moves is computed from it and cast to int.
    if (seconds < 0.0 || seconds > InputScript::MAX_DRAG_SECONDS) {
        error = fmt::format("drag duration must be from 0 to {} seconds",
                            InputScript::MAX_DRAG_SECONDS);
        return false;
    }
    int finger = -1;
    if (!read_drag_finger(args, finger, error))
        return false;
    const Ends ends = ends_of(draft, std::move(from), std::move(to));
    const auto press_at = [finger](Vec2 at, bool pressed) {
        return finger < 0 ? left_button(at, pressed) : InputEvent::touch(at, finger, pressed);
    };
    const auto move_to = [finger](Vec2 at) {
        return finger < 0 ? InputEvent::mouse_motion(at, {})
                          : InputEvent::touch_drag(at, {}, finger);
    };
    // One move per started frame. The small subtraction absorbs rounding: a quotient of
    // 30.0000000001 gives 30 moves, not 31. A drag of zero seconds gives 0 moves, which max raises
    // to one, so the pointer still travels.
    const int moves = std::max(1, static_cast<int>(std::ceil(seconds / InputScript::FRAME - 1e-9)));
    if (!add(draft, time, press_at(ends.at(0.0f), true), error, ends, 0.0f))
        return false;
    for (int k = 1; k <= moves; ++k) {
        // With 4 moves the parts are 0.25, 0.5, 0.75 and 1. Counting from 1 leaves the start to
        // the press and puts the final move on the end point.
        const double part = static_cast<double>(k) / moves;
        const auto fraction = static_cast<float>(part);
        if (!add(draft, time + seconds * part, move_to(ends.at(fraction)), error, ends, fraction))
            return false;
    }
    // Shares its time with the last move and is added after it; the stable sort in settle keeps
    // them in that order.
    return add(draft, time + seconds, press_at(ends.at(1.0f), false), error, ends, 1.0f);
}

// The rest of the line names the key ("AC Back").
std::optional<std::string> take_key_name(Cursor& args, std::string& error) {
    const auto first = args.take(error);
    if (!first)
        return std::nullopt;
    std::string name(*first);
    // Words are joined by single spaces, however many the script has between them, so the name can
    // match a key name such as "AC Back".
    for (const std::string_view word : args.rest()) {
        name += ' ';
        name += word;
    }
    // Marks the words as used, or run_action would refuse them as leftovers.
    args.skip_rest();
    return name;
}

bool key_events(double time, Cursor& args, Draft& draft, std::string& error, bool down, bool up) {
    const std::optional<std::string> name = take_key_name(args, error);
    // When the key goes both down and up, the release comes one frame after the press; a release
    // on its own happens at the line's time.
    return name && (!down || add(draft, time, InputEvent::key_event(*name, true), error)) &&
           (!up || add(draft, time + (down ? InputScript::FRAME : 0.0),
                       InputEvent::key_event(*name, false), error));
}

bool key(double time, Cursor& args, Draft& draft, std::string& error) {
    return key_events(time, args, draft, error, true, true);
}

bool key_down(double time, Cursor& args, Draft& draft, std::string& error) {
    return key_events(time, args, draft, error, true, false);
}

bool key_up(double time, Cursor& args, Draft& draft, std::string& error) {
    return key_events(time, args, draft, error, false, true);
}

// A plain name, so a script handed in with a bug report cannot write outside the folder.
bool capture(double time, Cursor& args, Draft& draft, std::string& error) {
    const std::optional<std::string_view> name = args.take(error);
    if (!name)
        return false;
    const bool plain =
        name->size() <= InputScript::MAX_CAPTURE_NAME &&
        std::all_of(name->begin(), name->end(), [](char c) {
            // isalnum is undefined for negative values, which bytes above 0x7f have where char is
            // signed.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        });
    if (!plain) {
        error = fmt::format("capture name '{}' is not letters, digits, '_' and '-'", shown(*name));
        return false;
    }
    if (draft.captures.size() >= InputScript::MAX_EVENTS) {
        error = "too many captures";
        return false;
    }
    draft.captures.push_back({time, std::string(*name)});
    return true;
}

bool quit(double time, Cursor&, Draft& draft, std::string&) {
    // With several quit lines the earliest wins, whatever their order in the script.
    draft.quit = std::min(draft.quit.value_or(time), time);
    return true;
}

// One word of the script language. Cursor::take puts usage into the message when arguments run
// out, as in "key needs NAME".
struct Action {
    std::string_view name;
    std::string_view usage;
    bool (*run)(double time, Cursor& args, Draft& draft, std::string& error);
};

constexpr std::string_view AT = "X Y or @NAME";
constexpr std::string_view FINGER_AT = "I X Y or I @NAME";

// The array size is spelled out, so adding an action means raising it as well; a count larger than
// the rows would leave blank entries.
constexpr std::array<Action, 14> ACTIONS{{
    {"click", AT, mouse_at<click>},
    {"press", AT, mouse_at<press>},
    {"release", AT, mouse_at<release>},
    {"move", AT, mouse_at<move>},
    {"touch", FINGER_AT, finger_at<touch>},
    {"touch_down", FINGER_AT, finger_at<touch_down>},
    {"touch_up", FINGER_AT, finger_at<touch_up>},
    {"touch_move", FINGER_AT, finger_at<touch_move>},
    {"drag", "X1 Y1 X2 Y2 SECONDS [touch I], an end may be @NAME", drag},
    {"key", "NAME", key},
    {"key_down", "NAME", key_down},
    {"key_up", "NAME", key_up},
    {"capture", "NAME", capture},
    {"quit", "", quit},
}};

bool run_action(const Action& action, double time, Args args, Draft& draft, std::string& error) {
    Cursor cursor(args, action.name, action.usage);
    if (!action.run(time, cursor, draft, error))
        return false;
    // Every action must use up its arguments: "quit now" fails with "unexpected 'now' after quit".
    if (!cursor.done()) {
        error = fmt::format("unexpected '{}' after {}", shown(cursor.peek()), action.name);
        return false;
    }
    return true;
}

// A motion's distance from the pointer's last place; every pointer event moves it there.
void follow(InputEvent& event, InputScript::PointerPlaces& places) {
    const Vec2 at = event.position;
    switch (event.kind) {
        case InputEvent::Kind::mouse_button:
            places.mouse = at;
            break;
        case InputEvent::Kind::mouse_motion:
            // With no earlier place, the pointer counts as already being there and the motion is
            // zero.
            event.relative = at - places.mouse.value_or(at);
            places.mouse = at;
            break;
        case InputEvent::Kind::touch: {
            auto& finger = places.fingers[static_cast<size_t>(event.touch_index)];
            // A lifted finger has no place, so its next touch does not measure motion from the old
            // one.
            finger = event.pressed ? std::optional<Vec2>(at) : std::nullopt;
            break;
        }
        case InputEvent::Kind::touch_drag: {
            auto& finger = places.fingers[static_cast<size_t>(event.touch_index)];
            event.relative = at - finger.value_or(at);
            finger = at;
            break;
        }
        case InputEvent::Kind::key:
            break;
    }
}

// Gives nothing for a named spot when no lookup was supplied or when the lookup finds nothing.
std::optional<Vec2> locate(const InputScript::Spot& spot, const InputScript::FindTarget& find) {
    if (!spot.named())
        return spot.point;
    return find ? find(spot.target) : std::nullopt;
}

bool parse_line(std::string_view line, Draft& draft, std::string& error) {
    const std::vector<std::string_view> tokens = tokens_of(line);
    // Blank lines and lines holding only a comment are valid and add nothing.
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
    // The arguments view the local tokens, which live until the action returns; actions copy the
    // names they keep into strings. Two tokens are certain here, so subspan(2) is at worst empty.
    return run_action(*action, time, Args(tokens).subspan(2), draft, error);
}

}  // namespace

// Stops at the first bad line and reports it as file:line: message, counting lines from 1. Lines
// need not be in time order, since events and captures are sorted at the end.
std::optional<InputScript> InputScript::parse(std::string_view text, std::string_view file_name,
                                              std::string& error) {
    if (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());
    Draft draft;
    size_t line_number = 0;
    size_t start = 0;
    while (start < text.size()) {
        // A last line without a line break ends at the end of the text.
        const size_t end = std::min(text.find('\n', start), text.size());
        ++line_number;
        draft.line = line_number;
        std::string line_error;
        if (!parse_line(text.substr(start, end - start), draft, line_error)) {
            error = fmt::format("{}:{}: {}", file_name, line_number, line_error);
            return std::nullopt;
        }
        start = end + 1;
    }
    InputScript script;
    script.file_name_ = std::string(file_name);
    script.events_ = std::move(draft.events);
    script.aims_ = std::move(draft.aims);
    // One empty slot for each aim; place fills a slot when the aim's first event comes due.
    script.aimed_at_.resize(script.aims_.size());
    script.quit_time_ = draft.quit;
    script.captures_ = std::move(draft.captures);
    // captures_until stops at the first capture not yet due, so the list must be in time order.
    // Captures at the same time keep their script order.
    std::stable_sort(script.captures_.begin(), script.captures_.end(),
                     [](const Capture& a, const Capture& b) { return a.time < b.time; });
    script.settle();
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& path,
                                             std::string& error) {
    const auto text = BoundedFile::read(path, MAX_FILE_BYTES, error);
    // error has been passed to the reader, so its message goes on to the caller as it is.
    if (!text)
        return std::nullopt;
    return parse(*text, path.string(), error);
}

// Orders by time and adds what a real mouse or finger would have done in between. An event
// placed by an aim is somewhere else than any other aim's or fixed point, unless it shares
// the aim and the part of the way.
void InputScript::settle() {
    struct Place {
        Vec2 point;
        uint32_t aim = 0;
        float part = 0.0f;
        bool operator==(const Place&) const = default;
    };
    // Stable, so events with equal times keep the order in which the script gave them.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
    std::vector<TimedEvent> settled;
    settled.reserve(events_.size());
    std::optional<Place> mouse;
    std::array<std::optional<Place>, MAX_TOUCH_INDEX + 1> fingers;
    for (TimedEvent& timed : events_) {
        const InputEvent& event = timed.event;
        const Place here{event.position, timed.aim, timed.part};
        // Copies the time, aim and part, so an inserted motion goes out together with the event it
        // precedes and lands on the same spot.
        const auto moved_there = [&timed](InputEvent motion) {
            return TimedEvent{timed.time, std::move(motion), timed.aim, timed.part};
        };
        switch (event.kind) {
            case InputEvent::Kind::mouse_button:
                // Also true while the mouse has no place yet, so a script that opens with a click
                // yields a motion, a press and a release.
                if (mouse != here)
                    settled.push_back(moved_there(InputEvent::mouse_motion(here.point, {})));
                mouse = here;
                break;
            case InputEvent::Kind::mouse_motion:
                mouse = here;
                break;
            case InputEvent::Kind::touch: {
                auto& finger = fingers[static_cast<size_t>(event.touch_index)];
                // A finger simply appears where it presses, so only a release away from its last
                // place gets a drag first. A release with no known place gets none.
                if (!event.pressed && finger && *finger != here) {
                    settled.push_back(
                        moved_there(InputEvent::touch_drag(here.point, {}, event.touch_index)));
                }
                finger = event.pressed ? std::optional<Place>(here) : std::nullopt;
                break;
            }
            case InputEvent::Kind::touch_drag:
                fingers[static_cast<size_t>(event.touch_index)] = here;
                break;
            case InputEvent::Kind::key:
                break;
        }
        // Comes after the switch, because event refers into timed and must not be read once it has
        // been moved from.
        settled.push_back(std::move(timed));
    }
    // A second pass, once the inserted motions are in place, as each relative motion depends on
    // the event before it. Aimed events still have placeholder positions here, so events_until
    // computes their motion again.
    PointerPlaces places;
    for (TimedEvent& timed : settled)
        follow(timed.event, places);
    events_ = std::move(settled);
}

// Appends every event due by seconds and remembers where it stopped, so each is handed out once.
// If an aim cannot be resolved it returns false with failure_ set; events placed before it in this
// call remain in out, and next_ still stands on the failed one.
bool InputScript::events_until(double seconds, std::vector<InputEvent>& out,
                               const FindTarget& find) {
    while (next_ < events_.size() && events_[next_].time <= seconds + DUE_LEEWAY) {
        const TimedEvent& timed = events_[next_];
        // A copy, so the stored event keeps its placeholder position.
        InputEvent event = timed.event;
        if (timed.aim != 0 && !place(timed, event, find))
            return false;
        // Measures from the positions really handed out, which include resolved aims. It must run
        // after place has set the position.
        follow(event, handed_out_);
        out.push_back(std::move(event));
        ++next_;
    }
    return true;
}

// Looks up the ends of the event's aim when its first event comes due, and keeps them.
bool InputScript::place(const TimedEvent& timed, InputEvent& event, const FindTarget& find) {
    // Aim numbers start at 1, slots at 0.
    const size_t index = timed.aim - 1;
    std::optional<std::pair<Vec2, Vec2>>& ends = aimed_at_[index];
    if (!ends) {
        const Aim& aim = aims_[index];
        const std::optional<Vec2> from = locate(aim.from, find);
        // Both ends naming the same target need one lookup, which also guarantees they agree.
        const bool one_spot = aim.to.named() && aim.to.target == aim.from.target;
        // When the first end is missing the second is not looked up, so the message below names
        // the first.
        const std::optional<Vec2> to = !from || one_spot ? from : locate(aim.to, find);
        if (!from || !to) {
            failure_ = fmt::format("{}:{}: nothing visible on screen is named @{}", file_name_,
                                   aim.line, from ? aim.to.target : aim.from.target);
            return false;
        }
        ends = std::pair{*from, *to};
    }
    // Same rule as between, applied now that the ends are known: part 0.25 from (0, 0) to (100,
    // 40) lands on (25, 10).
    if (timed.part <= 0.0f)
        event.position = ends->first;
    else
        event.position =
            timed.part >= 1.0f ? ends->second : Vec2::lerp(ends->first, ends->second, timed.part);
    return true;
}

// Hands out each name once, in time order. Several captures may fall due in one call, for instance
// after a long frame.
std::vector<std::string> InputScript::captures_until(double seconds) {
    std::vector<std::string> due;
    while (next_capture_ < captures_.size() &&
           captures_[next_capture_].time <= seconds + DUE_LEEWAY) {
        due.push_back(captures_[next_capture_++].name);
    }
    return due;
}

bool InputScript::quit_due(double seconds) const {
    // Uses the same leeway as events and captures, so all three agree on what is due at a given
    // time. Without a quit line this stays false.
    return quit_time_ && *quit_time_ <= seconds + DUE_LEEWAY;
}

}  // namespace engine
