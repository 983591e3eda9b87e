# Tests of the menu bar and the About and licence-agreement windows.
