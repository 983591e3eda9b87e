# The menu bar and the About and licence-agreement windows, built into the desktop application.
set(SWEEPWELL_INFO_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InfoWindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainMenuBar.cpp
)
