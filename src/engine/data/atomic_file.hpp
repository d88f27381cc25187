#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Crash-safe whole-file writes: a reader sees either the old contents or the new, never a
// half-written file. Reading back goes through BoundedFile.
class AtomicFile {
public:
    // Fills a temporary file by its name; false when it could not (saying why itself).
    using Writer = std::function<bool(const std::filesystem::path& temporary)>;

    // Writes contents to a fresh temporary file beside path, syncs it to disk and renames it
    // over path; missing parent folders are created. A symbolic link at path is written
    // through: its target gets the contents and the link stays. On failure the old file
    // stays as it was, the temporary file is removed and error says why.
    static bool write(const std::filesystem::path& path, std::string_view contents,
                      std::string& error);
    // The same for a writer that only takes a file name (a picture encoder, say).
    static bool write_with(const std::filesystem::path& path, const Writer& writer,
                           std::string& error);
};

}  // namespace engine
