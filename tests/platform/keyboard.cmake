wgmouse_add_test(platform_keyboard_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/keyboard/application_events_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyboard/evdev_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyboard/keyboard_hook_test.cpp
  LIBRARIES wgmouse_platform_keyboard wgmouse_macros wgmouse_test_qt_application Qt6::Widgets
    Qt6::Test)
target_include_directories(platform_keyboard_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
