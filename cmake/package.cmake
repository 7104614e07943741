# The Debian package (`make package`, or the `deb` target): the three programs
# in bin/, the ITU maps, the land-cover class tables and the manual in
# share/tav/ (where io/shipped_data finds them), a menu entry with its icon and
# the manual pages of the command-line programs.
include(GNUInstallDirs)
# Installing (and so packing) builds only what is installed, through the deb
# target's dependencies, not the tests and benchmarks of `all`.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TAV_MAN_PAGES)
foreach(program tav-calc tav-geodata)
  if(program STREQUAL "tav-calc")
    set(summary "planning a point-to-point radio link (ITU-R P.2001) from the command line")
  else()
    set(summary "building and checking GeoData folders of terrain, land cover and ITU-R maps")
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program}
            "-DSUMMARY=${summary}" -DVERSION=${PROJECT_VERSION} -DOUT=${page}
            -P ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
    COMMENT "Manual page ${program}(1)"
    VERBATIM)
  list(APPEND TAV_MAN_PAGES ${page})
endforeach()
add_custom_target(tav_man_pages ALL DEPENDS ${TAV_MAN_PAGES})

install(TARGETS tav tav-calc tav-geodata RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ITU data/landcover help DESTINATION ${CMAKE_INSTALL_DATADIR}/tav)
install(FILES packaging/tav.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/tav.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${TAV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tav)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "planner of point-to-point radio links, 0.03-50 GHz")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"planner of point-to-point radio links, 0.03-50 GHz
 TAV computes the budget of a radio link between two fixed stations with the
 ITU-R P.2001 model on SRTM3 terrain and land-cover tiles: the profile with
 its Fresnel zones, the margin along the path, coverage zones and a report.
 The window (tav) is in Russian; tav-calc computes links and tables of links
 from the command line, tav-geodata builds GeoData folders from public rasters.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TAV developers <tav@example.org>" CACHE STRING "Maintainer field of the package")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link come from dpkg-shlibdeps; the Russian texts
# of Qt's own dialogs and the browser that opens the manual are recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
include(CPack)

# Builds only what the package holds, then packs it into the build folder.
add_custom_target(deb
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Debian package tav_${PROJECT_VERSION}_*.deb"
  VERBATIM)
add_dependencies(deb tav tav-calc tav-geodata tav_man_pages)
