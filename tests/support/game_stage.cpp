/*
 * Builds the parts of a test stage, element types first, and hands them over before the screen
 * goes in.
 */
#include "game_stage.hpp"

#include "engine/app/engine_types.hpp"
#include "game/game_types.hpp"

namespace vk_test {

GameStage::GameStage(const std::filesystem::path& data_dir) {
    engine::EngineTypes::register_types(types_);
    game::GameTypes::register_types(types_);
    layouts_ = std::make_unique<engine::LayoutLoader>(types_, data_dir);
    resources_ = std::make_unique<engine::ResourceCache>(data_dir, &renderer_, &audio_);
    mixer_ = std::make_unique<engine::Mixer>(&audio_);
    services_.user_dir = user_dir_.path();
    // The stage gets plain pointers; being the last member declared, it is destroyed before the
    // objects they point to.
    stage_.attach(layouts_.get(), resources_.get(), resources_.get(), mixer_.get(), &renderer_);
    stage_.provide(&services_);
    stage_.set_screen(std::make_unique<engine::Element>("Map"));
}

}  // namespace vk_test
