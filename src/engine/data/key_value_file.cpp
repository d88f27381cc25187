/*
 * Holds named sections of typed values in file order and converts them to and from text. Loading
 * passes through parse, which hands over one line at a time with a shared cursor and the current
 * section; to_text goes the other way and save stores its result. The parser and set both store
 * through section_slot and value_slot. Each ordered vector is paired with an index from name to
 * position, and whatever adds or removes an element must keep the two in step. A failed load or
 * parse leaves no sections, just the error message.
 */
#include "engine/data/key_value_file.hpp"

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "engine/data/atomic_file.hpp"
#include "engine/data/bounded_file.hpp"
#include "engine/data/value_text.hpp"

namespace engine {

namespace {

// The largest size_t cannot be a real slot, so it marks that no header has been read yet.
constexpr size_t NO_SECTION = static_cast<size_t>(-1);
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Bytes from 0x80 up count as bare, so UTF-8 names need no quotes. The cast matters where char is
// signed and such bytes would compare as negative.
bool is_bare_char(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == '/' || byte >= 0x80;
}

// An empty name is not bare and has to be written in quotes, since read_name rejects an unquoted
// empty one.
bool is_bare_name(std::string_view name) {
    if (name.empty())
        return false;
    for (const char c : name) {
        if (!is_bare_char(c))
            return false;
    }
    return true;
}

void skip_spaces(std::string_view line, size_t& pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
}

// Cuts the first line off text and returns it without its line ending: "a\r\nb" yields "a" and
// leaves "b". A last line without a newline is taken whole, which empties text and ends the
// caller's loop.
std::string_view next_line(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

KeyValueFile::Error KeyValueFile::load(const std::filesystem::path& path) {
    clear();
    std::error_code ec;
    // A missing file gets its own result and no log entry, so callers can treat it as a normal
    // case. Other trouble with the status falls through to the read below, which reports it.
    if (std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) {
        error_message_ = fmt::format("{} does not exist", path.string());
        return Error::not_found;
    }
    std::string error;
    const std::optional<std::string> contents = BoundedFile::read(path, MAX_FILE_BYTES, error);
    if (!contents) {
        error_message_ = std::move(error);
        spdlog::warn("[KeyValueFile] {}", error_message_);
        return Error::cannot_read;
    }
    const Error result = parse(*contents);
    if (result != Error::none) {
        // parse has already stored the line and column, so only the path is put in front.
        error_message_ = fmt::format("{}: {}", path.string(), error_message_);
        spdlog::warn("[KeyValueFile] {}", error_message_);
    }
    return result;
}

// Replaces whatever was held before; the text is accepted whole or not at all.
KeyValueFile::Error KeyValueFile::parse(std::string_view text) {
    clear();
    if (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());
    size_t section = NO_SECTION;
    std::string error;
    for (size_t line_number = 1; !text.empty(); ++line_number) {
        const std::string_view line = next_line(text);
        size_t pos = 0;
        if (!parse_line(line, pos, section, error)) {
            // clear also wipes the message, so it has to run before the new one is set. pos is
            // where parsing stopped, counted in bytes from 0, hence the added 1.
            clear();
            error_message_ = fmt::format("line {}, column {}: {}", line_number, pos + 1, error);
            return Error::parse_error;
        }
    }
    return Error::none;
}

// Blank lines and comment lines succeed without changing anything. On failure pos is left near the
// offending character for the caller's column number.
bool KeyValueFile::parse_line(std::string_view line, size_t& pos, size_t& section,
                              std::string& error) {
    skip_spaces(line, pos);
    if (pos == line.size() || line[pos] == '#')
        return true;
    if (line[pos] == '[')
        return parse_section_header(line, pos, section, error);
    if (section == NO_SECTION) {
        error = "key outside any section (a [section] line must come first)";
        return false;
    }
    return parse_key_line(line, pos, section, error);
}

bool KeyValueFile::parse_section_header(std::string_view line, size_t& pos, size_t& section,
                                        std::string& error) {
    ++pos;
    skip_spaces(line, pos);
    std::string buffer;
    std::string_view name;
    if (!read_name(line, pos, "a section name", buffer, name, error))
        return false;
    skip_spaces(line, pos);
    if (pos == line.size() || line[pos] != ']') {
        error = "expected ']' after section name";
        return false;
    }
    ++pos;
    if (!at_line_end(line, pos)) {
        error = "unexpected text after section header";
        return false;
    }
    // Reached only once the whole line has proved valid. A repeated header selects the existing
    // section, so in [a], [b], [a] the last keys join the first section.
    section = section_slot(name);
    return true;
}

bool KeyValueFile::parse_key_line(std::string_view line, size_t& pos, size_t section,
                                  std::string& error) {
    std::string buffer;
    std::string_view key;
    if (!read_name(line, pos, "a key", buffer, key, error))
        return false;
    skip_spaces(line, pos);
    if (pos == line.size() || line[pos] != '=') {
        error = "expected '=' after key";
        return false;
    }
    ++pos;
    // The value is read straight into its slot, so the key exists even if reading fails; that is
    // harmless because parse then clears everything. A repeated key reuses its slot and keeps its
    // first position.
    if (!ValueText::read(line, pos, value_slot(section, key), error))
        return false;
    if (!at_line_end(line, pos)) {
        error = "unexpected text after value";
        return false;
    }
    return true;
}

// Reads a quoted or bare name at pos. The result is a view into buffer when quoted and into line
// when bare, so the caller must keep both alive while using it. The argument what goes only into
// the message for a missing name.
bool KeyValueFile::read_name(std::string_view line, size_t& pos, std::string_view what,
                             std::string& buffer, std::string_view& name, std::string& error) {
    if (pos < line.size() && line[pos] == '"') {
        if (!ValueText::read_text(line, pos, buffer, error))
            return false;
        name = buffer;
        return true;
    }
    const size_t start = pos;
    while (pos < line.size() && is_bare_char(line[pos]))
        ++pos;
    name = line.substr(start, pos - start);
    if (name.empty())
        error = fmt::format("expected {} (quote names with other characters)", what);
    return !name.empty();
}

// Also moves pos past the blanks, so on false it points at the first stray character and the
// reported column is right.
bool KeyValueFile::at_line_end(std::string_view line, size_t& pos) {
    skip_spaces(line, pos);
    return pos == line.size() || line[pos] == '#';
}

// Writes sections and keys in stored order, with an empty line between sections. Comments and
// original spacing are not stored by the parser, so loading and saving a file drops them.
std::string KeyValueFile::to_text() const {
    std::string out;
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += '[';
        write_name(sections_[i].name, out);
        out += "]\n";
        for (const auto& [key, value] : sections_[i].entries) {
            write_name(key, out);
            out += " = ";
            ValueText::write(value, out);
            out += '\n';
        }
    }
    return out;
}

// Uses the same character test as read_name, so a name that could not be read back bare gets
// quotes.
void KeyValueFile::write_name(std::string_view name, std::string& out) {
    if (is_bare_name(name)) {
        out += name;
    } else {
        ValueText::write_text(name, out);
    }
}

// The reason for a failure goes to the log alone; being const, this leaves error_message_ as it
// was.
KeyValueFile::Error KeyValueFile::save(const std::filesystem::path& path) const {
    std::string error;
    if (AtomicFile::write(path, to_text(), error))
        return Error::none;
    spdlog::error("[KeyValueFile] {}", error);
    return Error::cannot_write;
}

Value KeyValueFile::get(std::string_view section, std::string_view key, Value fallback) const {
    const Value* value = find(section, key);
    return value ? *value : std::move(fallback);
}

// Returns a pointer into the section's entries, or null when the section or key is absent. Adding
// or erasing keys or sections can invalidate it, so it should not be held across changes.
const Value* KeyValueFile::find(std::string_view section, std::string_view key) const {
    const Section* found = find_section(section);
    if (!found)
        return nullptr;
    const auto it = found->key_index.find(key);
    return it == found->key_index.end() ? nullptr : &found->entries[it->second].second;
}

// Creates the section and the key when missing; an existing key keeps its place and takes the new
// value.
void KeyValueFile::set(std::string_view section, std::string_view key, Value value) {
    value_slot(section_slot(section), key) = std::move(value);
}

bool KeyValueFile::has_section(std::string_view section) const {
    return find_section(section) != nullptr;
}

bool KeyValueFile::has_key(std::string_view section, std::string_view key) const {
    return find(section, key) != nullptr;
}

std::vector<std::string> KeyValueFile::sections() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& section : sections_)
        names.push_back(section.name);
    return names;
}

