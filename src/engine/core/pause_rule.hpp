#pragma once

namespace engine {

// When an element runs its updates, steps, timers, tweens and input, relative to the pause.
enum class PauseRule {
    inherit,           // as its parent; the root stops while paused
    stop_when_paused,  // the battle's own rule
    only_when_paused,  // runs only while the game is paused
    always,            // overlays: run whether paused or not
    never,             // switched off
};

}  // namespace engine
