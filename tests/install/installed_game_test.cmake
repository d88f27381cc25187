cmake_minimum_required(VERSION 3.25)
# Installs the build into an empty prefix and plays the installed game.
# -DBUILD_DIR=<build folder> -DWORK_DIR=<scratch folder, emptied first>
include(${CMAKE_CURRENT_LIST_DIR}/play_installed_game.cmake)
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE install_errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}): ${install_errors}")
endif()
vk_expect_desktop_files(${prefix})
vk_expect_installed_game_plays(${prefix} ${WORK_DIR})
