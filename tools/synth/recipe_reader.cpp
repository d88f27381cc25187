/*
 * Turns a JSON document into a checked Recipe, or throws a RecipeError that names the place of the
 * first problem, such as "tracks[0].gain_db". Objects with a fixed set of keys are first searched
 * for unknown ones, then their fields are read with defaults and ranges. Timing comes first
 * because patterns are measured against the steps per bar. Instruments and patterns come before
 * tracks, because tracks refer to both by name and those names are looked up at once.
 */
#include "synth/recipe_reader.hpp"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "synth/note_name.hpp"
#include "synth/note_sequencer.hpp"
#include "synth/pattern_parser.hpp"
#include "synth/recipe_error.hpp"

namespace synth {
namespace {

using nlohmann::json;

// Being noreturn, it can stand as the last statement of a function that returns a value, as in
// read_wave.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw RecipeError(where + ": " + what);
}

// Extends a path by one key: "noise" and "gain" give "noise.gain". An empty path stands for the
// top level, where the key is used alone without a leading dot.
std::string child(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

// Reports a misspelt optional key, which would otherwise leave its default in force unnoticed.
// Absent keys are not an error here. The result is the node passed in, not a copy, so it is valid
// only as long as the caller's document.
const json& object_at(const json& node, const std::string& where,
                      std::initializer_list<std::string_view> keys) {
    if (!node.is_object()) {
        fail(where, "expected an object");
    }
    for (const auto& item : node.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            fail(child(where, item.key()), "unknown key");
        }
    }
    return node;
}

// Only an absent key gives the fallback; a key that is present with another type, null included,
// is an error.
double number_or(const json& node, std::string_view key, const std::string& where,
                 double fallback) {
    const auto found = node.find(key);
    if (found == node.end()) {
        return fallback;
    }
    if (!found->is_number()) {
        fail(child(where, key), "expected a number");
    }
    return found->get<double>();
}

// Both bounds are allowed values. The fallback goes through the same check, so a default outside
// the range would make each recipe that omits the key fail.
double number_in(const json& node, std::string_view key, const std::string& where, double fallback,
                 double low, double high) {
    const double value = number_or(node, key, where, fallback);
    if (value < low || value > high) {
        fail(child(where, key), fmt::format("expected a value from {} to {}", low, high));
    }
    return value;
}

// Tests the JSON type, not the value, so 4.0 is refused just like 4.5.
int integer_in(const json& node, std::string_view key, const std::string& where, int fallback,
               int low, int high) {
    const auto found = node.find(key);
    if (found != node.end() && !found->is_number_integer()) {
        fail(child(where, key), "expected a whole number");
    }
    // The detour through double loses nothing within the ranges used here, and the cast back fits
    // because the range has been checked by then.
    return static_cast<int>(number_in(node, key, where, fallback, low, high));
}

// Only JSON true and false are accepted; 0, 1 and the text "true" are errors.
bool flag_or(const json& node, std::string_view key, const std::string& where, bool fallback) {
    const auto found = node.find(key);
    if (found == node.end()) {
        return fallback;
    }
    if (!found->is_boolean()) {
        fail(child(where, key), "expected true or false");
    }
    return found->get<bool>();
}

// Unlike the number and flag readers, this treats an absent key as an error. Callers that have a
// default test for the key first.
std::string text_at(const json& node, std::string_view key, const std::string& where) {
    const auto found = node.find(key);
    if (found == node.end() || !found->is_string()) {
        fail(child(where, key), "expected a text");
    }
    return found->get<std::string>();
}

// The number must fill the whole text, so "", "4x", " 4" and "+4" all fail. A value too large for
// int fails through the error code, before the range matters.
int whole_number(std::string_view text, const std::string& where, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low ||
        value > high) {
        fail(where, fmt::format("'{}' is not a whole number from {} to {}", text, low, high));
    }
    return value;
}

// Converts decibels to a linear factor: the default of 0 gives 1, 20 gives 10 and -20 gives 0.1.
// Even the lowest setting gives a factor above zero.
double gain_of(const json& node, const std::string& where) {
    return std::pow(10.0, number_in(node, "gain_db", where, 0.0, -96.0, 24.0) / 20.0);
}

