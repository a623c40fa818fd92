# Install layout of a Debian desktop game, the launcher that runs the
# program in the per-user data folder, and the Debian package.
include(GNUInstallDirs)
set(SHORTWAY_INSTALL_GAMESDIR "games" CACHE STRING "Where the program and its launcher are installed, relative to the prefix")
set(SHORTWAY_APP_ID "io.github.shortway.ShortWay")
file(GLOB SHORTWAY_SAMPLE_CITIES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/cities/*.CTY)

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
# Stripping leaves the compilers' notes; Debian's packages drop them.
if(CMAKE_OBJCOPY)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SHORTWAY_INSTALL_GAMESDIR}/shortway\")
  endif()")
endif()
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/shortway-launcher DESTINATION ${SHORTWAY_INSTALL_GAMESDIR})
install(FILES ${SHORTWAY_SAMPLE_CITIES} DESTINATION ${CMAKE_INSTALL_DATADIR}/shortway)
# The menu entry starts the launcher by its installed path (the games folder
# is not on every PATH), so it is written when the prefix is known: at
# install time.
install(CODE "
  set(LAUNCHER_PATH \"\${CMAKE_INSTALL_PREFIX}/${SHORTWAY_INSTALL_GAMESDIR}/shortway-launcher\")
  set(SHORTWAY_APP_ID ${SHORTWAY_APP_ID})
  configure_file(\"${CMAKE_SOURCE_DIR}/dist/shortway.desktop.in\" \"${CMAKE_BINARY_DIR}/install/${SHORTWAY_APP_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
    TYPE FILE FILES \"${CMAKE_BINARY_DIR}/install/${SHORTWAY_APP_ID}.desktop\")")
install(FILES ${CMAKE_SOURCE_DIR}/dist/shortway.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  RENAME ${SHORTWAY_APP_ID}.metainfo.xml)
install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/shortway.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/dist/icons/shortway-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME shortway.png)
endforeach()

# Manual pages and the changelog go compressed, as gzip -9n leaves them:
# without a name or time inside, so two builds give the same bytes.
set(compressed)
foreach(doc dist/shortway.6 dist/changelog)
  get_filename_component(name ${doc} NAME)
  set(gz ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${doc} ${CMAKE_BINARY_DIR}/compressed/${name}
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/compressed/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/${doc})
  list(APPEND compressed ${gz})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})
# The launcher shares the program's page.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/compressed)
file(CREATE_LINK shortway.6.gz ${CMAKE_BINARY_DIR}/compressed/shortway-launcher.6.gz SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/compressed/shortway.6.gz ${CMAKE_BINARY_DIR}/compressed/shortway-launcher.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/data/cities/SOURCES.md
  ${CMAKE_SOURCE_DIR}/dist/copyright ${CMAKE_BINARY_DIR}/compressed/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME shortway)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shortway)
set(CPACK_PACKAGE_VENDOR "ShortWay")
set(CPACK_PACKAGE_CONTACT "ShortWay developers <shortway@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "great-circle atlas and geography game")
set(CPACK_PACKAGE_DESCRIPTION "ShortWay draws great circles between cities on a world map with their\n\
headings and distances, circles of equal distance, time zones and sea\n\
lanes, writes distance reports, and runs a timed city-locating game with\n\
medals and a Top Ten. A re-creation of a DOS program for a VGA screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installs under the package's own prefix into a staging root, so what is
# written at install time names the prefix the package installs to.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
