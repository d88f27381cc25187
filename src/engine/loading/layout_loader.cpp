/*
 * Turns JSON layouts into trees of elements in two passes. The first checks the text and turns it
 * into Node records, which for layout files are kept by path, so a layout instanced many times is
 * read once. The second walks those records, makes each element through the type registry, applies
 * its properties and then attaches its children; an instance node goes back through build_layout
 * for the layout it names. One Build per call carries the open layouts, the instance sites, the
 * element count and the failure. A step that fails records its reason there and returns empty, and
 * its callers unwind without adding another.
 */
#include "engine/loading/layout_loader.hpp"

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <system_error>

#include "engine/data/bounded_file.hpp"
#include "engine/data/data_paths.hpp"
#include "engine/data/json_text.hpp"
#include "engine/loading/type_registry.hpp"

namespace engine {

namespace {

constexpr std::string_view EXTENSION = ".json";
// A key added to the layout format must be listed here as well as read in read_node, which refuses
// a node holding a key outside this list.
constexpr std::array<std::string_view, 5> NODE_KEYS{"type", "name", "props", "children",
                                                    "instance"};

bool is_node_key(std::string_view key) {
    return std::find(NODE_KEYS.begin(), NODE_KEYS.end(), key) != NODE_KEYS.end();
}

// The depth test comes first, so a plain value counts as a level too and the recursion stops one
// step past the limit. The value itself is depth 0: a number inside 32 nested lists sits at depth
// 32 and passes, inside 33 it fails.
bool nests_within(const nlohmann::ordered_json& value, int depth) {
    if (depth > LayoutLoader::MAX_VALUE_DEPTH)
        return false;
    if (!value.is_structured())
        return true;
    return std::all_of(value.begin(), value.end(),
                       [depth](const auto& item) { return nests_within(item, depth + 1); });
}

// Element paths in messages join names with '/', so a name holding one would read as two elements.
bool is_valid_name(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos;
}

// What to call a node in a message before its element exists.
std::string label_of(const nlohmann::ordered_json& json, size_t index) {
    // Tries the keys in this order and passes over a value that is no text, is empty or holds '/'.
    // A third child with only "instance": "scenes/enemy" therefore becomes "[2]", as the index
    // counts from 0.
    for (const char* key : {"name", "type", "instance"}) {
        const auto it = json.find(key);
        if (it != json.end() && it->is_string() &&
            is_valid_name(it->get_ref<const std::string&>())) {
            return it->get<std::string>();
        }
    }
    return fmt::format("[{}]", index);
}

// Drops the layouts that lead up to the cycle: with a chain of a, b, c and b met again, the text
// is "b -> c -> b".
std::string instance_chain(const std::vector<std::string>& chain, const std::string& again) {
    const auto first = std::find(chain.begin(), chain.end(), again);
    std::string text;
    for (auto it = first; it != chain.end(); ++it)
        text += *it + " -> ";
    return text + again;
}

}  // namespace

// The registry is held by reference and must outlive the loader.
LayoutLoader::LayoutLoader(const TypeRegistry& types, std::filesystem::path data_dir)
    : types_(types), data_dir_(std::move(data_dir)) {}

// Each call starts with a fresh Build, so counts and failures do not carry over; only the parsed
// layouts and the warnings already given last from call to call.
LayoutLoader::Result LayoutLoader::instantiate(std::string_view layout_path) {
    Build build;
    auto built = build_layout(std::string(layout_path), 0, build);
    return finish(std::move(built), build);
}

// The text is neither kept in parsed_ nor entered in the chain, since no layout path names it. The
// label serves only in messages and is used as given, without an added ".json".
LayoutLoader::Result LayoutLoader::instantiate_text(std::string_view json_text,
                                                    std::string_view file_label) {
    const std::string file(file_label);
    Build build;
    // A parse failure can be returned as it stands: no instance has been entered yet, so there are
    // no sites to add.
    const auto root = parse(json_text, file, build.failure);
    if (!root)
        return std::move(build.failure);
    auto built = build_node(*root, file, "", 0, build);
    return finish(std::move(built), build);
}

std::filesystem::path LayoutLoader::file_of(std::string_view layout_path) const {
    const auto path = normalized(layout_path);
    if (!path)
        return {};
    return data_dir_ / (*path + std::string(EXTENSION));
}

// Strips one ".json" and then checks the rest, so "scenes/a" and "scenes/a.json" become the same
// key for both the cache and the cycle check.
std::optional<std::string> LayoutLoader::normalized(std::string_view layout_path) {
    if (layout_path.ends_with(EXTENSION))
        layout_path.remove_suffix(EXTENSION.size());
    if (!DataPaths::stays_inside(layout_path))
        return std::nullopt;
    return std::string(layout_path);
}

// Expects a path that normalized has already passed, and uses it as the key. Only a layout that
// parsed is kept: a failed one is read again at the next request, while a later change to a kept
// file goes unnoticed.
const LayoutLoader::Node* LayoutLoader::document(const std::string& layout_path, Build& build) {
    const auto cached = parsed_.find(layout_path);
    if (cached != parsed_.end())
        return &cached->second;
    const std::string file = layout_path + std::string(EXTENSION);
    const std::filesystem::path full = data_dir_ / file;
    // The error_code form does not throw. A lookup that fails outright gives a status that does
    // not count as existing, so it ends as not_found too.
    std::error_code ec;
    const auto status = std::filesystem::status(full, ec);
    if (!std::filesystem::exists(status)) {
        fail(build, ScreenError::not_found,
             fmt::format("{}: no such layout ({})", file, full.string()));
        return nullptr;
    }
    // Holds the reason for a directory or other special file, for which no read is tried;
    // otherwise it is handed to the read for its own reason.
    std::string read_error = "not a regular file";
    const auto text = std::filesystem::is_regular_file(status)
                          ? BoundedFile::read(full, MAX_FILE_BYTES, read_error)
                          : std::nullopt;
    if (!text) {
        fail(build, ScreenError::cannot_read, fmt::format("{}: {}", file, read_error));
        return nullptr;
    }
    auto root = parse(*text, file, build.failure);
    if (!root) {
        // parse knows nothing of the Build, so its message lacks the instance sites. Passing the
        // same error and text through fail adds them.
        fail(build, build.failure.error, std::move(build.failure.message));
        return nullptr;
    }
    // build_node holds references into this record while nested instances add more entries.
    // std::map leaves its elements in place on insertion; a container that moves them would leave
    // those references dangling.
    return &parsed_.emplace(layout_path, std::move(*root)).first->second;
}

// Checks shape only. Unknown types and bad property values come to light when the elements are
// built, as this step has no registry at hand.
std::optional<LayoutLoader::Node> LayoutLoader::parse(std::string_view text,
                                                      const std::string& file, Result& failure) {
    std::string error;
    const auto json = JsonText::parse_ordered(text, error);
    if (!json) {
        failure = {nullptr, ScreenError::parse_error, fmt::format("{}: {}", file, error)};
        return std::nullopt;
    }
    Node root;
    if (!read_node(*json, file, "", 0, 0, root, failure))
        return std::nullopt;
    return root;
}

// Works with read_children as one recursion and stops at the first fault. The record may then be
// half filled, which does no harm because parse drops it.
bool LayoutLoader::read_node(const nlohmann::ordered_json& json, const std::string& file,
                             const std::string& parent_path, size_t index, int depth, Node& out,
                             Result& failure) {
    const auto refuse = [&](const std::string& path, std::string_view what) {
        failure = {nullptr, ScreenError::parse_error, fmt::format("{}: {}: {}", file, path, what)};
        return false;
    };
    if (!json.is_object()) {
        // A value that is no object has no keys to take a label from, so the path uses its index.
        return refuse(fmt::format("{}/[{}]", parent_path, index),
                      fmt::format("an element must be an object, not {}", json.type_name()));
    }
    const std::string path = parent_path + "/" + label_of(json, index);
    // Depth counts from 0 at the root of this file. build_node tests the limit again, because
    // instanced layouts add their own levels below the node that names them.
    if (depth > MAX_NESTING) {
        return refuse(path, fmt::format("elements nest deeper than {}", MAX_NESTING));
    }
    for (const auto& item : json.items()) {
        if (!is_node_key(item.key()))
            return refuse(path, fmt::format("unknown key '{}'", item.key()));
    }
    // An absent key passes and leaves the target empty, while an empty text is refused. Later code
    // can therefore take an empty string to mean that the key was not written.
    const auto text_of = [&](const char* key, std::string& target) {
        const auto it = json.find(key);
        if (it == json.end())
            return true;
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            return refuse(path, fmt::format("\"{}\" must be a non-empty text", key));
        }
        target = it->get<std::string>();
        return true;
    };
    if (!text_of("type", out.type) || !text_of("instance", out.instance) ||
        !text_of("name", out.name)) {
        return false;
    }
    if (!out.name.empty() && !is_valid_name(out.name)) {
        return refuse(path, fmt::format("name '{}' must not hold '/'", out.name));
    }
    // Both may be given together: the instance then makes the element, and create compares the
    // type with what came out.
    if (out.type.empty() && out.instance.empty()) {
        return refuse(path, "an element needs a \"type\" or an \"instance\"");
    }
    return read_props(json, file, path, out, failure) &&
           read_children(json, file, path, depth, out, failure);
}