// Names are compared exactly, so "Sine" is refused.
Waveform read_wave(const json& node, const std::string& where) {
    const std::string name = node.contains("wave") ? text_at(node, "wave", where) : "sine";
    if (name == "sine")
        return Waveform::sine;
    if (name == "triangle")
        return Waveform::triangle;
    if (name == "saw")
        return Waveform::saw;
    if (name == "square")
        return Waveform::square;
    fail(child(where, "wave"), fmt::format("'{}' is not sine, triangle, saw or square", name));
}

FilterKind read_filter_kind(const json& node, const std::string& where) {
    const std::string name = node.contains("kind") ? text_at(node, "kind", where) : "lowpass";
    if (name == "lowpass")
        return FilterKind::lowpass;
    if (name == "highpass")
        return FilterKind::highpass;
    if (name == "bandpass")
        return FilterKind::bandpass;
    fail(child(where, "kind"), fmt::format("'{}' is not lowpass, highpass or bandpass", name));
}

// Each key falls back to the value already in a fresh EnvelopeShape, so a recipe can change the
// release alone and keep the rest.
EnvelopeShape read_envelope(const json& node, const std::string& where) {
    object_at(node, where, {"attack", "decay", "sustain", "release"});
    EnvelopeShape shape;
    shape.attack = number_in(node, "attack", where, shape.attack, 0.0, 60.0);
    shape.decay = number_in(node, "decay", where, shape.decay, 0.0, 60.0);
    shape.sustain = number_in(node, "sustain", where, shape.sustain, 0.0, 1.0);
    shape.release = number_in(node, "release", where, shape.release, 0.0, 60.0);
    return shape;
}

FilterSettings read_filter(const json& node, const std::string& where) {
    object_at(node, where, {"kind", "cutoff", "q", "envelope_hz", "key_tracking", "envelope"});
    FilterSettings filter;
    filter.kind = read_filter_kind(node, where);
    filter.cutoff_hz = number_in(node, "cutoff", where, filter.cutoff_hz, 10.0, 30000.0);
    filter.q = number_in(node, "q", where, filter.q, 0.1, 30.0);
    // May be negative, in which case the envelope lowers the cutoff instead of raising it.
    filter.envelope_hz = number_in(node, "envelope_hz", where, 0.0, -30000.0, 30000.0);
    filter.key_tracking = number_in(node, "key_tracking", where, 0.0, -2.0, 2.0);
    // Without this key the filter keeps a default EnvelopeShape; nothing is taken over from the
    // instrument's own envelope.
    if (node.contains("envelope")) {
        filter.envelope = read_envelope(node["envelope"], child(where, "envelope"));
    }
    return filter;
}

LayerSettings read_layer(const json& node, const std::string& where) {
    object_at(node, where, {"wave", "gain", "semitones", "detune_cents", "pulse_width", "fade"});
    LayerSettings layer;
    layer.wave = read_wave(node, where);
    // A plain factor here, not decibels as in gain_of, and it may be negative.
    layer.gain = number_in(node, "gain", where, 1.0, -4.0, 4.0);
    layer.semitones = number_in(node, "semitones", where, 0.0, -48.0, 48.0);
    layer.detune_cents = number_in(node, "detune_cents", where, 0.0, -100.0, 100.0);
    // These are the limits the Oscillator constructor clamps to, so a width outside them is
    // reported here instead of being changed quietly there.
    layer.pulse_width = number_in(node, "pulse_width", where, 0.5, 0.05, 0.95);
    layer.fade_seconds = number_in(node, "fade", where, 0.0, 0.0, 60.0);
    return layer;
}

// Both lower bounds lie above zero, so a crackle that is present has a real rate and a real pop
// length.
CrackleSettings read_crackle(const json& node, const std::string& where) {
    object_at(node, where, {"rate", "seconds"});
    CrackleSettings crackle;
    crackle.rate_hz = number_in(node, "rate", where, crackle.rate_hz, 0.1, 20000.0);
    crackle.pop_seconds = number_in(node, "seconds", where, crackle.pop_seconds, 0.0001, 1.0);
    return crackle;
}

NoiseSettings read_noise(const json& node, const std::string& where) {
    object_at(node, where, {"gain", "crackle", "filter", "envelope"});
    NoiseSettings noise;
    noise.gain = number_in(node, "gain", where, 0.0, 0.0, 4.0);
    // Presence alone switches this part on: an empty crackle object gives crackle with its default
    // values, while an absent key leaves the optional unset. The same holds for the filter and
    // envelope below.
    if (node.contains("crackle")) {
        noise.crackle = read_crackle(node["crackle"], child(where, "crackle"));
    }
    if (node.contains("filter")) {
        noise.filter = read_filter(node["filter"], child(where, "filter"));
    }
    if (node.contains("envelope")) {
        noise.envelope = read_envelope(node["envelope"], child(where, "envelope"));
    }
    return noise;
}

