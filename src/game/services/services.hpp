#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/random_source.hpp"

namespace game {

// Everything that outlives a screen, built once by main and reachable from the tree. Each
// test builds its own.
struct Services {
    std::filesystem::path user_dir;
    std::vector<std::string> user_args;
    engine::RandomSource random;
};

}  // namespace game
