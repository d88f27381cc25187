#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Crash-safe whole-file writes: a reader sees either the old contents or the new, never a
// half-written file. Reading back goes through BoundedFile.
class AtomicFile {
public:
    // Writes contents to a fresh temporary file beside path, syncs it to disk and renames it
    // over path; missing parent folders are created. On failure the old file stays as it was,
    // the temporary file is removed and error says why.
    static bool write(const std::filesystem::path& path, std::string_view contents,
                      std::string& error);
};

}  // namespace engine