// Optional sections that are absent keep the defaults of InstrumentSettings. The path is handed
// down to each nested reader, so an error deep inside names the instrument as well as the field.
InstrumentSettings read_instrument(const json& node, const std::string& where) {
    object_at(node, where,
              {"layers", "noise", "filter", "envelope", "pitch", "vibrato", "one_shot", "gate",
               "gain_db", "pan", "reverb", "echo"});
    InstrumentSettings settings;
    if (node.contains("layers")) {
        const json& layers = node["layers"];
        if (!layers.is_array()) {
            fail(child(where, "layers"), "expected a list");
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // The index becomes part of the path, counted from 0, so the second layer is reported
            // as "layers[1]".
            settings.layers.push_back(
                read_layer(layers[i], child(where, "layers[" + std::to_string(i) + "]")));
        }
    }
    if (node.contains("noise")) {
        settings.noise = read_noise(node["noise"], child(where, "noise"));
    }
    // Runs after both sections are read, since either one is enough. Noise counts only with a gain
    // other than 0, and that gain defaults to 0, so a noise object without one does not satisfy
    // the check. A layer counts whatever its gain.
    if (settings.layers.empty() && settings.noise.gain == 0.0) {
        fail(where, "an instrument needs layers or noise");
    }
    if (node.contains("filter")) {
        settings.filter = read_filter(node["filter"], child(where, "filter"));
    }
    if (node.contains("envelope")) {
        settings.amplitude = read_envelope(node["envelope"], child(where, "envelope"));
    }
    if (node.contains("pitch")) {
        const std::string at = child(where, "pitch");
        object_at(node["pitch"], at, {"semitones", "seconds"});
        settings.pitch.semitones = number_in(node["pitch"], "semitones", at, 0.0, -48.0, 48.0);
        settings.pitch.seconds = number_in(node["pitch"], "seconds", at, 0.0, 0.0, 10.0);
    }
    if (node.contains("vibrato")) {
        const std::string at = child(where, "vibrato");
        object_at(node["vibrato"], at, {"rate", "cents", "delay"});
        // A vibrato object without a rate gets 5, while an instrument without the object keeps the
        // struct's 0. The depth defaults to 0 in both cases.
        settings.vibrato.rate_hz = number_in(node["vibrato"], "rate", at, 5.0, 0.0, 30.0);
        settings.vibrato.cents = number_in(node["vibrato"], "cents", at, 0.0, 0.0, 200.0);
        settings.vibrato.delay_seconds = number_in(node["vibrato"], "delay", at, 0.0, 0.0, 10.0);
    }
    settings.one_shot = flag_or(node, "one_shot", where, false);
    // Values above 1 are allowed and hold a note past its written length: at 1.5 a note of 4 steps
    // is held for 6.
    settings.gate = number_in(node, "gate", where, 1.0, 0.01, 4.0);
    settings.gain = gain_of(node, where);
    settings.pan = number_in(node, "pan", where, 0.0, -1.0, 1.0);
    settings.reverb_send = number_in(node, "reverb", where, 0.0, 0.0, 2.0);
    settings.echo_send = number_in(node, "echo", where, 0.0, 0.0, 2.0);
    return settings;
}

// Lets a long pattern be written as a list with one text per line. The lines become one text, so
// the parsers see no difference between the two forms.
std::string joined_notes(const json& node, const std::string& where) {
    if (node.is_string()) {
        return node.get<std::string>();
    }
    if (!node.is_array()) {
        fail(where, "expected a text or a list of texts");
    }
    std::string text;
    for (const json& line : node) {
        if (!line.is_string()) {
            fail(where, "expected a list of texts");
        }
        // The added space keeps the last token of one line apart from the first of the next: "C4
        // E4" and "G4" give "C4 E4 G4 ". Both pattern parsers skip the extra space at the end.
        text += line.get<std::string>() + " ";
    }
    return text;
}

// Puts the field's place in front of what the pattern parser found wrong.
template <typename Parse>
Pattern parsed_at(const std::string& where, Parse parse) {
    try {
        return parse();
    } catch (const RecipeError& error) {
        // The parser knows only the token, the caller only the field. Joined, they read like
        // "patterns.bass.notes: note 'C4:0': a note lasts at least one step".
        fail(where, error.what());
    }
}

