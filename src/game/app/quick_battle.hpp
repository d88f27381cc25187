#pragma once

#include <array>
#include <string>
#include <vector>

namespace game {

class Services;
struct LaunchOptions;

// A battle started from the command line with --level: the run state and the hand-over
// store set as the menus would have left them, from the options given and the defaults.
class QuickBattle {
public:
    static constexpr std::array<const char*, 4> DEFAULT_LOADOUT = {"pepper", "corn", "onion",
                                                                   "tomato"};

    // Chooses level `level` and the options' hero, loadout, talent, difficulty, wallet and
    // weather.
    static void choose(Services& services, const LaunchOptions& options, int level);
    // The four slots: the plants asked for in order, then empty ones; the default ones when
    // none was asked for.
    static std::vector<std::string> loadout(const std::vector<std::string>& asked);
};

}  // namespace game
