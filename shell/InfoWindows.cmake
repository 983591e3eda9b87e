# The menu bar and the About and licence-agreement windows, built into the desktop application,
# with the files they need at run time and the desktop integration.

set(SWEEPWELL_INFO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AboutWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InfoWindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LicenseWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainMenuBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramName.cpp
)

set(sweepwell_resources ${CMAKE_CURRENT_LIST_DIR}/../resources)

# The About window looks for the donation picture at ../share/sweepwell/ from the
# executable's folder. Every program of the build lands in build/bin, so a copy in
# build/share/sweepwell serves the build tree exactly as the install serves the installed
# program (bin/sweepwell next to share/sweepwell/).
configure_file(${sweepwell_resources}/DonatePayPal.png
    ${CMAKE_BINARY_DIR}/share/sweepwell/DonatePayPal.png COPYONLY)

# "share" is written out rather than taken from CMAKE_INSTALL_DATADIR: the program's
# look-up above depends on exactly this layout.
install(FILES ${sweepwell_resources}/DonatePayPal.png DESTINATION share/sweepwell)
install(FILES ${sweepwell_resources}/sweepwell.svg
    DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${sweepwell_resources}/sweepwell-256.png
    DESTINATION share/icons/hicolor/256x256/apps RENAME sweepwell.png)
install(FILES ${sweepwell_resources}/sweepwell.desktop DESTINATION share/applications)
