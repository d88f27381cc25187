#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>

#include "synth/recipe.hpp"

namespace synth {

// Reads a JSON sound recipe. Anything it does not understand, an unknown key included, is
// a RecipeError naming the file and the field, so a typo never renders silently wrong.
class RecipeReader {
public:
    static Recipe read_file(const std::filesystem::path& path);
    static Recipe parse(const nlohmann::json& json);
};

}  // namespace synth
