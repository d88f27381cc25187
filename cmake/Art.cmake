# Pictures: every SVG under art/ becomes a picture under ${VK_DATA_DIR}/assets/ at the same
# relative path, rasterized at its own width and height, which are its display size at the
# 2560 x 1440 design resolution. Naming rules:
#
#   art/<path>/<name>.svg                 -> assets/<path>/<name>.png
#       e.g. art/ui/button_green.svg      -> assets/ui/button_green.png
#   art/data_root/<name>.svg              -> <name>.png at the top of the data tree
#       e.g. art/data_root/辣椒.svg        -> 辣椒.png (the shop's plant previews)
#   art/<path>/<name>.jpg.svg             -> assets/<path>/<name>.jpg
#       for big opaque backgrounds; rasterized to PNG, then saved as JPEG (quality 90)
#   art/<path>/<name>.frames/<anim>_<nn>.svg
#                                         -> assets/<path>/<name>.png  (sprite sheet)
#                                            assets/<path>/<name>.json (its description)
#       an animation set: every SVG of the folder is one frame; <anim> names the animation
#       (letters, digits, underscores), <nn> numbers its frames from 00 without gaps; all
#       frames of a set share one size. The sheet holds the animations in name order, each
#       animation's frames in number order; the description gives the frame size and, per
#       animation, the frame rectangles [x, y, w, h] in playing order. An optional
#       animations.json in the folder ({"walk": {"name": "青虫行动动画", "fps": 12,
#       "loop": true}}) lists an animation under the game's name as
#       {"fps": 12, "loop": true, "frames": [rectangles]}.
#
# Intermediate PNGs go to ${CMAKE_BINARY_DIR}/art/. Only what changed is rebuilt; adding or
# removing an SVG re-runs the configure step through the glob.
find_program(VK_RSVG_CONVERT rsvg-convert)
if(NOT VK_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: the pictures under art/ are rasterized with it. "
                      "Install the Debian package librsvg2-bin (scripts/install-deps does).")
endif()

set(VK_ART_DIR ${CMAKE_SOURCE_DIR}/art)
set(VK_ART_WORK_DIR ${CMAKE_BINARY_DIR}/art)
set(VK_JPEG_QUALITY 90)

# art/<rel>.svg -> png, at the SVG's own size.
function(vk_rasterize_svg rel png)
  get_filename_component(dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${VK_RSVG_CONVERT} --output ${png} ${VK_ART_DIR}/${rel}
    DEPENDS ${VK_ART_DIR}/${rel}
    COMMENT "art ${rel}" VERBATIM)
endfunction()

function(vk_add_picture rel)
  string(REGEX REPLACE "\\.svg$" "" name ${rel})
  set(png ${VK_DATA_DIR}/assets/${name}.png)
  vk_rasterize_svg(${rel} ${png})
  vk_add_data_output(${png})
endfunction()

function(vk_add_top_picture rel name)
  set(png ${VK_DATA_DIR}/${name}.png)
  vk_rasterize_svg(${rel} ${png})
  vk_add_data_output(${png})
endfunction()

function(vk_add_jpeg_picture rel)
  string(REGEX REPLACE "\\.svg$" "" name ${rel})
  set(png ${VK_ART_WORK_DIR}/${name}.png)
  set(jpg ${VK_DATA_DIR}/assets/${name})
  vk_rasterize_svg(${rel} ${png})
  add_custom_command(OUTPUT ${jpg}
    COMMAND spritesheet jpeg --quality ${VK_JPEG_QUALITY} ${png} ${jpg}
    DEPENDS spritesheet ${png}
    COMMENT "art ${name}" VERBATIM)
  vk_add_data_output(${jpg})
endfunction()

# sheet_name: art-relative folder without ".frames" (enemies/snail); frames: art-relative SVGs.
function(vk_add_sprite_sheet sheet_name frames)
  set(pngs "")
  foreach(rel ${frames})
    string(REGEX REPLACE "\\.svg$" ".png" png ${VK_ART_WORK_DIR}/${rel})
    vk_rasterize_svg(${rel} ${png})
    list(APPEND pngs ${png})
  endforeach()
  set(sheet ${VK_DATA_DIR}/assets/${sheet_name}.png)
  set(description ${VK_DATA_DIR}/assets/${sheet_name}.json)
  # animations.json beside the frames gives the game's names, frame rates and loop flags.
  set(playback ${VK_ART_DIR}/${sheet_name}.frames/animations.json)
  set(playback_args "")
  set(playback_depends "")
  if(EXISTS ${playback})
    set(playback_args --animations ${playback})
    set(playback_depends ${playback})
  endif()
  add_custom_command(OUTPUT ${sheet} ${description}
    COMMAND spritesheet pack --sheet ${sheet} --description ${description} ${playback_args} ${pngs}
    DEPENDS spritesheet ${pngs} ${playback_depends}
    COMMENT "sprite sheet ${sheet_name}" VERBATIM)
  vk_add_data_output(${sheet})
  vk_add_data_output(${description})
endfunction()

file(GLOB_RECURSE VK_ART_SVGS CONFIGURE_DEPENDS RELATIVE ${VK_ART_DIR} ${VK_ART_DIR}/*.svg)
set(VK_ART_SETS "")
foreach(rel ${VK_ART_SVGS})
  if(rel MATCHES "^(.+)\\.frames/[^/]+\\.svg$")
    set(sheet_name ${CMAKE_MATCH_1})
    string(MAKE_C_IDENTIFIER ${sheet_name} key)
    list(APPEND VK_ART_SETS ${sheet_name})
    list(APPEND VK_ART_FRAMES_${key} ${rel})
  elseif(rel MATCHES "\\.frames/")
    message(FATAL_ERROR "art/${rel}: the frames of a set sit directly in its .frames folder")
  elseif(rel MATCHES "^data_root/([^/]+)\\.svg$")
    vk_add_top_picture(${rel} ${CMAKE_MATCH_1})
  elseif(rel MATCHES "\\.jpg\\.svg$")
    vk_add_jpeg_picture(${rel})
  else()
    vk_add_picture(${rel})
  endif()
endforeach()

list(REMOVE_DUPLICATES VK_ART_SETS)
foreach(sheet_name ${VK_ART_SETS})
  string(MAKE_C_IDENTIFIER ${sheet_name} key)
  vk_add_sprite_sheet(${sheet_name} "${VK_ART_FRAMES_${key}}")
endforeach()
