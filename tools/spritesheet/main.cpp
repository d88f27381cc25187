// spritesheet: build-time tool of the art pipeline (cmake/Art.cmake).
//   spritesheet pack --sheet OUT.png --description OUT.json [--animations PLAYBACK.json]
//   FRAME.png... spritesheet jpeg [--quality Q] IN.png OUT.jpg
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "sprite_sheet.hpp"
#include "surface.hpp"

namespace {

// Frame rates, loop flags and the game's names of the animations, when the set has them.
std::optional<nlohmann::json> read_playback(const std::filesystem::path& file) {
    // No file is not an error: the optional then holds a JSON null, which makes the sheet
    // description list bare rectangles. An empty optional means failure.
    if (file.empty())
        return nlohmann::json(nullptr);
    std::ifstream in(file);
    // The last argument turns parse exceptions off, so broken or unreadable input gives a
    // discarded value. That fails is_object just as an array or a number does.
    auto playback = nlohmann::json::parse(in, nullptr, false);
    if (!playback.is_object()) {
        spdlog::error("{}: not a JSON object of animations", file.string());
        return std::nullopt;
    }
    return playback;
}

// Playback is read first, so a bad file ends the run before any picture is loaded.
bool pack(const std::vector<std::filesystem::path>& frames, const std::filesystem::path& sheet,
          const std::filesystem::path& description, const std::filesystem::path& playback_file) {
    const auto playback = read_playback(playback_file);
    if (!playback)
        return false;
    const auto packed = SpriteSheet::assemble(frames);
    return packed && packed->write(sheet, description, *playback);
}

bool to_jpeg(const std::filesystem::path& input, const std::filesystem::path& output, int quality) {
    const Surface picture = Surface::load(input);
    if (!picture.valid())
        return false;
    // For a bare name such as OUT.jpg the parent path is empty, and create_directories may report
    // an error. The error code overload keeps that from throwing, and the save decides the result.
    std::error_code ignored;
    std::filesystem::create_directories(output.parent_path(), ignored);
    return picture.save_jpeg(output, quality);
}

}  // namespace

int main(int argc, char** argv) {
    // Build-tool messages belong on stderr, next to the compiler's.
    spdlog::set_default_logger(spdlog::stderr_color_st("spritesheet"));
    spdlog::set_pattern("spritesheet: %l: %v");
    CLI::App app{"Packs animation frames into sprite sheets and converts pictures to JPEG."};
    // Exactly one subcommand must be given, so the choice after parsing needs only two branches.
    app.require_subcommand(1);

    // CLI11 keeps references to these variables and fills them during the parse, so they must
    // outlive it.
    std::vector<std::filesystem::path> frames;
    std::filesystem::path sheet, description, playback;
    auto* pack_command = app.add_subcommand("pack", "pack <animation>_<nn>.png frames");
    pack_command->add_option("--sheet", sheet, "sheet picture to write (PNG)")->required();
    pack_command->add_option("--description", description, "sheet description (JSON)")->required();
    // Left out, playback stays an empty path, which read_playback accepts.
    pack_command->add_option("--animations", playback, "names, frame rates and loop flags (JSON)")
        ->check(CLI::ExistingFile);
    pack_command->add_option("frames", frames, "frame pictures")
        ->required()
        ->check(CLI::ExistingFile);

    std::filesystem::path input, output;
    int quality = 90;
    auto* jpeg_command = app.add_subcommand("jpeg", "convert a picture to JPEG");
    jpeg_command->add_option("input", input, "picture to read")
        ->required()
        ->check(CLI::ExistingFile);
    jpeg_command->add_option("output", output, "JPEG file to write")->required();
    // Without the option quality stays 90; 0 or 101 is refused during the parse.
    jpeg_command->add_option("--quality", quality, "JPEG quality")->check(CLI::Range(1, 100));

    // On bad arguments or --help this macro returns from main with CLI11's own exit code, so
    // nothing below runs.
    CLI11_PARSE(app, argc, argv);
    const bool done = pack_command->parsed() ? pack(frames, sheet, description, playback)
                                             : to_jpeg(input, output, quality);
    return done ? 0 : 1;
}