std::vector<std::string> KeyValueFile::keys(std::string_view section) const {
    std::vector<std::string> names;
    const Section* found = find_section(section);
    if (!found)
        return names;
    names.reserve(found->entries.size());
    for (const auto& entry : found->entries)
        names.push_back(entry.first);
    return names;
}

// Does nothing when the section or key is absent. A section that loses its last key stays, and is
// still written as a bare header.
void KeyValueFile::erase_key(std::string_view section, std::string_view key) {
    const auto section_it = section_index_.find(section);
    if (section_it == section_index_.end())
        return;
    Section& found = sections_[section_it->second];
    const auto key_it = found.key_index.find(key);
    if (key_it == found.key_index.end())
        return;
    // Copied out first, because erasing key_it from the index makes the iterator unusable.
    const size_t removed = key_it->second;
    found.key_index.erase(key_it);
    found.entries.erase(found.entries.begin() + static_cast<ptrdiff_t>(removed));
    // Entries behind the gap have moved down by one, so their indexed positions must follow. With
    // a, b, c at 0, 1, 2, erasing b puts c at 1 and this rewrites its index from 2 to 1.
    for (size_t i = removed; i < found.entries.size(); ++i) {
        found.key_index.find(found.entries[i].first)->second = i;
    }
}

void KeyValueFile::erase_section(std::string_view section) {
    const auto it = section_index_.find(section);
    if (it == section_index_.end())
        return;
    const size_t removed = it->second;
    section_index_.erase(it);
    sections_.erase(sections_.begin() + static_cast<ptrdiff_t>(removed));
    // Later sections have moved down, so their positions are renumbered. Their own key indexes
    // need no change, since those count within a section. A slot number obtained before this call
    // may now name a different section.
    for (size_t i = removed; i < sections_.size(); ++i) {
        section_index_.find(sections_[i].name)->second = i;
    }
}

