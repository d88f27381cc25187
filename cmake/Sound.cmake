# Sounds and music: every recipe sound/<path>.json is synthesized into a WAV in the build
# tree and encoded to ${VK_DATA_DIR}/assets/<path>.mp3. A recipe named <name>.wav.json is
# kept as a WAV instead: ${VK_DATA_DIR}/assets/<path>/<name>.wav.
find_program(VK_LAME lame)
if(NOT VK_LAME)
  message(FATAL_ERROR "lame was not found; it encodes the synthesized sounds to MP3. "
                      "Install the Debian package 'lame' (scripts/install-deps does).")
endif()

# CBR with the LAME info tag, so decoders can trim the encoder's delay and padding and the
# music loops without a gap.
set(VK_LAME_FLAGS --quiet --noreplaygain -q 2 -b 128)

file(GLOB_RECURSE VK_SOUND_RECIPES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/sound
     ${CMAKE_SOURCE_DIR}/sound/*.json)
foreach(rel ${VK_SOUND_RECIPES})
  string(REGEX REPLACE "\\.json$" "" stem ${rel})
  set(recipe ${CMAKE_SOURCE_DIR}/sound/${rel})
  get_filename_component(out_dir ${VK_DATA_DIR}/assets/${stem} DIRECTORY)
  if(stem MATCHES "\\.wav$")
    set(out ${VK_DATA_DIR}/assets/${stem})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND $<TARGET_FILE:synth> ${recipe} ${out}
      DEPENDS ${recipe} synth
      COMMENT "sound ${stem}" VERBATIM)
  else()
    set(wav ${CMAKE_BINARY_DIR}/sound/${stem}.wav)
    set(out ${VK_DATA_DIR}/assets/${stem}.mp3)
    get_filename_component(wav_dir ${wav} DIRECTORY)
    add_custom_command(OUTPUT ${wav}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${wav_dir}
      COMMAND $<TARGET_FILE:synth> ${recipe} ${wav}
      DEPENDS ${recipe} synth
      COMMENT "sound ${stem}.wav" VERBATIM)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${VK_LAME} ${VK_LAME_FLAGS} ${wav} ${out}
      DEPENDS ${wav}
      COMMENT "sound ${stem}.mp3" VERBATIM)
  endif()
  vk_add_data_output(${out})
endforeach()
