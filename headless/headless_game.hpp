#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/mixer.hpp"
#include "engine/core/stage.hpp"
#include "engine/loading/layout_loader.hpp"
#include "engine/loading/resource_cache.hpp"
#include "engine/loading/type_registry.hpp"
#include "engine/platform/null/null_renderer.hpp"
#include "engine/platform/null/recording_audio_device.hpp"
#include "game/battle/battle_map.hpp"
#include "game/services/services.hpp"
#include "headless/scratch_folder.hpp"

// The game as main sets it up, headless: every kind, the built data, the services with a
// fixed seed and a scratch user folder of their own.
class HeadlessGame {
public:
    static constexpr uint64_t SEED = 7;

    HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Stage& stage() { return stage_; }
    engine::LayoutLoader& layouts() { return layouts_; }
    game::Services& services() { return services_; }

    // The battle map of `layout` on level `level`; `tweak` sees it before its start-up.
    template <class Tweak>
    game::BattleMap* open(std::string_view layout, int level, Tweak tweak) {
        services_.run_state.selected_level = level;
        auto built = layouts_.instantiate(layout);
        auto* map = dynamic_cast<game::BattleMap*>(built.element.get());
        if (!map)
            return nullptr;
        tweak(*map);
        stage_.set_screen(std::move(built.element), std::string(layout));
        return map;
    }

private:
    engine::TypeRegistry types_;
    engine::NullRenderer renderer_;
    engine::RecordingAudioDevice audio_;
    engine::LayoutLoader layouts_{types_, VK_DATA_DIR};
    engine::ResourceCache resources_{VK_DATA_DIR, &renderer_, &audio_};
    engine::Mixer mixer_{&audio_};
    ScratchFolder user_dir_;
    game::Services services_;
    engine::Stage stage_{engine::Clock::Mode::simulated};
};
