// Any bytes may be handed to the parser; whatever it accepts must write back to text that
// parses to the same file and writes the same text again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/data/key_value_file.hpp"

namespace {

[[noreturn]] void mismatch(const char* what, const std::string& written) {
    std::fprintf(stderr, "round trip broke: %s\n--- written ---\n%s\n", what, written.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::KeyValueFile;
    KeyValueFile file;
    if (file.parse(std::string_view(reinterpret_cast<const char*>(data), size)) !=
        KeyValueFile::Error::none) {
        return 0;
    }
    const std::string written = file.to_text();
    KeyValueFile again;
    if (again.parse(written) != KeyValueFile::Error::none) {
        mismatch(again.error_message().c_str(), written);
    }
    if (!(again == file))
        mismatch("reread file differs", written);
    if (again.to_text() != written)
        mismatch("second writing differs", written);
    return 0;
}