Pattern parse_pattern_body(const json& node, const std::string& where) {
    // The two tests are equal when both keys are present and when both are missing, so one
    // comparison refuses both cases.
    if (node.contains("notes") == node.contains("grid")) {
        fail(where, "a pattern has either notes or a grid");
    }
    if (node.contains("notes")) {
        const std::string text = joined_notes(node["notes"], child(where, "notes"));
        return parsed_at(child(where, "notes"),
                         [&text] { return PatternParser::parse_notes(text); });
    }
    // The pitch is used for a grid only, as written notes carry their own names.
    const std::string note = node.contains("note") ? text_at(node, "note", where) : "C4";
    const std::optional<int> midi = NoteName::midi_number(note);
    if (!midi) {
        fail(child(where, "note"), fmt::format("'{}' is not a note name", note));
    }
    const std::string grid = joined_notes(node["grid"], child(where, "grid"));
    return parsed_at(child(where, "grid"),
                     [&grid, &midi] { return PatternParser::parse_grid(grid, *midi); });
}

// Needs the final steps per bar, so the recipe's timing must have been read before.
Pattern read_pattern(const json& node, const std::string& where, int steps_per_bar) {
    object_at(node, where, {"bars", "notes", "grid", "note"});
    const Pattern pattern = parse_pattern_body(node, where);
    // The bar count is a check on the writing and is not stored. Without it a pattern may have any
    // number of steps.
    if (node.contains("bars")) {
        const int bars = integer_in(node, "bars", where, 1, 1, 1000);
        // With 4 beats of 4 steps, 2 bars need exactly 32 steps; 31 and 33 are both refused.
        if (pattern.steps != bars * steps_per_bar) {
            fail(where, fmt::format("{} steps written, {} bars need {}", pattern.steps, bars,
                                    bars * steps_per_bar));
        }
    }
    return pattern;
}

// "name", "name+5", "name-3*4": a pattern, moved by semitones, played several times.
SequenceEntry read_short_entry(const std::string& text, const std::string& where) {
    SequenceEntry entry;
    std::string_view rest = text;
    // The repeat stands last, so it is cut off first. "bass-3*4" gives repeat 4 and leaves
    // "bass-3", which then gives transpose -3 and the name "bass".
    if (const std::size_t star = rest.find('*'); star != std::string_view::npos) {
        entry.repeat = whole_number(rest.substr(star + 1), where, 1, 1000);
        rest = rest.substr(0, star);
    }
    // The first sign ends the name, so a pattern with '+' or '-' in its name can be reached only
    // through the object form.
    if (const std::size_t sign = rest.find_first_of("+-"); sign != std::string_view::npos) {
        const std::string_view amount = rest.substr(sign + 1);
        // The amount is read without its sign, and the lower bound of 0 refuses a second one, as
        // in "bass--3".
        entry.transpose = whole_number(amount, where, 0, 48) * (rest[sign] == '-' ? -1 : 1);
        rest = rest.substr(0, sign);
    }
    entry.pattern = std::string(rest);
    return entry;
}

// An entry is a short text, a rest, or an object with a pattern name. The recipe must already hold
// its timing and its patterns, since rests are converted and names are looked up here.
SequenceEntry read_entry(const json& node, const std::string& where, const Recipe& recipe) {
    SequenceEntry entry;
    if (node.is_string()) {
        entry = read_short_entry(node.get<std::string>(), where);
    } else if (node.is_object() && node.contains("rest")) {
        object_at(node, where, {"rest"});
        // Rests are written in bars but stored in steps: 2 bars of 4 beats with 4 steps each
        // become 32. The early return skips the name lookup, for which a rest has no pattern.
        entry.rest_steps = integer_in(node, "rest", where, 1, 1, 1000) * recipe.steps_per_bar();
        return entry;
    } else {
        // Nodes that are neither text nor object also land here and are refused by this call.
        object_at(node, where, {"pattern", "transpose", "repeat", "velocity"});
        entry.pattern = text_at(node, "pattern", where);
        entry.transpose = integer_in(node, "transpose", where, 0, -48, 48);
        entry.repeat = integer_in(node, "repeat", where, 1, 1, 1000);
        entry.velocity = number_in(node, "velocity", where, 1.0, 0.0, 1.0);
    }
    // Covers the short form and the object form together, so read_short_entry need not check the
    // name it cuts out.
    if (!recipe.patterns.contains(entry.pattern)) {
        fail(where, fmt::format("unknown pattern '{}'", entry.pattern));
    }
    return entry;
}

