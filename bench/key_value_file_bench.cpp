// Reading and writing a large sectioned file with every kind of value.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/key_value_file.hpp"

namespace {

using engine::KeyValueFile;
using engine::Value;
using engine::Vec2;

// 1 << 20 is 1,048,576 bytes, a lower bound: the text ends at the first batch of sections that
// reaches it.
constexpr size_t TARGET_BYTES = 1 << 20;

// Sections of about twenty keys, like the game's snapshot and layout files but many of them.
void fill_section(KeyValueFile& file, const std::string& section, int n) {
    // Section 3 gets x of about 4.11 and a y of 0.75: quarters are exact in binary, most multiples
    // of 1.37 are not, so numbers with short and long decimal forms are both present.
    const double x = n * 1.37;
    const Vec2 at{static_cast<float>(x), static_cast<float>(n) * 0.25f};
    file.set(section, "level", n);
    file.set(section, "timestamp", int64_t{1718000000} + n);
    file.set(section, "active", n % 2 == 0);
    file.set(section, "hit_points", x + 0.1);
    file.set(section, "speed", 1.5);
    file.set(section, "scale", 3.0);
    file.set(section, "name", "GreenCaterpillar_" + std::to_string(n));
    file.set(section, "caption", "蔬菜守城记 \"wave\" " + std::to_string(n) + "\nnext line");
    file.set(section, "position", at);
    file.set(section, "cleared_levels", Value::List{1, 2, 3, 5, 8, 13});
    file.set(section, "loadout", Value::List{"pepper", "", "corn", "onion"});
    file.set(section, "route", Value::List{Vec2{0, 0}, Vec2{120.5f, 40}, Vec2{260, 95.75f}});
    file.set(section, "placed_plants",
             Value::Map{{"Cell1", Value::Map{{"id", "pepper"}, {"level", 2}}},
                        {"Cell2", Value::Map{{"id", "pumpkin"}, {"level", 1}}}});
    file.set(section, "enemies",
             Value::List{Value::Map{{"kind", "Ant"}, {"progress", x / 1000.0}, {"at", at}},
                         Value::Map{{"kind", "Snail"}, {"hp", 12}, {"slowed", false}}});
    file.set(section, "nothing", Value());
    // The key itself holds spaces and an equals sign, and the value is a negative zero, whose sign
    // is lost if it passes through an integer.
    file.set(section, "odd key = here", -0.0);
}

// Sections are added 64 at a time, 0 to 63, then 64 to 127, and the whole file is written out
// again after each batch to measure it. The section count is therefore a multiple of 64.
std::string big_file_text() {
    KeyValueFile file;
    std::string text;
    for (int n = 0; text.size() < TARGET_BYTES; n += 64) {
        for (int i = n; i < n + 64; ++i)
            fill_section(file, "section_" + std::to_string(i), i);
        text = file.to_text();
    }
    return text;
}

// Built on the first call and kept for the process, so both benchmarks work on the same text. They
// call it before their timed loops, which keeps the costly build out of the results.
const std::string& shared_text() {
    static const std::string text = big_file_text();
    return text;
}

// One file object takes every parse, so from the second round on the time includes dealing with
// the contents left by the previous one.
void BM_Parse(benchmark::State& state) {
    const std::string& text = shared_text();
    KeyValueFile file;
    for (auto _ : state) {
        if (file.parse(text) != KeyValueFile::Error::none)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["sections"] = static_cast<double>(file.sections().size());
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_ToText(benchmark::State& state) {
    KeyValueFile file;
    file.parse(shared_text());
    size_t bytes = 0;
    for (auto _ : state) {
        // The string is created and destroyed inside the loop, so its allocation and release count
        // towards the time.
        const std::string text = file.to_text();
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ToText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
