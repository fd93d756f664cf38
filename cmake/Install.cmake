# `cmake --install` and `make package`: the game in bin/, its data in share/stratum/ (where the
# executable looks for it, relative to its own prefix), and what a Linux desktop expects of an
# application: a desktop entry, icons at the hicolor sizes, AppStream metainfo and a man page.
include(GNUInstallDirs)

install(TARGETS stratum RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${STRATUM_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stratum)

# The icon is drawn once as an SVG; the fixed sizes are rasterised from it.
set(STRATUM_ICON ${CMAKE_SOURCE_DIR}/assets/icon/stratum.svg)
set(STRATUM_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(_icons)
foreach(size ${STRATUM_ICON_SIZES})
  set(out ${CMAKE_BINARY_DIR}/icons/${size}x${size}/stratum.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${out} ${STRATUM_ICON}
    DEPENDS ${STRATUM_ICON} VERBATIM)
  list(APPEND _icons ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(stratum_icons ALL DEPENDS ${_icons})
install(FILES ${STRATUM_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The version of project() goes into the metainfo's release and the man page's heading.
configure_file(${CMAKE_SOURCE_DIR}/packaging/stratum.metainfo.xml.in ${CMAKE_BINARY_DIR}/stratum.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/stratum.6.in ${CMAKE_BINARY_DIR}/stratum.6 @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/stratum.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/stratum.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Manual pages are installed compressed, as man-db expects of a package.
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/stratum.6.gz
  COMMAND ${GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/stratum.6 > ${CMAKE_BINARY_DIR}/stratum.6.gz
  DEPENDS ${CMAKE_BINARY_DIR}/stratum.6 ${CMAKE_SOURCE_DIR}/packaging/stratum.6.in)
add_custom_target(stratum_man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/stratum.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/stratum.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# A Debian package whose dependencies are read off the executable's shared libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stratum)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Stratum developers <stratum@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle mining game played in a portrait window")
set(CPACK_PACKAGE_DESCRIPTION
  "A stack of tunnels; a hired drill walks each tunnel and breaks its blocks, which pay money and
experience and come back. Money buys tunnels, drills and upgrades; skills, power-ups, super blocks
and levels sit on top. Made for phones, played here with the mouse as the finger.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by PLplot at run time, so no library of the executable names it: the simulator's charts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS plplot-driver-cairo)
set(CPACK_STRIP_FILES ON)
include(CPack)
