cmake_minimum_required(VERSION 3.25)
# Makes the .deb, checks what it depends on and holds, unpacks it into a scratch root (the
# machine's own packages stay untouched) and plays the game from there.
# -DBUILD_DIR=<build folder> -DWORK_DIR=<scratch folder, emptied first> -DCPACK=<cpack> -DDPKG_DEB=<dpkg-deb>
include(${CMAKE_CURRENT_LIST_DIR}/play_installed_game.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

execute_process(COMMAND ${CPACK} -G DEB -B ${WORK_DIR}/out --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE cpack_log ERROR_VARIABLE cpack_log)
file(GLOB debs ${WORK_DIR}/out/veggie-keep_*.deb)
list(LENGTH debs deb_count)
if(NOT status EQUAL 0 OR NOT deb_count EQUAL 1)
  message(FATAL_ERROR "cpack made no single .deb (${status}):\n${cpack_log}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${debs} Depends OUTPUT_VARIABLE depends)
foreach(package fonts-noto-cjk libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0
        libsdl2-ttf-2.0-0 libfontconfig1)
  if(NOT depends MATCHES "(^|, )${package}( |,|$|\n)")
    message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
  endif()
endforeach()

set(root ${WORK_DIR}/root)
execute_process(COMMAND ${DPKG_DEB} --extract ${debs} ${root} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb could not unpack ${debs}")
endif()
vk_expect_desktop_files(${root}/usr)
vk_expect_installed_game_plays(${root}/usr ${WORK_DIR})
