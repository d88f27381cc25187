# What `cmake --install` and the package put where a Linux desktop looks: the game in bin/,
# its data tree in share/veggie-keep/ (the game looks there, beside its own folder), the menu
# entry and the icon in the hicolor theme at the sizes menus and docks ask for.
install(TARGETS veggie-keep RUNTIME DESTINATION bin)
install(DIRECTORY ${VK_DATA_DIR}/ DESTINATION share/veggie-keep)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/veggie-keep.desktop DESTINATION share/applications)

# The icon is art/app/icon.svg; the art build makes its 256 px picture, the smaller ones are
# rasterized here from the same drawing.
set(VK_ICON_SVG ${VK_ART_DIR}/app/icon.svg)
set(VK_ICON_PNGS "")
foreach(size 48 64 128)
  set(png ${VK_ART_WORK_DIR}/app/icon_${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VK_ART_WORK_DIR}/app
    COMMAND ${VK_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${VK_ICON_SVG}
    DEPENDS ${VK_ICON_SVG}
    COMMENT "icon ${size} px" VERBATIM)
  list(APPEND VK_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME veggie-keep.png)
endforeach()
add_custom_target(vk_icons ALL DEPENDS ${VK_ICON_PNGS})
install(FILES ${VK_DATA_DIR}/assets/app/icon.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME veggie-keep.png)
install(FILES ${VK_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps RENAME veggie-keep.svg)

# `cpack` in a build folder makes a .deb for Debian 12; dpkg-shlibdeps names the library
# packages the binary links against, the CJK font is named here because it is found at run
# time through fontconfig.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veggie-keep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vegetable tower defence for mouse and touch (蔬菜守城记)")
set(CPACK_PACKAGE_DESCRIPTION
    "Plant vegetables beside the paths and stop the bugs before they reach the castle.")
set(CPACK_PACKAGE_CONTACT "Veggie Keep developers <veggie-keep@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
include(CPack)
