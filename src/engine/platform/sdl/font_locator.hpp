#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A font face on disk: a file and, for collections (.ttc), which face in it.
struct FontFace {
    std::string file;
    int index = 0;
    bool bold = false;  // the face itself is bold, so no fake emboldening is needed
};

// Finds installed fonts through fontconfig by family name, so no path is ever written down.
class FontLocator {
public:
    // The best face of `family`, bold or regular; nothing when fontconfig has no face of that
    // family (it would otherwise answer with some unrelated fallback font).
    static std::optional<FontFace> find(std::string_view family, bool bold);
};

}  // namespace engine
