/*
 * Gathers the state of a run into one JSON object and saves it as indented text. The stage
 * supplies the screen path, the overlays and, when it has them, the services with the run's
 * choices.
 */
#include "game/app/run_report.hpp"

#include <spdlog/spdlog.h>

#include "engine/core/stage.hpp"
#include "engine/data/atomic_file.hpp"
#include "game/services/services.hpp"

namespace game {
namespace {

// The choices the run carries from screen to screen, whichever screen is up.
nlohmann::json run_choices(const RunState& run) {
    return {
        {"level", run.selected_level},    {"difficulty", run.selected_difficulty},
        {"hero", run.selected_character}, {"loadout", run.selected_loadout},
        {"talent", run.selected_talent},
    };
}

}  // namespace

nlohmann::json RunReport::build(const engine::Stage& stage, double seconds) {
    nlohmann::json report;
    report["screen"] = stage.current_screen_path();
    report["seconds"] = seconds;
    // Without services the "run" key is absent, not null.
    if (const auto* services = stage.service<Services>())
        report["run"] = run_choices(services->run_state);
    // Made an array from the start, so that no open overlay gives [] and not null.
    nlohmann::json overlays = nlohmann::json::array();
    for (const engine::Element* overlay : stage.overlays())
        overlays.push_back(overlay->name());
    report["overlays"] = overlays;
    // Null both for no screen and for one that does not implement Reporting. The key is the
    // screen's own choice, and one equal to a key set above would replace that entry.
    if (const auto* reporting = dynamic_cast<const Reporting*>(stage.current_screen())) {
        report[reporting->report_key()] = reporting->report();
    }
    return report;
}

bool RunReport::write(const std::filesystem::path& file, const nlohmann::json& report) {
    std::string error;
    if (!engine::AtomicFile::write(file, report.dump(2) + "\n", error)) {
        spdlog::error("Report: cannot write {}: {}", file.string(), error);
        return false;
    }
    return true;
}

}  // namespace game
