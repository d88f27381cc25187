/*
 * Checks that a JSON recipe becomes a Recipe, and that a faulty one is refused with a message
 * saying where the fault is. small_loop() supplies one valid recipe; the first test reads it as it
 * stands, and each broken case damages its own copy in one respect before parsing it. The messages
 * carry the path of the field, which is what the recipe's writer needs to find the mistake.
 */
#include "synth/recipe_reader.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "synth/recipe_error.hpp"

namespace {

using nlohmann::json;
using synth::RecipeError;
using synth::RecipeReader;

// The lengths must agree for the recipe to be valid. The motif has 4 + 4 + 8 = 16 steps, one bar;
// the sequence plays it once, then twice more, then rests a bar, giving 64 steps for the 4 bars.
// Changing a length here also changes the numbers expected in the broken cases.
json small_loop() {
    return json::parse(R"({
        "loop": true, "tempo": 120, "bars": 4,
        "instruments": {"pluck": {"layers": [{"wave": "triangle"}],
                                  "envelope": {"attack": 0.01, "release": 0.2}, "pan": 0.5}},
        "patterns": {"motif": {"bars": 1, "notes": ["C4:4 E4:4 |", "G4:8"]}},
        "tracks": [{"instrument": "pluck", "sequence": ["motif", "motif+5*2", {"rest": 1}]}]
    })");
}

TEST(RecipeReader, ReadsASmallLoop) {
    const synth::Recipe recipe = RecipeReader::parse(small_loop());
    EXPECT_TRUE(recipe.loop);
    // The recipe names no channel count, so this is the default.
    EXPECT_EQ(recipe.channels, 1);
    ASSERT_EQ(recipe.patterns.at("motif").notes.size(), 3U);
    EXPECT_DOUBLE_EQ(recipe.instruments.at("pluck").pan, 0.5);
    EXPECT_EQ(recipe.instruments.at("pluck").layers.at(0).wave, synth::Waveform::triangle);
    const auto& sequence = recipe.tracks.at(0).sequence;
    ASSERT_EQ(sequence.size(), 3U);
    // "motif+5*2" splits into the pattern, a transposition of 5 semitones and 2 passes.
    EXPECT_EQ(sequence[1].pattern, "motif");
    EXPECT_EQ(sequence[1].transpose, 5);
    EXPECT_EQ(sequence[1].repeat, 2);
    // An empty pattern name marks a rest, and its one bar becomes 16 steps.
    EXPECT_TRUE(sequence[2].pattern.empty());
    EXPECT_EQ(sequence[2].rest_steps, 16);
}

// One way to spoil the valid recipe. The message is a part that the error text must contain, so
// wording around it may change freely.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> damage;
    const char* message;
};

class BrokenRecipe : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRecipe, IsRefusedNamingTheField) {
    json recipe = small_loop();
    GetParam().damage(recipe);
    try {
        RecipeReader::parse(recipe);
        // Reached only if the parser accepts the recipe. An exception of another type is not
        // caught below and fails the test as well.
        FAIL() << GetParam().what << ": accepted";
    } catch (const RecipeError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << GetParam().what << ": " << error.what();
    }
}

// Each damage leaves the rest of the recipe valid so that the expected complaint is the one
// raised. The bad note keeps its 16 steps, for example, so the pattern is not refused for its
// length. With 3 bars the piece has 48 steps, too few for the sequence's 64.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenRecipe,
    ::testing::Values(
        BrokenCase{"misspelt top key", [](json& r) { r["tempoo"] = 100; }, "tempoo: unknown key"},
        BrokenCase{"misspelt envelope key",
                   [](json& r) { r["instruments"]["pluck"]["envelope"]["relase"] = 1; },
                   "instruments.pluck.envelope.relase: unknown key"},
        BrokenCase{"value out of range", [](json& r) { r["instruments"]["pluck"]["pan"] = 3; },
                   "instruments.pluck.pan: expected a value from -1 to 1"},
        BrokenCase{"wrong type", [](json& r) { r["tempo"] = "fast"; }, "tempo: expected a number"},
        BrokenCase{"unknown wave",
                   [](json& r) { r["instruments"]["pluck"]["layers"][0]["wave"] = "organ"; },
                   "instruments.pluck.layers[0].wave: 'organ'"},
        BrokenCase{"silent instrument", [](json& r) { r["instruments"]["pluck"].erase("layers"); },
                   "instruments.pluck: an instrument needs layers or noise"},
        BrokenCase{"pattern shorter than its bars",
                   [](json& r) { r["patterns"]["motif"]["notes"] = "C4:4"; },
                   "patterns.motif: 4 steps written, 1 bars need 16"},
        BrokenCase{"bad note name", [](json& r) { r["patterns"]["motif"]["notes"] = "Q4:16"; },
                   "patterns.motif.notes: note 'Q4:16'"},
        BrokenCase{"unknown instrument", [](json& r) { r["tracks"][0]["instrument"] = "nope"; },
                   "tracks[0].instrument: unknown instrument 'nope'"},
        BrokenCase{"unknown pattern", [](json& r) { r["tracks"][0]["sequence"][0] = "nope"; },
                   "tracks[0].sequence[0]: unknown pattern 'nope'"},
        BrokenCase{"no repeat", [](json& r) { r["tracks"][0]["sequence"][1] = "motif*0"; },
                   "tracks[0].sequence[1]: '0' is not a whole number from 1"},
        BrokenCase{"sequence longer than the piece", [](json& r) { r["bars"] = 3; },
                   "tracks[0]: the sequence lasts 64 steps, the piece 48"},
        BrokenCase{"one-shot without a length", [](json& r) { r["loop"] = false; },
                   "length: a sound that does not loop needs a length"},
        BrokenCase{"no tracks", [](json& r) { r["tracks"] = json::array(); },
                   "tracks: expected a list"},
        BrokenCase{"crossfade on a loop", [](json& r) { r["crossfade"] = 0.5; },
                   "crossfade: a loop already wraps"},
        BrokenCase{
            "crossfade with a fade",
            [](json& r) {
                // Looping is turned off and a length given, since either would otherwise be a
                // fault of its own. The fade is then the only conflict with the crossfade.
                r.update({{"loop", false}, {"length", 1.0}, {"crossfade", 0.2}, {"fade_out", 0.1}});
            },
            "crossfade: a crossfaded sound loops and takes no fade_in or fade_out"},
        BrokenCase{"crossfade longer than the sound",
                   [](json& r) {
                       // A crossfade of 1.5 s cannot fit in a sound of 1 s.
                       r.update({{"loop", false}, {"length", 1.0}, {"crossfade", 1.5}});
                   },
                   "crossfade: longer than the sound's length"},
        BrokenCase{
            "crackle without pops",
            [](json& r) {
                // The rate sits three levels down, so this also checks that the path is built up
                // through nested objects.
                r["instruments"]["pluck"]["noise"] = {{"gain", 1.0}, {"crackle", {{"rate", 0}}}};
            },
            "instruments.pluck.noise.crackle.rate: expected a value from 0.1 to 20000"}));

// A file that cannot be opened raises the same error type as a bad recipe, so a caller has one
// kind of failure to handle.
TEST(RecipeReader, NamesTheFileItCannotRead) {
    try {
        RecipeReader::read_file("/nonexistent/recipe.json");
        FAIL();
    } catch (const RecipeError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/recipe.json"), std::string::npos);
    }
}

}  // namespace
