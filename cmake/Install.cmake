# The installed game, laid out as a Linux desktop expects it:
#   bin/bopple                                 the program
#   share/bopple/                              its assets (sound/...)
#   share/applications/ID.desktop              the menu entry
#   share/icons/hicolor/NxN/apps/ID.png        the icon at 64, 128, 256, 512 px
#   share/metainfo/ID.metainfo.xml             the software centre's entry
#   share/man/man6/bopple.6.gz                 the manual page
#   share/doc/bopple/README.md, copyright, changelog.gz
# The program finds share/bopple from bin/ wherever the prefix is, so the
# paths here are fixed, not GNUInstallDirs' settings. `make package` turns
# the same layout under /usr into a Debian package, with the program in
# /usr/games.
if(EMSCRIPTEN)
    return()
endif()

set(BOPPLE_RELEASE_DATE "2026-12-24" CACHE STRING "Date of this version's release")
set(BOPPLE_DEVELOPER "Vantrel" CACHE STRING "The game's maker, as software centres show it")
set(BOPPLE_MAINTAINER "Bopple developers <bopple@example.com>" CACHE STRING
    "Maintainer of the Debian package")

# The icon, drawn from the game's head by the game's own renderer.
add_executable(bopple_icon tools/icon/main.cpp)
target_link_libraries(bopple_icon PRIVATE bopple_game)
if(BOPPLE_SANITIZE)
    target_link_libraries(bopple_icon PRIVATE bopple_sanitizer_suppressions)
endif()
set(BOPPLE_ICON_SIZES 64 128 256 512)
set(BOPPLE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(BOPPLE_ICON_FILES)
foreach(size ${BOPPLE_ICON_SIZES})
    list(APPEND BOPPLE_ICON_FILES ${BOPPLE_ICON_DIR}/${size}/${BOPPLE_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${BOPPLE_ICON_FILES}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
            $<TARGET_FILE:bopple_icon> ${BOPPLE_ICON_DIR} ${BOPPLE_APP_ID} ${BOPPLE_ICON_SIZES}
    DEPENDS bopple_icon
    COMMENT "Drawing the game's icon"
    VERBATIM)
add_custom_target(icons ALL DEPENDS ${BOPPLE_ICON_FILES})

# The web app's icons (its manifest's): 192 and 512 px, and a maskable one.
set(BOPPLE_WEB_ICON_DIR ${CMAKE_BINARY_DIR}/web-icons)
set(BOPPLE_WEB_ICON_FILES ${BOPPLE_WEB_ICON_DIR}/192/${BOPPLE_APP_ID}.png
    ${BOPPLE_WEB_ICON_DIR}/512/${BOPPLE_APP_ID}.png
    ${BOPPLE_WEB_ICON_DIR}/maskable-512/${BOPPLE_APP_ID}.png)
add_custom_command(OUTPUT ${BOPPLE_WEB_ICON_FILES}
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
            $<TARGET_FILE:bopple_icon> ${BOPPLE_WEB_ICON_DIR} ${BOPPLE_APP_ID} 192 512 maskable:512
    DEPENDS bopple_icon
    COMMENT "Drawing the web app's icons"
    VERBATIM)
add_custom_target(web_icons DEPENDS ${BOPPLE_WEB_ICON_FILES})

# The launch picture a first start shows, painted by the game's own renderer
# into the assets beside the program.
add_executable(bopple_launch_picture tools/launchpicture/main.cpp)
target_link_libraries(bopple_launch_picture PRIVATE bopple_game)
if(BOPPLE_SANITIZE)
    target_link_libraries(bopple_launch_picture PRIVATE bopple_sanitizer_suppressions)
endif()
set(BOPPLE_LAUNCH_PICTURE ${BOPPLE_ASSETS_DIR}/picture/launch.bin)
add_custom_command(OUTPUT ${BOPPLE_LAUNCH_PICTURE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BOPPLE_ASSETS_DIR}/picture
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
            $<TARGET_FILE:bopple_launch_picture> ${BOPPLE_LAUNCH_PICTURE}
    DEPENDS bopple_launch_picture
    COMMENT "Painting the game's launch picture"
    VERBATIM)
add_custom_target(launch_picture ALL DEPENDS ${BOPPLE_LAUNCH_PICTURE})

# The menu entry, the software centre's entry and the manual page, and the
# Debian package's copyright and changelog: every setting escaped for the
# file it goes into (cmake/BuildSettings.cmake).
set(BOPPLE_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging/linux)
bopple_write_packaging_files(${BOPPLE_PACKAGING} ${CMAKE_BINARY_DIR})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/bopple.6.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/man/bopple.6
    DEPENDS ${CMAKE_BINARY_DIR}/man/bopple.6
    VERBATIM)
add_custom_target(manual ALL DEPENDS ${CMAKE_BINARY_DIR}/man/bopple.6.gz)
# A native package's changelog is changelog.gz, compressed without a time stamp.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/debian/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
    VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)

install(TARGETS bopple RUNTIME DESTINATION bin)
install(DIRECTORY ${BOPPLE_ASSETS_DIR}/ DESTINATION share/bopple PATTERN .generated EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/${BOPPLE_APP_ID}.desktop DESTINATION share/applications)
foreach(size ${BOPPLE_ICON_SIZES})
    install(FILES ${BOPPLE_ICON_DIR}/${size}/${BOPPLE_APP_ID}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/${BOPPLE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/man/bopple.6.gz DESTINATION share/man/man6)
install(FILES README.md DESTINATION share/doc/bopple)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
    DESTINATION share/doc/bopple)

# The Debian package: bopple_VERSION_ARCH.deb, stripped, its library
# dependencies read from the program by dpkg-shlibdeps; the Japanese font and
# GL are loaded at run time, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bopple)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${BOPPLE_DEVELOPER})
set(CPACK_PACKAGE_CONTACT ${BOPPLE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "button-mashing duel for two people on one screen")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Two bald heads face each other along a straw with a ball on it. Each player\n"
    "mashes a pad of four buttons to drive the ball toward the other. Two people\n"
    "play on one screen, or one climbs a ladder of 16 computer opponents.\n"
    "Texts in Japanese and English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BOPPLE_WEB_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_SET_DESTDIR OFF)
# In the package the program is where Debian keeps games, /usr/games (the
# assets are still ../share/bopple from there); an install into a prefix
# keeps bin/.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/PackageLayout.cmake)
include(CPack)
