# Builds the runtime data tree in ${VK_DATA_DIR}: layouts copied from data/scenes, route
# curves from data/routes to assets/level_routes,
# pictures rasterized from art/, sounds synthesized from sound/. Only what changed is rebuilt.
set_property(GLOBAL PROPERTY VK_DATA_OUTPUTS "")

function(vk_add_data_output file)
  set_property(GLOBAL APPEND PROPERTY VK_DATA_OUTPUTS ${file})
endfunction()

file(GLOB_RECURSE VK_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data
     ${CMAKE_SOURCE_DIR}/data/*)
foreach(rel ${VK_DATA_FILES})
  # Route curves live in data/routes and are read from assets/level_routes.
  string(REGEX REPLACE "^routes/" "assets/level_routes/" target_rel ${rel})
  set(out ${VK_DATA_DIR}/${target_rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${rel} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${rel}
    COMMENT "data ${rel}" VERBATIM)
  vk_add_data_output(${out})
endforeach()

include(Art OPTIONAL)
include(Sound OPTIONAL)

get_property(VK_ALL_DATA GLOBAL PROPERTY VK_DATA_OUTPUTS)
add_custom_target(vk_data ALL DEPENDS ${VK_ALL_DATA})
add_dependencies(veggie-keep vk_data)
