#pragma once

#include <cstddef>

namespace render_test {

// Counts every global operator new in this test program, so a test can assert that a stretch
// of code allocated nothing.
size_t allocations();

}  // namespace render_test
