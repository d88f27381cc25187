cmake_minimum_required(VERSION 3.25)
# Installs the build into an empty prefix and starts the installed game by its bare name, as
# a desktop menu does, from an unrelated folder: it must find its data in the prefix's share
# folder, play its frames without a warning and write its screenshot and report.
# -DBUILD_DIR=<build folder> -DWORK_DIR=<scratch folder, emptied first>
set(prefix ${WORK_DIR}/prefix)
set(home ${WORK_DIR}/home)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${home})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE install_errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}): ${install_errors}")
endif()

foreach(file bin/veggie-keep share/veggie-keep/scenes/battle_map.json
        share/applications/veggie-keep.desktop share/icons/hicolor/scalable/apps/veggie-keep.svg
        share/icons/hicolor/48x48/apps/veggie-keep.png
        share/icons/hicolor/256x256/apps/veggie-keep.png)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
file(STRINGS ${prefix}/share/applications/veggie-keep.desktop desktop_entry)
foreach(line "Exec=veggie-keep" "Icon=veggie-keep" "Type=Application")
  if(NOT line IN_LIST desktop_entry)
    message(FATAL_ERROR "the menu entry lacks '${line}'")
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PATH=${prefix}/bin:$ENV{PATH} HOME=${home}
          XDG_DATA_HOME=${home}/data SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          sh -c "exec veggie-keep --headless --level 1 --seconds 1 --screenshot ../shot.png --report ../report.json"
  WORKING_DIRECTORY ${home}
  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${status}:\n${log}")
endif()
if(log MATCHES "\\[(warning|error|critical)\\]")
  message(FATAL_ERROR "the installed game complained:\n${log}")
endif()
file(SIZE ${WORK_DIR}/shot.png shot_bytes)
if(shot_bytes LESS 10000)
  message(FATAL_ERROR "the screenshot has only ${shot_bytes} bytes")
endif()
file(READ ${WORK_DIR}/report.json report)
string(JSON screen GET "${report}" screen)
string(JSON level GET "${report}" battle level)
if(NOT screen STREQUAL "scenes/battle_map" OR NOT level EQUAL 1)
  message(FATAL_ERROR "the installed game did not reach the first battle:\n${report}")
endif()
message(STATUS "installed game in ${prefix}: battle shown, ${shot_bytes}-byte screenshot")
