#pragma once

namespace engine {

// Which time a timer or tween counts: battle time follows the time scale; wall time does
// not. Both follow their element's pause rule.
enum class TimeBase { battle, wall };

}  // namespace engine
