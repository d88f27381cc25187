/*
 * Turns a family name and a weight into a font file by asking fontconfig for its nearest match.
 * The request pattern gets the user's and fontconfig's own defaults before matching, and the
 * answer is then checked against the requested family, because matching alone accepts substitutes.
 * Patterns are held by PatternPtr, so each early return frees them.
 */
#include "engine/platform/sdl/font_locator.hpp"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <memory>

namespace engine {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Folds case one byte at a time, so names must agree in byte length. The cast keeps bytes above
// 127 in the range std::tolower accepts.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// A face lists several family names (localised ones too); any may be the one asked for.
bool has_family(FcPattern* face, std::string_view family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (same_name(reinterpret_cast<const char*>(name), family))
            return true;
    }
    return false;
}

}  // namespace

std::optional<FontFace> FontLocator::find(std::string_view family, bool bold) {
    if (!FcInit())
        return std::nullopt;
    // A string_view need not end in a null, which fontconfig's C strings require.
    const std::string family_name(family);
    PatternPtr wanted(FcPatternCreate());
    if (!wanted)
        return std::nullopt;
    FcPatternAddString(wanted.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family_name.c_str()));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, wanted.get(), &result));
    if (!match || result != FcResultMatch || !has_family(match.get(), family))
        return std::nullopt;

    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FontFace face;
    // Copied here because the string belongs to `match` and goes with it.
    face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    // Judges the face found, not the request: asking for bold in a family with only a regular face
    // gives false.
    face.bold = weight >= FC_WEIGHT_BOLD;
    return face;
}

}  // namespace engine