// Takes the partly built recipe to look up names and bar lengths; the track itself is added to it
// by the caller.
TrackSettings read_track(const json& node, const std::string& where, const Recipe& recipe) {
    object_at(node, where, {"instrument", "gain_db", "sequence"});
    TrackSettings track;
    track.instrument = text_at(node, "instrument", where);
    if (!recipe.instruments.contains(track.instrument)) {
        fail(child(where, "instrument"), fmt::format("unknown instrument '{}'", track.instrument));
    }
    track.gain = gain_of(node, where);
    const auto sequence = node.find("sequence");
    if (sequence == node.end() || !sequence->is_array()) {
        fail(child(where, "sequence"), "expected a list");
    }
    for (std::size_t i = 0; i < sequence->size(); ++i) {
        track.sequence.push_back(read_entry(
            (*sequence)[i], child(where, "sequence[" + std::to_string(i) + "]"), recipe));
    }
    // Measured only now, because each name in the sequence has been checked by read_entry.
    const long long steps = NoteSequencer::sequence_steps(track, recipe.patterns);
    const long long song_steps = static_cast<long long>(recipe.bars) * recipe.steps_per_bar();
    // A loop's length is fixed by its bars, so a sequence must fit: with 2 bars of 16 steps, 32
    // steps pass and 33 fail. Shorter sequences are accepted, and one-shots are not limited here.
    if (recipe.loop && steps > song_steps) {
        fail(where, fmt::format("the sequence lasts {} steps, the piece {}", steps, song_steps));
    }
    return track;
}

// A crossfaded one-shot is a loop of its own kind: it has no fades at its ends, and what
// it blends into its start must fit inside it.
void check_crossfade(const Recipe& recipe) {
    // Relies on the loop flag, the fades and the length being read already; read_timing calls this
    // last, and only for a crossfade above 0.
    if (recipe.loop) {
        fail("crossfade", "a loop already wraps its tail onto the start");
    }
    if (recipe.fade_in_seconds > 0.0 || recipe.fade_out_seconds > 0.0) {
        fail("crossfade", "a crossfaded sound loops and takes no fade_in or fade_out");
    }
    // A crossfade exactly as long as the sound is still accepted.
    if (recipe.crossfade_seconds > recipe.length_seconds) {
        fail("crossfade", "longer than the sound's length");
    }
}

// Passes an empty path, so messages name the bare key, such as "tempo". Checks that involve
// several fields wait until the end, when all of them hold their final values.
void read_timing(const json& node, Recipe& recipe) {
    recipe.sample_rate = integer_in(node, "sample_rate", "", 44100, 8000, 192000);
    recipe.channels = integer_in(node, "channels", "", 1, 1, 2);
    recipe.loop = flag_or(node, "loop", "", false);
    recipe.length_seconds = number_in(node, "length", "", 0.0, 0.0, 600.0);
    recipe.fade_in_seconds = number_in(node, "fade_in", "", 0.0, 0.0, 60.0);
    recipe.fade_out_seconds = number_in(node, "fade_out", "", 0.0, 0.0, 60.0);
    recipe.crossfade_seconds = number_in(node, "crossfade", "", 0.0, 0.0, 60.0);
    recipe.tail_seconds = number_in(node, "tail", "", 6.0, 0.0, 60.0);
    recipe.tempo_bpm = number_in(node, "tempo", "", 120.0, 10.0, 400.0);
    recipe.beats_per_bar = integer_in(node, "beats_per_bar", "", 4, 1, 16);
    recipe.steps_per_beat = integer_in(node, "steps_per_beat", "", 4, 1, 48);
    recipe.bars = integer_in(node, "bars", "", 1, 1, 1000);
    recipe.peak_db = number_in(node, "peak_db", "", -1.0, -60.0, 0.0);
    recipe.saturation = number_in(node, "saturation", "", 0.0, 0.0, 10.0);
    // The upper bound fits an int and the lower one is 0, so widening to the unsigned type keeps
    // the value as written.
    recipe.seed = static_cast<std::uint64_t>(integer_in(node, "seed", "", 1, 0, 1 << 30));
    // The length defaults to 0, so leaving it out is caught here as well. A loop may omit it,
    // since its bars decide how long it lasts.
    if (!recipe.loop && recipe.length_seconds <= 0.0) {
        fail("length", "a sound that does not loop needs a length in seconds");
    }
    if (recipe.crossfade_seconds > 0.0) {
        check_crossfade(recipe);
    }
}

