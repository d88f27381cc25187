#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Stage;
}

namespace game {

// The summary `--report` writes at exit: the current screen, the run's choices and what is
// open over it. A screen with more to say (the battle) adds its own part by implementing
// `Reporting`.
class RunReport {
public:
    class Reporting {
    public:
        virtual ~Reporting() = default;
        virtual std::string report_key() const = 0;
        virtual nlohmann::json report() const = 0;
    };

    static nlohmann::json build(const engine::Stage& stage, double seconds);
    // Writes atomically; false with a logged error when it cannot.
    static bool write(const std::filesystem::path& file, const nlohmann::json& report);
};

}  // namespace game
