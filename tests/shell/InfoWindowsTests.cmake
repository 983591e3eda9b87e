# Tests of the menu bar and the About and licence-agreement windows. Each test program compiles
# the info sources itself, so it needs nothing else of the shell.
find_package(Qt6 REQUIRED COMPONENTS Widgets Gui Test)
include(${PROJECT_SOURCE_DIR}/shell/InfoWindows.cmake)

foreach(test_name InfoWindowsTests MainMenuBarTests)
    add_executable(${test_name} ${CMAKE_CURRENT_LIST_DIR}/${test_name}.cpp ${SWEEPWELL_INFO_SOURCES})
    target_include_directories(${test_name} PRIVATE ${PROJECT_SOURCE_DIR}/shell)
    target_link_libraries(${test_name} PRIVATE Qt6::Widgets Qt6::Gui Qt6::Test)
    set_target_properties(${test_name} PROPERTIES AUTOMOC ON)
    add_test(NAME ${test_name} COMMAND ${test_name})
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endforeach()
