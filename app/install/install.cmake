# Installing like any desktop game: the program in bin/, its pictures in share/axleball/,
# a desktop entry, the icon in the hicolor theme (SVG and PNG sizes) and the manual page.
# The program finds its pictures from its own location, so any --prefix (or DESTDIR) works.
include(GNUInstallDirs)

set(AXLE_ICON_SIZES 16 24 32 48 64 128 256 512)
set(AXLE_ICON_SVG ${CMAKE_SOURCE_DIR}/app/install/axleball.svg)
set(AXLE_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(AXLE_MAN_PAGE ${CMAKE_BINARY_DIR}/man/axleball.6)

add_executable(axle_icon ${CMAKE_SOURCE_DIR}/app/install/icon_png.cpp)
target_link_libraries(axle_icon PRIVATE PkgConfig::SDL2)
set(icon_pngs)
foreach(size ${AXLE_ICON_SIZES})
  list(APPEND icon_pngs ${AXLE_ICON_DIR}/${size}x${size}/apps/axleball.png)
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND axle_icon ${AXLE_ICON_SVG} ${AXLE_ICON_DIR} ${AXLE_ICON_SIZES}
  DEPENDS axle_icon ${AXLE_ICON_SVG}
  COMMENT "Rasterising the icon")
add_custom_command(OUTPUT ${AXLE_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:axleball> -DVERSION=${PROJECT_VERSION}
          -DOUT=${AXLE_MAN_PAGE} -P ${CMAKE_SOURCE_DIR}/app/install/man_page.cmake
  DEPENDS axleball ${CMAKE_SOURCE_DIR}/app/install/man_page.cmake
  COMMENT "Writing the manual page")
add_custom_target(axle_install_files ALL DEPENDS ${icon_pngs} ${AXLE_MAN_PAGE})

# Where the installed program looks for its pictures, relative to its own folder.
file(RELATIVE_PATH AXLE_DATA_FROM_BIN
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/axleball)
target_compile_definitions(axlegame PRIVATE AXLE_DATA_FROM_BIN="${AXLE_DATA_FROM_BIN}")

install(TARGETS axleball RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/sprites
  DESTINATION ${CMAKE_INSTALL_DATADIR}/axleball FILES_MATCHING PATTERN "*.svg")
install(FILES ${CMAKE_SOURCE_DIR}/app/install/axleball.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${AXLE_ICON_SVG}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${AXLE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${AXLE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
