#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/element.hpp"
#include "engine/core/layout_source.hpp"
#include "engine/core/screen_error.hpp"

namespace engine {

class TypeRegistry;

// Builds elements from layout files: {"type": ..., "name": ..., "props": {...},
// "children": [...]}, with "instance": "scenes/x" including another layout. A layout path
// "scenes/battle_map" names <data dir>/scenes/battle_map.json (a trailing ".json" is
// allowed). Errors name the file and the element path.
//
// - "type" is required unless the node has "instance"; an instance node may repeat the
//   instanced root's type but not name another.
// - "name" defaults to the type (an instance keeps the instanced root's name); names are
//   non-empty and hold no '/'.
// - "props" apply in the order the file writes them. On an instance node they apply after
//   the instanced layout's own, and its "children" come after the instanced root's.
// - Any other key is refused, so a misspelt "chidren" does not pass silently.
// - Paths that could leave the data folder (absolute, "..", "." or empty parts) are refused
//   as not found, with a warning: script and command-line input must not reach other files.
// - Instances nest at most MAX_INSTANCE_DEPTH deep and never in a cycle; elements nest at
//   most MAX_NESTING deep; one layout makes at most MAX_ELEMENTS elements; property values
//   nest at most MAX_VALUE_DEPTH deep; a layout file holds at most MAX_FILE_BYTES.
class LayoutLoader : public LayoutSource {
public:
    static constexpr int MAX_INSTANCE_DEPTH = 32;
    static constexpr int MAX_NESTING = 128;
    static constexpr size_t MAX_ELEMENTS = 100'000;
    static constexpr int MAX_VALUE_DEPTH = 32;
    static constexpr uint64_t MAX_FILE_BYTES = 4 * 1024 * 1024;

    LayoutLoader(const TypeRegistry& types, std::filesystem::path data_dir);

    Result instantiate(std::string_view layout_path) override;
    // Builds from a text; its instances still come from the data folder.
    Result instantiate_text(std::string_view json_text, std::string_view file_label);
    const std::filesystem::path& data_dir() const { return data_dir_; }
    // The file a layout path names; empty for a path that is refused.
    std::filesystem::path file_of(std::string_view layout_path) const;

private:
    // One element of a layout file, checked for shape once and kept.
    struct Node {
        std::string type;
        std::string name;
        std::string instance;
        std::vector<std::pair<std::string, nlohmann::json>> props;
        std::vector<Node> children;
    };
    // What one instantiate call carries down the tree.
    struct Build {
        std::vector<std::string> chain;  // layouts being instanced, outermost first
        std::vector<std::string> sites;  // "file: /path" of each instance node on the way
        size_t elements = 0;
        Result failure;
    };
    struct Built {
        std::unique_ptr<Element> element;
        std::string type;
    };

    static std::optional<std::string> normalized(std::string_view layout_path);
    const Node* document(const std::string& layout_path, Build& build);
    static std::optional<Node> parse(std::string_view text, const std::string& file,
                                     Result& failure);
    static bool read_node(const nlohmann::ordered_json& json, const std::string& file,
                          const std::string& parent_path, size_t index, int depth, Node& out,
                          Result& failure);
    static bool read_props(const nlohmann::ordered_json& json, const std::string& file,
                           const std::string& path, Node& out, Result& failure);
    static bool read_children(const nlohmann::ordered_json& json, const std::string& file,
                              const std::string& path, int depth, Node& out, Result& failure);

    std::optional<Built> build_layout(const std::string& layout_path, int depth, Build& build);
    std::optional<Built> build_node(const Node& node, const std::string& file,
                                    const std::string& parent_path, int depth, Build& build);
    std::optional<Built> create(const Node& node, const std::string& file, const std::string& path,
                                int depth, Build& build);
    bool apply_props(const Node& node, Built& built, const std::string& file,
                     const std::string& path, Build& build);
    static std::string with_sites(const Build& build, std::string message);
    static bool fail(Build& build, ScreenError error, std::string message);
    static Result finish(std::optional<Built> built, Build& build);

    const TypeRegistry& types_;
    std::filesystem::path data_dir_;
    // Layout files read and checked, kept: enemies and cells are instanced many times.
    std::map<std::string, Node, std::less<>> parsed_;
    // Out-of-range values already warned about, so that an enemy made many times warns once.
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