bool LayoutLoader::read_props(const nlohmann::ordered_json& json, const std::string& file,
                              const std::string& path, Node& out, Result& failure) {
    const auto props = json.find("props");
    if (props == json.end())
        return true;
    if (!props->is_object()) {
        failure = {nullptr, ScreenError::parse_error,
                   fmt::format("{}: {}: \"props\" must be an object", file, path)};
        return false;
    }
    out.props.reserve(props->size());
    for (const auto& item : props->items()) {
        // Tested before the conversion below, which recurses through the whole value.
        if (!nests_within(item.value(), 0)) {
            failure = {nullptr, ScreenError::parse_error,
                       fmt::format("{}: {}: property '{}' nests deeper than {}", file, path,
                                   item.key(), MAX_VALUE_DEPTH)};
            return false;
        }
        // The list keeps the properties in file order, which is the order they are applied in.
        // Objects inside a value become plain json and have their keys sorted.
        out.props.emplace_back(item.key(), nlohmann::json(item.value()));
    }
    return true;
}

bool LayoutLoader::read_children(const nlohmann::ordered_json& json, const std::string& file,
                                 const std::string& path, int depth, Node& out, Result& failure) {
    const auto children = json.find("children");
    if (children == json.end())
        return true;
    if (!children->is_array()) {
        failure = {nullptr, ScreenError::parse_error,
                   fmt::format("{}: {}: \"children\" must be a list", file, path)};
        return false;
    }
    // Sized up front so that each child is read straight into its final slot, in file order.
    out.children.resize(children->size());
    for (size_t i = 0; i < children->size(); ++i) {
        if (!read_node((*children)[i], file, path, i, depth + 1, out.children[i], failure)) {
            return false;
        }
    }
    return true;
}

