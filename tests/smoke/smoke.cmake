# The smoke tests run the real binary on a small fixture data folder: the fixture layouts,
# the fixture picture and the built interface kit.
set(VK_SMOKE_DATA ${CMAKE_BINARY_DIR}/smoke_data)
file(GLOB_RECURSE smoke_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/smoke/*)
add_custom_command(OUTPUT ${VK_SMOKE_DATA}/.stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/smoke ${VK_SMOKE_DATA}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${VK_DATA_DIR}/assets/ui ${VK_SMOKE_DATA}/assets/ui
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/assets/fixture_leaf.png
          ${VK_SMOKE_DATA}/assets/fixture_leaf.png
  COMMAND ${CMAKE_COMMAND} -E touch ${VK_SMOKE_DATA}/.stamp
  DEPENDS ${smoke_sources} vk_data
  COMMENT "smoke test data" VERBATIM)
add_custom_target(vk_smoke_data DEPENDS ${VK_SMOKE_DATA}/.stamp)

if(TARGET game_smoke_tests)
  add_dependencies(game_smoke_tests veggie-keep vk_smoke_data)
  target_compile_definitions(game_smoke_tests PRIVATE
    VK_BINARY="$<TARGET_FILE:veggie-keep>"
    VK_SMOKE_DATA="${VK_SMOKE_DATA}"
    VK_SMOKE_SCRIPTS="${CMAKE_CURRENT_SOURCE_DIR}/smoke")
endif()
