# Install layout of a Debian desktop game, the launcher that runs the
# program in the per-user data folder, and the Debian package.
include(GNUInstallDirs)
set(SHORTWAY_INSTALL_GAMESDIR "games" CACHE STRING "Where the program and its launcher are installed, relative to the prefix")
set(SHORTWAY_APP_ID "io.github.shortway.ShortWay")
set(SHORTWAY_SAMPLE_CITIES
  ${CMAKE_SOURCE_DIR}/data/cities/AFRICA.CTY
  ${CMAKE_SOURCE_DIR}/data/cities/EUROPE.CTY
  ${CMAKE_SOURCE_DIR}/data/cities/BIGCITY.CTY)

# The launcher finds the program and the sample city files relative to
# itself, so the same script works in the build tree, an install tree and
# a package unpacked anywhere.
set(LAUNCHER_PROGRAM "shortway")
set(LAUNCHER_SAMPLES "${CMAKE_SOURCE_DIR}/data/cities")
configure_file(${CMAKE_SOURCE_DIR}/dist/shortway-launcher.in ${CMAKE_BINARY_DIR}/shortway-launcher @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(RELATIVE_PATH LAUNCHER_SAMPLES /prefix/${SHORTWAY_INSTALL_GAMESDIR} /prefix/${CMAKE_INSTALL_DATADIR}/shortway)
configure_file(${CMAKE_SOURCE_DIR}/dist/shortway-launcher.in ${CMAKE_BINARY_DIR}/install/shortway-launcher @ONLY)

install(TARGETS shortway RUNTIME DESTINATION ${SHORTWAY_INSTALL_GAMESDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/shortway-launcher DESTINATION ${SHORTWAY_INSTALL_GAMESDIR})
install(FILES ${SHORTWAY_SAMPLE_CITIES} DESTINATION ${CMAKE_INSTALL_DATADIR}/shortway)
install(FILES ${CMAKE_SOURCE_DIR}/dist/shortway.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${SHORTWAY_APP_ID}.desktop)
install(FILES ${CMAKE_SOURCE_DIR}/dist/shortway.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME ${SHORTWAY_APP_ID}.metainfo.xml)
install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/shortway.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/shortway-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME shortway.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/dist/shortway.6 ${CMAKE_SOURCE_DIR}/dist/shortway-launcher.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/data/cities/SOURCES.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shortway)
set(CPACK_PACKAGE_VENDOR "ShortWay")
set(CPACK_PACKAGE_CONTACT "ShortWay maintainers <shortway@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "great-circle atlas and geography game")
set(CPACK_PACKAGE_DESCRIPTION "ShortWay draws great circles between cities on a world map with their\n\
headings and distances, circles of equal distance, time zones and sea\n\
lanes, writes distance reports, and runs a timed city-locating game with\n\
medals and a Top Ten. A re-creation of a DOS program for a VGA screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