// The root is built at the depth it is given and with an empty parent path, so element paths start
// anew in each file; the instance sites tell where that file was used.
std::optional<LayoutLoader::Built> LayoutLoader::build_layout(const std::string& layout_path,
                                                              int depth, Build& build) {
    const auto path = normalized(layout_path);
    if (!path) {
        spdlog::warn("LayoutLoader: refused layout path '{}': it leaves the data folder",
                     layout_path);
        fail(build, ScreenError::not_found,
             fmt::format("layout path '{}' leaves the data folder", layout_path));
        return std::nullopt;
    }
    const std::string file = *path + std::string(EXTENSION);
    // Only layouts still open are in the chain, so two siblings may instance the same layout,
    // while one that reaches itself again is refused.
    if (std::find(build.chain.begin(), build.chain.end(), *path) != build.chain.end()) {
        fail(build, ScreenError::parse_error,
             fmt::format("{}: instance cycle {}", file, instance_chain(build.chain, *path)));
        return std::nullopt;
    }
    // The outermost named layout counts as well: 32 may be open at once, and the 33rd is refused.
    if (build.chain.size() >= static_cast<size_t>(MAX_INSTANCE_DEPTH)) {
        fail(build, ScreenError::parse_error,
             fmt::format("{}: instances nest deeper than {}", file, MAX_INSTANCE_DEPTH));
        return std::nullopt;
    }
    const Node* root = document(*path, build);
    if (!root)
        return std::nullopt;
    // The push and pop must stay paired around the build, on failure too. An entry left behind
    // would make the next use of this layout look like a cycle.
    build.chain.push_back(*path);
    auto built = build_node(*root, file, "", depth, build);
    build.chain.pop_back();
    return built;
}

