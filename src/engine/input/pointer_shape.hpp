#pragma once

namespace engine {

// The pointer picture shown over an element.
enum class PointerShape { arrow, hand, forbidden, move, cross, wait, text };

}  // namespace engine