// Both sections are optional. The fallbacks are the values the recipe already holds, so a single
// key can be changed while its neighbours keep their defaults.
void read_effects(const json& node, Recipe& recipe) {
    if (node.contains("reverb")) {
        const json& reverb =
            object_at(node["reverb"], "reverb", {"room", "damping", "width", "level"});
        recipe.reverb.room = number_in(reverb, "room", "reverb", recipe.reverb.room, 0.0, 1.0);
        recipe.reverb.damping =
            number_in(reverb, "damping", "reverb", recipe.reverb.damping, 0.0, 1.0);
        recipe.reverb.width = number_in(reverb, "width", "reverb", recipe.reverb.width, 0.0, 1.0);
        recipe.reverb.level = number_in(reverb, "level", "reverb", recipe.reverb.level, 0.0, 4.0);
    }
    if (node.contains("echo")) {
        const json& echo =
            object_at(node["echo"], "echo", {"steps", "feedback", "damping_hz", "level"});
        recipe.echo.steps = number_in(echo, "steps", "echo", recipe.echo.steps, 0.1, 64.0);
        // The limit stays below 1 because a feedback loop at 1 would not lose level from one pass
        // to the next.
        recipe.echo.feedback = number_in(echo, "feedback", "echo", recipe.echo.feedback, 0.0, 0.95);
        recipe.echo.damping_hz =
            number_in(echo, "damping_hz", "echo", recipe.echo.damping_hz, 100.0, 30000.0);
        recipe.echo.level = number_in(echo, "level", "echo", recipe.echo.level, 0.0, 4.0);
    }
}

// Reads a required object whose keys are free names, so they are not checked against a list. The
// reader receives each value with its path, such as "instruments.bass". An empty object is
// accepted and leaves the map empty.
template <typename Item, typename Reader>
void read_named(const json& node, std::string_view key, std::map<std::string, Item>& into,
                Reader reader) {
    const std::string where(key);
    const auto found = node.find(key);
    if (found == node.end() || !found->is_object()) {
        fail(where, "expected an object of named entries");
    }
    for (const auto& item : found->items()) {
        into.emplace(item.key(), reader(item.value(), child(where, item.key())));
    }
}

}  // namespace

Recipe RecipeReader::parse(const json& node) {
    // The path given here shows up only for top-level faults, as in "recipe.tmpo: unknown key".
    object_at(node, "recipe",
              {"sample_rate",    "channels",  "loop",        "length",     "fade_in",
               "fade_out",       "crossfade", "tail",        "tempo",      "beats_per_bar",
               "steps_per_beat", "bars",      "peak_db",     "saturation", "seed",
               "reverb",         "echo",      "instruments", "patterns",   "tracks"});
    Recipe recipe;
    read_timing(node, recipe);
    read_effects(node, recipe);
    // Must stay ahead of the tracks, as read_track refuses an instrument it cannot find in this
    // map.
    read_named(node, "instruments", recipe.instruments, read_instrument);
    read_named(node, "patterns", recipe.patterns,
               [&recipe](const json& item, const std::string& where) {
                   // The bar length is taken from the recipe that read_timing has filled; read
                   // earlier, it would be the default of 16 steps.
                   return read_pattern(item, where, recipe.steps_per_bar());
               });
    const auto tracks = node.find("tracks");
    // Covers a missing key, a wrong type and an empty list with one message.
    if (tracks == node.end() || !tracks->is_array() || tracks->empty()) {
        fail("tracks", "expected a list of at least one track");
    }
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        recipe.tracks.push_back(
            read_track((*tracks)[i], "tracks[" + std::to_string(i) + "]", recipe));
    }
    return recipe;
}

// Adds the file's path in front of each error raised below, so callers have a single exception
// type to handle for files that cannot be opened, malformed JSON and faulty recipes.
Recipe RecipeReader::read_file(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw RecipeError(path.string() + ": cannot be opened");
    }
    try {
        return parse(json::parse(file));
    } catch (const json::exception& error) {
        // Turns the JSON library's own exceptions, such as those for syntax errors, into a
        // RecipeError.
        throw RecipeError(path.string() + ": " + error.what());
    } catch (const RecipeError& error) {
        // Thrown anew to add the path, giving for example "song.json: tempo: expected a number".
        throw RecipeError(path.string() + ": " + error.what());
    }
}

}  // namespace synth
