// synth: renders one sound recipe into a WAV file.
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <string>

#include "synth/level_meter.hpp"
#include "synth/recipe_error.hpp"
#include "synth/recipe_reader.hpp"
#include "synth/song_renderer.hpp"
#include "synth/wav_writer.hpp"

namespace {

// Measures the sound here, so the cost of metering is paid only when levels are asked for and
// stays out of the printed render time.
void print_levels(const synth::Sound& sound, double render_seconds) {
    const synth::LevelMeter meter(sound);
    fmt::print("length {:.3f} s, {} ch, rendered in {:.2f} s\n", sound.seconds(), sound.channels,
               render_seconds);
    fmt::print("peak {:.2f} dBFS, rms {:.2f} dBFS, loop seam ratio {:.2f}\n", meter.peak_db(),
               meter.rms_db(), meter.seam_ratio());
    const auto& per_second = meter.rms_db_per_second();
    for (std::size_t second = 0; second < per_second.size(); ++second) {
        // The bar has one mark per dB above -60: a second at -20 dB gets 40. At -60 or below it is
        // empty, since the limit at zero keeps a negative length out of the unsigned cast.
        fmt::print(
            "{:4d} s {:7.2f} dB {}\n", second, per_second[second],
            std::string(static_cast<std::size_t>(std::max(0.0, 60.0 + per_second[second])), '#'));
    }
}

}  // namespace

// Returns 1 when the recipe is rejected or the WAV file cannot be written. Bad arguments and the
// help option leave through CLI11_PARSE, before anything is read or rendered.
int main(int argc, char** argv) {
    CLI::App app{"Renders a sound recipe (JSON) into a 16-bit WAV file."};
    std::string recipe_path;
    std::string wav_path;
    bool levels = false;
    app.add_option("recipe", recipe_path, "recipe file")->required()->check(CLI::ExistingFile);
    app.add_option("output", wav_path, "WAV file to write")->required();
    app.add_flag("--levels", levels, "print peak, loop seam and RMS per second");
    CLI11_PARSE(app, argc, argv);

    try {
        const auto started = std::chrono::steady_clock::now();
        const synth::Recipe recipe = synth::RecipeReader::read_file(recipe_path);
        const synth::Sound sound = synth::SongRenderer(recipe).render();
        // Taken before the file is written, so the time covers reading the recipe and rendering,
        // but not saving.
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
        if (!synth::WavWriter::write(sound, wav_path)) {
            return 1;
        }
        if (levels) {
            print_levels(sound, spent.count());
        }
    } catch (const synth::RecipeError& error) {
        // Problems in the recipe arrive here as text, for example a pattern name that
        // NoteSequencer cannot find.
        spdlog::error("synth: {}", error.what());
        return 1;
    }
    return 0;
}
