#include "game/app/run_report.hpp"

#include <spdlog/spdlog.h>

#include "engine/core/stage.hpp"
#include "engine/data/atomic_file.hpp"

namespace game {

nlohmann::json RunReport::build(const engine::Stage& stage, double seconds) {
    nlohmann::json report;
    report["screen"] = stage.current_screen_path();
    report["seconds"] = seconds;
    nlohmann::json overlays = nlohmann::json::array();
    for (const engine::Element* overlay : stage.overlays())
        overlays.push_back(overlay->name());
    report["overlays"] = overlays;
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