// An instance node comes back from create as a finished root with its own properties and children.
// Applying this node's properties and children afterwards is what lets them override and extend
// it.
std::optional<LayoutLoader::Built> LayoutLoader::build_node(const Node& node,
                                                            const std::string& file,
                                                            const std::string& parent_path,
                                                            int depth, Build& build) {
    if (depth > MAX_NESTING) {
        fail(build, ScreenError::parse_error,
             fmt::format("{}: {}: elements nest deeper than {}", file, parent_path, MAX_NESTING));
        return std::nullopt;
    }
    // Instances can multiply without a cycle: if each layout instances the next one twice, the
    // 17th level down alone has 131072 elements, past the limit of 100000 though well within the
    // instance depth. Counting before creation stops this early.
    if (++build.elements > MAX_ELEMENTS) {
        fail(build, ScreenError::parse_error,
             fmt::format("{}: {}: more than {} elements", file, parent_path, MAX_ELEMENTS));
        return std::nullopt;
    }
    auto built = create(node, file, parent_path, depth, build);
    if (!built)
        return std::nullopt;
    // Uses the name the element ended up with, which for an unnamed instance node comes from the
    // instanced root.
    const std::string path = parent_path + "/" + built->element->name();
    if (!apply_props(node, *built, file, path, build))
        return std::nullopt;
    for (const Node& child_node : node.children) {
        auto child = build_node(child_node, file, path, depth + 1, build);
        if (!child)
            return std::nullopt;
        // The parent takes ownership only once the child's whole subtree is done. On failure the
        // partly built elements are freed as the unique_ptrs go out of scope.
        built->element->add_child(std::move(child->element));
    }
    return built;
}

// Returns the element with the type name under which its properties are looked up. For an instance
// that is the type of the instanced root, passed up unchanged through nested instances.
std::optional<LayoutLoader::Built> LayoutLoader::create(const Node& node, const std::string& file,
                                                        const std::string& parent_path, int depth,
                                                        Build& build) {
    if (node.instance.empty()) {
        auto element = types_.create(node.type);
        if (!element) {
            fail(build, ScreenError::unknown_type,
                 fmt::format("{}: {}/{}: unknown type '{}'", file, parent_path,
                             node.name.empty() ? node.type : node.name, node.type));
            return std::nullopt;
        }
        element->set_name(node.name.empty() ? node.type : node.name);
        return Built{std::move(element), node.type};
    }
    // Must be in place while the instanced layout is built, as fail and the warnings read the
    // sites at the moment they write their text.
    build.sites.push_back(
        fmt::format("{}: {}/{}", file, parent_path, node.name.empty() ? node.instance : node.name));
    // The depth is not raised, because the instanced root takes this node's place in the tree.
    auto built = build_layout(node.instance, depth, build);
    build.sites.pop_back();
    if (!built)
        return std::nullopt;
    if (!node.name.empty())
        built->element->set_name(node.name);
    // Compares the names exactly, so naming a base of the instanced type is refused too. This
    // node's site is already popped, since the message itself says where the node is.
    if (!node.type.empty() && node.type != built->type) {
        fail(build, ScreenError::parse_error,
             fmt::format("{}: {}/{}: type '{}' differs from the instanced layout's type '{}'", file,
                         parent_path, built->element->name(), node.type, built->type));
        return std::nullopt;
    }
    return built;
}

// Stops at the first refused value, which fails the whole build. An out-of-range value only warns,
// and the properties after it are still applied.
bool LayoutLoader::apply_props(const Node& node, Built& built, const std::string& file,
                               const std::string& path, Build& build) {
    std::string error;
    for (const auto& [property, value] : node.props) {
        const auto applied = types_.apply(*built.element, built.type, property, value, error);
        if (applied == TypeRegistry::Applied::refused) {
            return fail(build, ScreenError::bad_property,
                        fmt::format("{}: {}: {}", file, path, error));
        }
        if (applied == TypeRegistry::Applied::kept_default) {
            // The sites are part of the remembered text: the same node warns once for each
            // distinct place it is instanced from, not each time it is made.
            auto warning = with_sites(build, fmt::format("{}: {}: {}", file, path, error));
            if (warned_.insert(warning).second)
                spdlog::warn("LayoutLoader: {}", warning);
        }
    }
    return true;
}

// Appends the sites innermost first, so the message reads outwards from the faulty file to the
// layout that started the build.
std::string LayoutLoader::with_sites(const Build& build, std::string message) {
    for (auto site = build.sites.rbegin(); site != build.sites.rend(); ++site) {
        message += fmt::format(" (instanced at {})", *site);
    }
    return message;
}

// Returns false so that a bool method can return the call directly; methods that return an
// optional ignore it and return nullopt themselves. It replaces an earlier failure, so call it
// once, where the fault is found.
bool LayoutLoader::fail(Build& build, ScreenError error, std::string message) {
    build.failure = {nullptr, error, with_sites(build, std::move(message))};
    return false;
}

// Relies on each path that gives up having recorded its reason first; otherwise the caller would
// get a default Result.
LayoutLoader::Result LayoutLoader::finish(std::optional<Built> built, Build& build) {
    if (!built)
        return std::move(build.failure);
    return {std::move(built->element), ScreenError::ok, {}};
}

}  // namespace engine
