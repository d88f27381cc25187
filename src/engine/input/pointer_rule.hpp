#pragma once

namespace engine {

// How an interface element treats the pointer over it.
enum class PointerRule {
    catch_input,  // takes pointer input and stops it there
    pass,         // takes it, and lets the elements below have it too
    ignore,       // as if it were not there
};

}  // namespace engine
