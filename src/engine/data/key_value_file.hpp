#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/value.hpp"

namespace engine {

// The sectioned key/value text file of the game's saves, progress and cell layouts:
//
//   # comment lines start with '#'; blank lines are ignored
//   [progress]
//   unlocked_level = 3
//   cleared_levels = [1, 2]
//   ["odd ] name"]
//   "key = with spaces" = (12.5, 40)
//
// Sections and their keys keep the order they were first set or read in. Names made only of
// letters, digits, '_', '-', '.', '/' and non-ASCII bytes are written bare, any other name
// (the empty one too) quoted like a text, so every name round-trips. Values are spelled as
// ValueText spells them, one per line; a '#' after a value starts a comment. A key line
// before the first section is a parse error. A repeated key replaces the earlier value
// in place; a repeated section header continues that section. CRLF line ends and a UTF-8
// byte order mark are accepted; writing uses LF and no mark.
class KeyValueFile {
public:
    enum class Error { none, not_found, cannot_read, parse_error, cannot_write };
    // Bigger files, and anything but a regular file, cannot be read.
    static constexpr uint64_t MAX_FILE_BYTES = 16 * 1024 * 1024;

    // Replaces the contents with the file at path. On any failure the contents are left
    // empty and error_message() says why; unreadable and broken files are also logged here
    // with that detail, an absent file is not.
    Error load(const std::filesystem::path& path);
    // Replaces the contents with text; on failure leaves them empty and error_message()
    // names the line, the column (in bytes) and what was wrong.
    Error parse(std::string_view text);
    std::string to_text() const;
    // Writes atomically, creating missing folders; a failure is logged and leaves the old
    // file untouched.
    Error save(const std::filesystem::path& path) const;

    // The stored value, or fallback when the section or the key is absent.
    Value get(std::string_view section, std::string_view key, Value fallback = {}) const;
    // The stored value without a copy; null when absent.
    const Value* find(std::string_view section, std::string_view key) const;
    void set(std::string_view section, std::string_view key, Value value);

    bool has_section(std::string_view section) const;
    bool has_key(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    // Keys of the section in order; empty when the section is absent.
    std::vector<std::string> keys(std::string_view section) const;

    void erase_key(std::string_view section, std::string_view key);
    void erase_section(std::string_view section);
    void clear();

    const std::string& error_message() const { return error_message_; }
    static std::string_view error_name(Error error);

    // Same sections, keys and values in the same order.
    friend bool operator==(const KeyValueFile& a, const KeyValueFile& b);

private:
    // Lets the name indexes be searched with a string_view.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    using NameIndex = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;

    struct Section {
        std::string name;
        std::vector<std::pair<std::string, Value>> entries;
        NameIndex key_index;
    };

    const Section* find_section(std::string_view name) const;
    size_t section_slot(std::string_view name);
    Value& value_slot(size_t section, std::string_view key);
    bool parse_line(std::string_view line, size_t& pos, size_t& section, std::string& error);
    bool parse_section_header(std::string_view line, size_t& pos, size_t& section,
                              std::string& error);
    bool parse_key_line(std::string_view line, size_t& pos, size_t section, std::string& error);
    static bool read_name(std::string_view line, size_t& pos, std::string_view what,
                          std::string& buffer, std::string_view& name, std::string& error);
    static bool at_line_end(std::string_view line, size_t& pos);
    static void write_name(std::string_view name, std::string& out);

    std::vector<Section> sections_;
    NameIndex section_index_;
    std::string error_message_;
};

}  // namespace engine
