// Layout text of any bytes: the loader must answer with a tree or an error, never crash.
// Input starting with '@' is taken as a layout path instead, to try the path checks.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loading/layout_loader.hpp"
#include "engine/loading/type_registry.hpp"

namespace {

// Gives the loader a setter for each of several value shapes: a vector, a string, a colour and a
// list of vectors. The values are only stored, as the conversion on the way in is what gets
// exercised.
class FuzzBox : public engine::Element {
public:
    void set_size(engine::Vec2 size) { size_ = size; }
    void set_text(const std::string& text) { text_ = text; }
    void set_colour(engine::Rgba colour) { colour_ = colour; }
    void set_marks(std::vector<engine::Vec2> marks) { marks_ = std::move(marks); }

private:
    engine::Vec2 size_;
    std::string text_;
    engine::Rgba colour_;
    std::vector<engine::Vec2> marks_;
};

// Adds an integer property on a derived type, so input can also mix inherited and own properties.
class FuzzLabel : public FuzzBox {
public:
    void set_count(int count) { count_ = count; }

private:
    int count_ = 0;
};

// A data folder of a few layouts to instance, made once and removed at exit.
class FuzzWorld {
public:
    FuzzWorld() {
        spdlog::set_level(spdlog::level::off);
        write("scenes/cell.json",
              R"({"type": "Box", "name": "Cell", "props": {"size": [10, 10]}})");
        write("scenes/card.json",
              R"({"type": "Label", "name": "Card", "children": [{"instance": "scenes/cell"}]})");
        // Instances itself, so an input that names it leads the loader into a cycle.
        write("scenes/loop.json", R"({"type": "Box", "children": [{"instance": "scenes/loop"}]})");
        // Cut off in the middle of the object, for an instance whose own file does not parse.
        write("scenes/broken.json", R"({"type": "Box",)");
        types_.add<FuzzBox>("Box")
            .property("size", &FuzzBox::set_size)
            .property("text", &FuzzBox::set_text)
            .property("colour", &FuzzBox::set_colour)
            .property("marks", &FuzzBox::set_marks);
        types_.add<FuzzLabel>("Label", "Box").property("count", &FuzzLabel::set_count);
    }
    // The error code overload keeps a failed removal from throwing out of a destructor.
    ~FuzzWorld() {
        std::error_code ec;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ec);
    }

    engine::LayoutLoader& loader() { return loader_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    static std::filesystem::path make_dir() {
        // mkdtemp replaces the X's in place, so the pattern must be a writable string, and the
        // path is built from it only after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vk-layout-fuzz-XXXXXX").string();
        return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }

    void write(const std::string& relative, std::string_view text) const {
        std::filesystem::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative) << text;
    }

    // Members are built in this order: the loader takes the folder and the registry, so both must
    // stand before it.
    std::filesystem::path dir_ = make_dir();
    engine::TypeRegistry types_;
    engine::LayoutLoader loader_{types_, dir_};
};

// Built on the first call and shared by all later inputs; its destructor runs at normal exit and
// removes the folder.
FuzzWorld& world() {
    static FuzzWorld instance;
    return instance;
}

// Names the system refuses (too long) cannot leave the folder either.
bool inside(const std::filesystem::path& file, const std::filesystem::path& dir) {
    std::error_code ec;
    const std::string f = std::filesystem::weakly_canonical(file, ec).string();
    if (ec)
        return true;
    // The closing slash makes the prefix end at a folder name: without it "/tmp/ab/x" would pass
    // as inside "/tmp/a".
    const std::string d = std::filesystem::weakly_canonical(dir, ec).string() + "/";
    return f.compare(0, d.size(), d) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    engine::LayoutLoader& loader = world().loader();
    if (input.starts_with('@')) {
        const std::string_view path = input.substr(1);
        // An empty result counts as a refused path. Anything else must lie in the data folder,
        // even if no such file exists, which is why inside() resolves weakly.
        const std::filesystem::path file = loader.file_of(path);
        if (!file.empty() && !inside(file, world().dir()))
            __builtin_trap();
        const auto result = loader.instantiate(path);
        // A path that yields no element has to come with a message.
        if (!result.element && result.message.empty())
            __builtin_trap();
        return 0;
    }
    const auto result = loader.instantiate_text(input, "fuzz.json");
    // Stricter than the path branch: an element must come with the ok error code, and a missing
    // element with a message.
    if (result.element ? result.error != engine::ScreenError::ok : result.message.empty()) {
        __builtin_trap();
    }
    return 0;
}
