# Which engine folders each folder of src/engine may include besides itself, from the
# bottom up. A folder missing here, or an include outside its list, fails the build; game
# code is never included from the engine.
set(VK_ENGINE_MAY_INCLUDE_math     "")
set(VK_ENGINE_MAY_INCLUDE_data     math)
set(VK_ENGINE_MAY_INCLUDE_render   math data)
set(VK_ENGINE_MAY_INCLUDE_input    math data)
set(VK_ENGINE_MAY_INCLUDE_core     math data render input)
set(VK_ENGINE_MAY_INCLUDE_audio    math data core)
set(VK_ENGINE_MAY_INCLUDE_loading  math data render input core audio)
set(VK_ENGINE_MAY_INCLUDE_anim     math data render input core loading)
set(VK_ENGINE_MAY_INCLUDE_ui       math data render input core audio loading anim)
set(VK_ENGINE_MAY_INCLUDE_shapes   math data render input core loading anim)
set(VK_ENGINE_MAY_INCLUDE_platform math data render input audio)
set(VK_ENGINE_MAY_INCLUDE_app      math data render input core audio loading anim ui shapes
                                   platform)
