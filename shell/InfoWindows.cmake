# The menu bar and the About and licence-agreement windows, built into the desktop application.
set(SWEEPWELL_INFO_SOURCES)
