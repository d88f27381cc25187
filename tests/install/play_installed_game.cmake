# Starts the game installed under <prefix> by its bare name, as a desktop menu does, from a
# folder of its own: it must find its data in the prefix's share folder, play its frames
# without a warning and reach the first battle.
function(vk_expect_installed_game_plays prefix work_dir)
  set(home ${work_dir}/home)
  file(MAKE_DIRECTORY ${home})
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
  file(SIZE ${work_dir}/shot.png shot_bytes)
  if(shot_bytes LESS 10000)
    message(FATAL_ERROR "the screenshot has only ${shot_bytes} bytes")
  endif()
  file(READ ${work_dir}/report.json report)
  string(JSON screen GET "${report}" screen)
  string(JSON level GET "${report}" battle level)
  if(NOT screen STREQUAL "scenes/battle_map" OR NOT level EQUAL 1)
    message(FATAL_ERROR "the installed game did not reach the first battle:\n${report}")
  endif()
endfunction()

# The files a desktop needs, under <root> (a prefix).
function(vk_expect_desktop_files root)
  foreach(file bin/veggie-keep share/veggie-keep/scenes/battle_map.json
          share/applications/veggie-keep.desktop share/icons/hicolor/scalable/apps/veggie-keep.svg
          share/icons/hicolor/48x48/apps/veggie-keep.png
          share/icons/hicolor/256x256/apps/veggie-keep.png)
    if(NOT EXISTS ${root}/${file})
      message(FATAL_ERROR "${root} lacks ${file}")
    endif()
  endforeach()
  file(STRINGS ${root}/share/applications/veggie-keep.desktop desktop_entry)
  foreach(line "Exec=veggie-keep" "Icon=veggie-keep" "Type=Application")
    if(NOT line IN_LIST desktop_entry)
      message(FATAL_ERROR "the menu entry lacks '${line}'")
    endif()
  endforeach()
endfunction()
