# What `cmake --install <build> --prefix <dir>` puts in place: the programs in bin/, the assets they
# read at run time in share/frostbound/assets (the programs find them relative to themselves), a
# desktop entry and the icon at each size artgen draws it.
install(TARGETS frostbound frostbound-sim levelcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Art and sound sources only feed the generators; the game reads the atlases and WAV files they make.
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/frostbound/assets
        REGEX "/assets/art/[^/]+\\.(json|txt)$" EXCLUDE
        REGEX "/assets/art/icons$" EXCLUDE
        REGEX "/assets/audio/src$" EXCLUDE)

set(desktop_entry "${CMAKE_BINARY_DIR}/frostbound.desktop")
install(CODE "
  set(FROSTBOUND_DESKTOP_IN \"${CMAKE_SOURCE_DIR}/app/frostbound/frostbound.desktop.in\")
  set(FROSTBOUND_DESKTOP_OUT \"${desktop_entry}\")
  set(FROSTBOUND_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/DesktopEntry.cmake\")")
install(FILES "${desktop_entry}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 64 128)
  install(FILES assets/art/icons/icon_${size}.png RENAME frostbound.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