void KeyValueFile::clear() {
    sections_.clear();
    section_index_.clear();
    error_message_.clear();
}

std::string_view KeyValueFile::error_name(Error error) {
    switch (error) {
        case Error::none:
            return "none";
        case Error::not_found:
            return "not_found";
        case Error::cannot_read:
            return "cannot_read";
        case Error::parse_error:
            return "parse_error";
        case Error::cannot_write:
            return "cannot_write";
    }
    // Reached only for a number outside the enum, such as one produced by a cast.
    return "unknown";
}

// Order counts: the same keys written in another order compare unequal. The indexes are left out
// because they follow from the entries, and the error message is not compared either.
bool operator==(const KeyValueFile& a, const KeyValueFile& b) {
    if (a.sections_.size() != b.sections_.size())
        return false;
    for (size_t i = 0; i < a.sections_.size(); ++i) {
        const auto& left = a.sections_[i];
        const auto& right = b.sections_[i];
        if (left.name != right.name || left.entries != right.entries)
            return false;
    }
    return true;
}

const KeyValueFile::Section* KeyValueFile::find_section(std::string_view name) const {
    const auto it = section_index_.find(name);
    return it == section_index_.end() ? nullptr : &sections_[it->second];
}

// Finds the section or appends an empty one. It returns a position rather than a pointer because a
// later append may move the sections, while the parser holds on to the result across many lines.
size_t KeyValueFile::section_slot(std::string_view name) {
    const auto it = section_index_.find(name);
    if (it != section_index_.end())
        return it->second;
    sections_.push_back(Section{std::string(name), {}, {}});
    section_index_.emplace(name, sections_.size() - 1);
    return sections_.size() - 1;
}

// section must be a valid position, as section_slot returns; it is not checked. A new key starts
// with a default Value. The reference holds only until entries or sections are next added or
// erased, so it should be used at once.
Value& KeyValueFile::value_slot(size_t section, std::string_view key) {
    Section& target = sections_[section];
    const auto it = target.key_index.find(key);
    if (it != target.key_index.end())
        return target.entries[it->second].second;
    target.entries.emplace_back(std::string(key), Value());
    target.key_index.emplace(key, target.entries.size() - 1);
    return target.entries.back().second;
}

}  // namespace engine
