// Route files of any bytes: a curve that bakes and writes back to the same curve, or an
// error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/route_file.hpp"

// Each failed expectation traps, so the fuzzer records the input; rejected text is a normal
// outcome as long as it carries an error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto curve = engine::RouteFile::parse(text, error);
    if (!curve) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    const auto& baked = curve->baked_points(0.5f);
    // The count is tested first because back() on an empty list is undefined.
    if (curve->point_count() > 0 && baked.back() != curve->points().back().position) {
        __builtin_trap();
    }
    static_cast<void>(curve->length());
    // Distances run from 0 to 3 in half steps: a size of 10 samples at 1.5.
    static_cast<void>(curve->sample(static_cast<float>(size % 7) * 0.5f));
    const auto written = engine::RouteFile::to_text(*curve, error);
    if (!written)
        __builtin_trap();
    const auto again = engine::RouteFile::parse(*written, error);
    if (!again || !(*again == *curve))
        __builtin_trap();
    return 0;
}
